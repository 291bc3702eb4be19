// Reading "storyboard3d" descriptions written as XML text: root values, image sources, the object
// kinds with their attributes, the elements refused with their messages, links (cycles included),
// and the sharing of file descriptions through the store.
#include "CVxStoryboard3DAxis.h"
#include "CVxStoryboard3DCamera.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DLight.h"
#include "CVxXmlStreamReader.h"
#include "NumericLocale.h"
#include "Storyboard3DSceneTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

namespace {

// Each test turns XML text into a description with Read, mostly through Scene, which takes the
// objects, further tables and root attributes in that order. It then checks the values and what
// TakeLogged returns, which is what was logged since it was last called. Several tests therefore
// call it between two reads, to keep the messages apart.
class CVxStoryboard3DSceneDescriptionTest : public Storyboard3DSceneTest {
protected:
    static CVxString Id(const char* id) { return CVxString(CVxLatin1String(id)); }

    // Null when the id is unknown and also when the object is of another kind, so a result that is
    // not null proves both.
    template <typename T> static T* Object(const CVxStoryboard3DSceneDescription& description, const char* id)
    {
        return dynamic_cast<T*>(description.FindObject(Id(id)));
    }
};

TEST_F(CVxStoryboard3DSceneDescriptionTest, RootValuesKeepTheirDefaultsUnlessWritten)
{
    auto plain = Read("<storyboard3d/>");
    EXPECT_EQ(plain->sceneHeight(), 720);
    EXPECT_EQ(plain->sceneDuration(), 1000);
    // Depth buffering is the one switch here that is on when nothing is written.
    EXPECT_TRUE(plain->depthBuffering());
    EXPECT_FALSE(plain->antiAliasing());
    EXPECT_FALSE(plain->stretch());
    EXPECT_EQ(plain->viewFrom(), CVxStoryboard3DSceneDescription::RenderCamera);
    EXPECT_EQ(plain->shadowMapResolution(), 2048);
    // Not a root attribute: in the store tests below it is the number handed to
    // AcquireDescriptionFile.
    EXPECT_EQ(plain->effectDuration(), 5000);
    EXPECT_TRUE(plain->IsNotRenderable());

    // Covers the spellings of a switch, "no", "YES", "1" and "true", with upper case accepted. A
    // duration is written too, since stretch has no effect without one.
    auto written = Read("<storyboard3d sceneHeight=\"1080.5\" duration=\"2500\" "
                        "zBuffer=\"no\" antiAliasing=\"YES\" stretch=\"1\" sortLayer=\"true\" viewFrom=\"viewerCamera\" "
                        "shadowMappingResolution=\"1024\"/>");
    EXPECT_EQ(written->sceneHeight(), 1080.5);
    EXPECT_EQ(written->sceneDuration(), 2500);
    EXPECT_FALSE(written->depthBuffering());
    EXPECT_TRUE(written->antiAliasing());
    EXPECT_TRUE(written->stretch());
    EXPECT_TRUE(written->sortLayers());
    EXPECT_EQ(written->viewFrom(), CVxStoryboard3DSceneDescription::ViewerCamera);
    EXPECT_EQ(written->shadowMapResolution(), 1024);

    EXPECT_FALSE(Read("<storyboard3d stretch=\"true\"/>")->stretch()) << "stretching needs a duration";
    // A number that cannot be read becomes 0 and not the default of 720, and nothing is logged
    // about it.
    EXPECT_EQ(Read("<storyboard3d sceneHeight=\"tall\"/>")->sceneHeight(), 0);
    EXPECT_EQ(TakeLogged(), "");
    // An unknown direction is logged and read as 0; the description is still made.
    EXPECT_EQ(Read("<storyboard3d viewFrom=\"above\"/>")->viewFrom(), 0);
    EXPECT_EQ(TakeLogged(), "Unknow storyboard 3d view from viewFrom = above\n");
}

TEST_F(CVxStoryboard3DSceneDescriptionTest, NumbersReadTheSameInEveryLocale)
{
    // German writes a decimal comma. A reader that followed the locale would stop at the point and
    // take 2.5 for 2, and might take the comma in polygonOffset, which separates two numbers, for
    // a decimal one.
    UseNumericLocale(ENumericLocale::German);
    auto description = Read(Scene("<camera id=\"cam\" nearPlane=\"2.5\"/><layer id=\"l\" geometryType=\"plane\" "
                                  "polygonOffset=\"1.25,-0.5\"/>",
        "", "sceneHeight=\"1080.5\" duration=\"1e3\""));
    // Put back before the first expectation, so a failing one cannot leave the German locale to
    // later tests.
    UseNumericLocale(ENumericLocale::C);
    EXPECT_EQ(description->sceneHeight(), 1080.5);
    // "1e3" is accepted, so durations may be written with an exponent.
    EXPECT_EQ(description->sceneDuration(), 1000);
    EXPECT_FLOAT_EQ(description->viewCamera()->nearPlane(), 2.5f);
    EXPECT_FLOAT_EQ(description->layers()[0]->polygonOffset()[0], 1.25f);
    EXPECT_FLOAT_EQ(description->layers()[0]->polygonOffset()[1], -0.5f);
}

// The path decides the type: ":1" to ":32" are the effect's inputs, a .caf extension in either
// case means an animation, and the rest are image files.
TEST_F(CVxStoryboard3DSceneDescriptionTest, ImageSourcesKnowInputsAnimationsAndPictures)
{
    auto description = Read("<storyboard3d><imageSourceTable>"
                            "<imageSource id=\"in1\" path=\":1\"/>"
                            "<imageSource id=\"in32\" path=\":32\"/>"
                            "<imageSource id=\"in33\" path=\":33\"/>"
                            "<imageSource id=\"in0\" path=\":0\"/>"
                            "<imageSource id=\"anim\" path=\"a/b.CAF\" cafLoopMode=\"mirror\"/>"
                            "<imageSource id=\"odd\" path=\"b.caf\" cafLoopMode=\"bounce\"/>"
                            "<imageSource id=\"pic\" path=\"p.png\" cafLoopMode=\"none\">"
                            "<effect name=\"cube\"/><effect name=\"nosuchfilter\"/><unknown/></imageSource>"
                            "</imageSourceTable><imageSourceTable><imageSource id=\"pic\" path=\"q.png\"/>"
                            "<imageSource path=\"x.png\"/><imageSource id=\"nopath\"/></imageSourceTable>"
                            "</storyboard3d>");
    const auto& sources = description->imageSources();
    // Ten sources are written and seven kept: the second "pic", the one without an id and the one
    // without a path are left out.
    ASSERT_EQ(sources.size(), 7u);
    EXPECT_EQ(sources.at(Id("in1"))->type(), CVxStoryboard3DImageSource::EffectInput);
    // Paths count inputs from 1 and indices from 0, so ":1" is input 0 and ":32" is input 31. ":0"
    // and ":33" fall outside and are taken as file names.
    EXPECT_EQ(sources.at(Id("in1"))->inputIndex(), 0);
    EXPECT_EQ(sources.at(Id("in32"))->inputIndex(), 31);
    EXPECT_EQ(sources.at(Id("in33"))->type(), CVxStoryboard3DImageSource::ImageFile);
    EXPECT_EQ(sources.at(Id("in0"))->type(), CVxStoryboard3DImageSource::ImageFile);
    EXPECT_EQ(sources.at(Id("anim"))->type(), CVxStoryboard3DImageSource::CafAnimation);
    EXPECT_EQ(sources.at(Id("anim"))->cafLoopMode(), 2);
    // The unknown mode "bounce" gives 1 without a message, where "mirror" gives 2.
    EXPECT_EQ(sources.at(Id("odd"))->cafLoopMode(), 1);
    EXPECT_EQ(sources.at(Id("pic"))->cafLoopMode(), 1) << "only animations read a loop mode";
    // The first source of an id wins, even over one in a later table.
    EXPECT_EQ(sources.at(Id("pic"))->path(), Id("p.png"));
    // Neither effect becomes a filter: "cube" exists but is of the wrong category, and
    // "nosuchfilter" does not exist.
    EXPECT_TRUE(sources.at(Id("pic"))->filters().empty());
    // Messages come in document order. The <unknown/> child is passed over without one.
    EXPECT_EQ(TakeLogged(),
        "Invalid effect category 3\nInvalid effect name nosuchfilter\nImage source with id=pic already existed!\n"
        "Id is empty!\nPath is empty!\n");
}

// One scene holds an object of each kind with its attributes written, some of them out of range or
// malformed, to show which value is taken instead.
TEST_F(CVxStoryboard3DSceneDescriptionTest, ObjectsReadEveryAttributeOfTheirKind)
{
    auto description = Read(Scene("<camera id=\"cam\" selected=\"true\" projectionMode=\"orthographic\" "
                                  "nearPlane=\"0.01\" farPlane=\"0.5\" projectionPlaneAR=\"1.5\" rotOrder=\"xyz\"/>"
                                  "<light id=\"sun\" type=\"directional\" enableShadow=\"false\" "
                                  "shadowMappingBias=\"10\" shadowMappingSlopeScaledBias=\"2\"/>"
                                  "<light id=\"bulb\"/>"
                                  "<axis id=\"pivot\" rotOrder=\"zyx\" refImageCenter=\"yes\"/>"
                                  "<layer id=\"card\" geometryType=\"cube\" source=\"pic\" shadingMode=\"standard\" "
                                  "blendingMode=\"screen\" drawFront=\"false\" drawBack=\"true\" "
                                  "fixPosInFaceCamera=\"true\" shadowReceiver=\"true\" shadowCaster=\"true\" "
                                  "expectedAR=\"9v16\" polygonOffset=\"1.5,,-2\" textureMappingMode=\"crop\" "
                                  "expectedTextureAR=\"-3\"/>"
                                  "<layer id=\"flat\" geometryType=\"plane\" shadowReceiver=\"true\" "
                                  "expectedAR=\"16:9\" polygonOffset=\"1,2,3\" expectedTextureAR=\"2\"/>"
                                  "<layer id=\"mesh\" geometryType=\"geometryLoader\"><geometryParamSet>"
                                  "<param name=\"modelFile\" value=\"shape.CGE\"/></geometryParamSet></layer>"
                                  "<layer id=\"model\" geometryType=\"geometryLoader\"><geometryParamSet>"
                                  "<param name=\"modelFile\" value=\"head.fbx\"/></geometryParamSet></layer>",
        "<imageSourceTable><imageSource id=\"pic\" path=\"p.png\"/></imageSourceTable>"));
    // Values that are corrected or ignored, such as the near plane or the three-part
    // polygonOffset, are not logged.
    EXPECT_EQ(TakeLogged(), "");

    const auto* camera = Object<CVxStoryboard3DCamera>(*description, "cam");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(description->viewCamera(), camera);
    EXPECT_TRUE(camera->selected());
    EXPECT_EQ(camera->projectionMode(), CVxStoryboard3DCamera::Orthographic);
    // The near plane of 0.01 is raised to 0.1, and the far plane of 0.5 to 1.1, which is 1 beyond
    // the raised near plane.
    EXPECT_FLOAT_EQ(camera->nearPlane(), 0.1f);
    EXPECT_FLOAT_EQ(camera->farPlane(), 1.1f);
    EXPECT_FLOAT_EQ(camera->projectionPlaneAspectRatio(), 1.5f);
    EXPECT_EQ(camera->rotationOrder(), Id("xyz"));
    // The parameter set is named after the kind of object. For lights the name depends on the type
    // as well, as the next two show.
    EXPECT_EQ(camera->paramSet()->GetEffectName(), Id("camera"));

    const auto* sun = Object<CVxStoryboard3DLight>(*description, "sun");
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->lightType(), CVxStoryboard3DLight::DirectionalLight);
    EXPECT_EQ(sun->paramSet()->GetEffectName(), Id("directionalLight"));
    EXPECT_FALSE(sun->shadowEnabled());
    float bias = 0;
    float slope = 0;
    sun->GetShadowBias(&bias, &slope);
    EXPECT_EQ(bias, 10);
    EXPECT_EQ(slope, 2);
    // Both pointers may be null; the call then has nothing to write.
    sun->GetShadowBias(nullptr, nullptr);
    const auto* bulb = Object<CVxStoryboard3DLight>(*description, "bulb");
    ASSERT_NE(bulb, nullptr);
    // A light with no type attribute is a point light that casts shadows. An empty type is
    // something else and is refused, as the bad elements below show.
    EXPECT_EQ(bulb->lightType(), CVxStoryboard3DLight::PointLight);
    EXPECT_EQ(bulb->paramSet()->GetEffectName(), Id("pointLight"));
    EXPECT_TRUE(bulb->shadowEnabled());

    const auto* axis = Object<CVxStoryboard3DAxis>(*description, "pivot");
    ASSERT_NE(axis, nullptr);
    EXPECT_TRUE(axis->referenceImageCentre());
    EXPECT_EQ(description->axes().size(), 1u);

    const auto* card = Object<CVxStoryboard3DLayer>(*description, "card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->geometryType(), CVxStoryboard3DLayer::Cube);
    EXPECT_EQ(card->geometryParamSet()->GetEffectName(), Id("cube"));
    // The layer points at the source object that the description's table owns, and has no copy of
    // it.
    EXPECT_EQ(card->imageSource(), description->imageSources().at(Id("pic")).get());
    EXPECT_EQ(card->shadingMode(), CVxStoryboard3DLayer::StandardShading);
    EXPECT_EQ(card->blendingMode(), 3);
    EXPECT_FALSE(card->drawFront());
    EXPECT_TRUE(card->drawBack());
    EXPECT_TRUE(card->fixedPositionInFaceCamera());
    EXPECT_TRUE(card->shadowReceiver());
    EXPECT_TRUE(card->shadowCaster());
    // "9v16" is read as 9 / 16 = 0.5625. The form "16:9" on the flat layer is not understood and
    // leaves 0.
    EXPECT_FLOAT_EQ(card->expectedAspectRatio(), 0.5625f);
    // The empty piece in "1.5,,-2" is skipped, which leaves the two numbers needed. The flat
    // layer's "1,2,3" has three and is dropped whole, giving 0 and 0.
    EXPECT_FLOAT_EQ(card->polygonOffset()[0], 1.5f);
    EXPECT_FLOAT_EQ(card->polygonOffset()[1], -2);
    EXPECT_EQ(card->textureMappingMode(), CVxStoryboard3DLayer::CropTexture);
    // The ratio of -3 cannot be used and becomes 1.
    EXPECT_FLOAT_EQ(card->expectedTextureAspectRatio(), 1);

    const auto* flat = Object<CVxStoryboard3DLayer>(*description, "flat");
    ASSERT_NE(flat, nullptr);
    EXPECT_FALSE(flat->shadowReceiver()) << "an unshaded layer receives no shadows";
    EXPECT_EQ(flat->expectedAspectRatio(), 0);
    EXPECT_EQ(flat->polygonOffset()[0], 0);
    EXPECT_EQ(flat->polygonOffset()[1], 0);
    EXPECT_EQ(flat->expectedTextureAspectRatio(), 0) << "only cropping reads the texture's shape";
    EXPECT_TRUE(flat->drawFront());
    EXPECT_EQ(flat->geometryParamSet()->GetEffectName(), Id("plane"));

    // For a geometryLoader layer the extension of modelFile decides: .cge, in either case, is a
    // geometry file and .fbx a model scene.
    EXPECT_EQ(Object<CVxStoryboard3DLayer>(*description, "mesh")->geometryType(), CVxStoryboard3DLayer::GeometryFile);
    EXPECT_EQ(Object<CVxStoryboard3DLayer>(*description, "model")->geometryType(), CVxStoryboard3DLayer::ModelScene);
    ASSERT_EQ(description->layers().size(), 4u);
    EXPECT_EQ(description->layers()[0], card) << "layers keep document order";
    EXPECT_FALSE(description->IsNotRenderable());

    // With no attributes on the camera, the planes are at 1 and 10000 and the projection is
    // perspective.
    auto defaults = Read(Scene("<camera id=\"cam\"/>"));
    const auto* plainCamera = Object<CVxStoryboard3DCamera>(*defaults, "cam");
    EXPECT_EQ(plainCamera->nearPlane(), 1.0f);
    EXPECT_EQ(plainCamera->farPlane(), 10000.0f);
    EXPECT_EQ(plainCamera->projectionMode(), CVxStoryboard3DCamera::Perspective);
}

// Each bad element is left out with its message; the good ones around it stay.
TEST_F(CVxStoryboard3DSceneDescriptionTest, BadElementsAreLeftOutWithTheirMessages)
{
    // An element and the exact log it must cause. An empty log means that the element is passed
    // over silently, as with a layer that has no geometryType or a tag that is not known.
    const struct {
        const char* element;
        const char* logged;
    } cases[] = {
        { "<layer id=\"\" geometryType=\"plane\"/>", "Id is empty!\n" },
        { "<axis/>", "Id is empty!\n" },
        { "<layer id=\"bad\" geometryType=\"torus\"/>", "Invalid geometry type torus\nInvalid geometry type!\n" },
        { "<layer id=\"bad\"/>", "" },
        { "<light id=\"bad\" type=\"spot\"/>", "Invalid light type spot\n" },
        { "<light id=\"bad\" type=\"\"/>", "Invalid light type \n" },
        { "<axis id=\"bad\"><paramSet><param name=\"rotZ\" value=\"1\"/></paramSet>"
          "<paramSet><param name=\"rotZ\" value=\"2\"/></paramSet></axis>",
            "You can't have more than one internal effect!\n" },
        { "<layer id=\"bad\" geometryType=\"sphere\"><geometryParamSet/><geometryParamSet/></layer>",
            "You can't have more than one geometry effect!\n" },
        { "<layer id=\"bad\" geometryType=\"plane\" blendingMode=\"overlay\"/>", "Invalid blending mode overlay\n" },
        { "<axis id=\"good\"/>", "Object with id=good already existed!\n" },
        { "<camera id=\"second\"/>", "We can't have more than one view camera!\n" },
        { "<light id=\"fourth\"/>", "We can't have more than 3 lights!\n" },
        { "<teapot id=\"bad\"/>", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        // The scene is already at its limits, with one view camera and three lights, so one more
        // of either is refused. The element under test stands between "good" and "after", which
        // shows that reading goes on past it.
        auto description = Read(Scene(std::string("<camera id=\"view\"/><axis id=\"good\"/><light id=\"l1\"/><light id=\"l2\"/>"
                                                  "<light id=\"l3\"/>")
            + c.element + "<layer id=\"after\" geometryType=\"plane\"/>"));
        EXPECT_EQ(TakeLogged(), c.logged);
        // This also covers the case that repeats the id "good": the axis that came first stays.
        EXPECT_NE(description->FindObject(Id("good")), nullptr);
        EXPECT_NE(description->FindObject(Id("after")), nullptr);
        EXPECT_NE(description->viewCamera(), nullptr);
        // Still three, so neither a fourth light nor one with a bad type was added.
        EXPECT_EQ(description->lights().size(), 3u);
    }
}

// A refused object must not keep its id. The axes named "4" and "b" reuse the ids of the refused
// light and camera, and the log shows no complaint about them.
TEST_F(CVxStoryboard3DSceneDescriptionTest, SurplusLightsAndCamerasStayOutOfTheDescription)
{
    auto description = Read(Scene("<camera id=\"a\"/><camera id=\"b\"/><light id=\"1\"/><light id=\"2\"/>"
                                  "<light id=\"3\"/><light id=\"4\"/><axis id=\"4\"/><axis id=\"b\"/>"));
    EXPECT_EQ(TakeLogged(), "We can't have more than one view camera!\nWe can't have more than 3 lights!\n");
    // With viewFrom left at its default, the first camera in the document becomes the view camera.
    EXPECT_EQ(description->viewCamera(), description->FindObject(Id("a")));
    EXPECT_NE(Object<CVxStoryboard3DAxis>(*description, "4"), nullptr) << "a refused light's id is free again";
    EXPECT_NE(Object<CVxStoryboard3DAxis>(*description, "b"), nullptr);

    // With any of these directions the cameras of the scene are only listed in otherCameras. There
    // is no view camera then, and the description is not renderable even though it has a layer.
    for (const char* direction : { "front", "back", "left", "right", "top", "bottom", "viewerCamera" }) {
        SCOPED_TRACE(direction);
        auto viewer = Read(Scene("<camera id=\"a\"/><camera id=\"b\"/><layer id=\"l\" geometryType=\"plane\"/>", "",
            std::string("viewFrom=\"") + direction + "\""));
        EXPECT_EQ(viewer->viewCamera(), nullptr);
        EXPECT_EQ(viewer->otherCameras().size(), 2u);
        EXPECT_TRUE(viewer->IsNotRenderable());
    }
    // A height of 0 rules out rendering even with a layer present.
    EXPECT_TRUE(Read(Scene("<layer id=\"l\" geometryType=\"plane\"/>", "", "sceneHeight=\"0\""))->IsNotRenderable());
    EXPECT_TRUE(Read(Scene(""))->IsNotRenderable()) << "no layer";
    // No camera is written here: with the default viewFrom, a layer is enough.
    EXPECT_FALSE(Read(Scene("<layer id=\"l\" geometryType=\"plane\"/>"))->IsNotRenderable());
}

// Each linker makes its targets children of the object it names. A link that cannot be made is
// logged and skipped, and the others are kept.
TEST_F(CVxStoryboard3DSceneDescriptionTest, LinksMakeChildrenAndRefuseWhatCannotBe)
{
    auto description = Read(Scene("<axis id=\"a\"/><axis id=\"b\"/><axis id=\"c\"/><axis id=\"d\"/>"
                                  "<layer id=\"l\" geometryType=\"plane\" source=\"nosuch\"/>",
        "<linkTable><linker id=\"a\"><target id=\"b\"/><target id=\"a\"/><target id=\"\"/>"
        "<target id=\"ghost\"/></linker><linker id=\"nobody\"><target id=\"a\"/></linker>"
        "<linker id=\"a\"><target id=\"l\"/></linker><linker/>"
        "<linker id=\"b\"><target id=\"c\"/></linker><linker id=\"c\"><target id=\"a\"/><target id=\"d\"/>"
        "</linker></linkTable>"));
    // The message about the empty linker comes first although that linker is the fourth in the
    // table, so links are made only after the table has been read. By then a is the parent of b
    // and b of c, which makes a an ancestor of c, and c cannot take it as a child. The target with
    // an empty id is dropped without a message.
    EXPECT_EQ(TakeLogged(),
        "Linker id is empty!\nLinker id and target id have the same name a\nFailed to find target with id=ghost\n"
        "Failed to find linker with id=nobody\n"
        "Linker id=c can't link target id=a: the target is an ancestor of the linker!\n");
    const CVxStoryboard3DObjectBase* a = description->FindObject(Id("a"));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(description->FindObject(Id("b"))->parent(), a);
    EXPECT_EQ(description->FindObject(Id("l"))->parent(), a) << "linkers of one id add up";
    EXPECT_EQ(description->FindObject(Id("c"))->parent(), description->FindObject(Id("b")));
    EXPECT_EQ(description->FindObject(Id("d"))->parent(), description->FindObject(Id("c")))
        << "the linker's other targets still link";
    // A source that names nothing leaves the layer without an image; the log above has no line
    // about it.
    EXPECT_EQ(Object<CVxStoryboard3DLayer>(*description, "l")->imageSource(), nullptr);

    // The shortest cycle: x takes y first, so the reverse link is the one refused. Only the log is
    // of interest, and the description is dropped at once.
    Read(Scene("<axis id=\"x\"/><axis id=\"y\"/>",
        "<linkTable><linker id=\"x\"><target id=\"y\"/></linker><linker id=\"y\"><target id=\"x\"/></linker>"
        "</linkTable>"));
    EXPECT_EQ(TakeLogged(), "Linker id=y can't link target id=x: the target is an ancestor of the linker!\n");
}

// Adds real files to the fixture, because the store shares descriptions by path. Write creates
// them, and TearDown removes them whether or not the test passed.
class CVxStoryboard3DSceneStoreTest : public CVxStoryboard3DSceneDescriptionTest {
protected:
    void TearDown() override
    {
        for (const std::string& path : m_files)
            std::remove(path.c_str());
        CVxStoryboard3DSceneDescriptionTest::TearDown();
    }

    CVxString Write(const std::string& name, const std::string& xml)
    {
        const std::string path = ::testing::TempDir() + name;
        // The stream is a temporary and closes at the end of this statement, so the text is in the
        // file before the path is handed out.
        std::ofstream(path) << xml;
        // Remembered for TearDown, which deletes the file.
        m_files.push_back(path);
        return CVxString::fromUtf8(path.c_str());
    }

private:
    std::vector<std::string> m_files;
};

// AcquireDescriptionFile reads a file for its first user and gives later users the same object.
// Each acquire needs one put, and the last put takes the description out of the store.
TEST_F(CVxStoryboard3DSceneStoreTest, UsersOfOneFileShareOneDescription)
{
    const CVxString path = Write("shared_scene.xml", Scene("<layer id=\"l\" geometryType=\"plane\"/>"));
    CVxStoryboard3DSceneDescription* first = store->AcquireDescriptionFile(path, 1000);
    ASSERT_NE(first, nullptr);
    // The 2000 has no effect, since the description was already made with 1000.
    CVxStoryboard3DSceneDescription* second = store->AcquireDescriptionFile(path, 2000);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->effectDuration(), 1000) << "read once, by the first user";
    store->descriptions().put(first);
    store->descriptions().put(second);
    // acquire only looks the path up and does not read the file, so null means that the second put
    // removed the entry.
    EXPECT_EQ(store->descriptions().acquire(path), nullptr);
    EXPECT_EQ(TakeLogged(), "");

    const CVxString missing = CVxString::fromUtf8((::testing::TempDir() + "no_scene.xml").c_str());
    // A file that is not there and a file without a storyboard3d root both give null, each with
    // its own message.
    EXPECT_EQ(store->AcquireDescriptionFile(missing, 1000), nullptr);
    EXPECT_EQ(TakeLogged(), "Description file " + missing.toStdString() + " doesn't exists!\n");
    EXPECT_EQ(store->AcquireDescriptionFile(Write("no_scene_inside.xml", "<scene/>"), 1000), nullptr);
    EXPECT_EQ(TakeLogged(), "Try to add a null object!\n");
}

// A description that is acquired and never put back is still held when the store goes, and the
// store logs how many there are.
TEST_F(CVxStoryboard3DSceneStoreTest, ForgottenDescriptionsGoWithTheStore)
{
    const CVxString path = Write("forgotten_scene.xml", Scene(""));
    ASSERT_NE(store->AcquireDescriptionFile(path, 1000), nullptr);
    // The message is written during destruction, so the store must be gone before the log is
    // taken.
    store.reset();
    EXPECT_EQ(TakeLogged(), "1 object(s) have not been destroyed yet!!!\n");
}

// Four users may ask for the path at the same moment. They must all get one object, and each of
// their references must be counted.
TEST_F(CVxStoryboard3DSceneStoreTest, UsersOnSeveralThreadsReadAFileOnce)
{
    const CVxString path = Write("threaded_scene.xml", Scene("<layer id=\"l\" geometryType=\"plane\"/>"));
    constexpr int kUsers = 4;
    // Sized before the threads start: each one writes only its own element, and the vector never
    // reallocates, so no lock is needed.
    std::vector<CVxStoryboard3DSceneDescription*> used(kUsers, nullptr);
    std::vector<std::thread> users;
    for (int u = 0; u < kUsers; ++u)
        users.emplace_back([&, u] { used[std::size_t(u)] = store->AcquireDescriptionFile(path, 1000); });
    // After the joins, the results can be read here and the variables captured by reference are no
    // longer in use.
    for (std::thread& user : users)
        user.join();
    // One put for each acquire. The comparison with used[0] looks at addresses only, and the
    // object lives until the last put.
    for (CVxStoryboard3DSceneDescription* description : used) {
        EXPECT_EQ(description, used[0]);
        store->descriptions().put(description);
    }
    // Null only if the count came out at exactly four; one reference too many would leave the
    // entry in the store.
    EXPECT_EQ(store->descriptions().acquire(path), nullptr);
}

} // namespace
