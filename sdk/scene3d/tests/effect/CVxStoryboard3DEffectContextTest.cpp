/*
 * Checks what one rendering context of the effect keeps between frames: its scene description, the
 * 3D models its layers ask for, and the physics states of those models. Descriptions read from
 * files are shared through the fixture's store, while those read from text belong to the context.
 * Loading another description also trims the kept models. The tests tell sharing from reloading by
 * comparing pointers, and repeated work by the exact log text.
 */
#include "CVxStoryboard3DEffectContext.h"
#include "CVx3DModelScene.h"
#include "CVxHumanDetectorManager.h"
#include "CVxStoryboard3DFaceModelSlots.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DSceneDescription.h"
#include "Model3DFbxText.h"
#include "Model3DFiles.h"
#include "Storyboard3DSceneTest.h"
#include "TextFiles.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class CVxStoryboard3DEffectContextTest : public Storyboard3DSceneTest {
protected:
    // The context is made with a null argument, and its creation flag is set before anything is
    // loaded.
    static CVxComPtr<CVxStoryboard3DEffectContext> MakeContext(bool realtime = false)
    {
        CVxComPtr<CVxStoryboard3DEffectContext> context(new CVxStoryboard3DEffectContext(nullptr));
        context->SetCreationFlag(realtime);
        return context;
    }
    // An empty modelFile still writes the parameter, with an empty value; the "none" layer below
    // relies on that.
    static std::string ModelLayer(const std::string& id, const std::string& modelFile)
    {
        return "<layer id=\"" + id + "\" geometryType=\"geometryLoader\"><geometryParamSet>"
            + "<param name=\"modelFile\" value=\"" + modelFile + "\"/></geometryParamSet></layer>";
    }
    // An OBJ model in the test's folder; its path.
    CVxString WriteModel(const std::string& name)
    {
        Model3DFiles::SScene plain;
        // A single root node that refers to mesh 0, the smallest scene that has something to draw.
        plain.nodes = { { "Root", -1, aiMatrix4x4(), { 0 } } };
        plain.meshes = { Model3DFiles::Strip("Plane", 1) };
        const CVxString path = files.Path(name);
        EXPECT_TRUE(Model3DFiles::Write(plain, "obj", path.toStdString()));
        return path;
    }

    TextFiles files;
};

TEST_F(CVxStoryboard3DEffectContextTest, ContextsOfOneEffectShareAFileDescriptionUntilBothLetGo)
{
    const CVxString path = files.Write("scene.xml", Scene("<layer id=\"card\" geometryType=\"plane\"/>"));
    auto first = MakeContext();
    auto second = MakeContext();
    first->loadDescriptionFile(store.get(), path, 5000, false);
    // The second context finds the path registered and takes another use of the same description.
    second->loadDescriptionFile(store.get(), path, 5000, false);
    ASSERT_NE(first->description(), nullptr);
    EXPECT_EQ(first->description(), second->description());
    EXPECT_NE(first->filterContext(), nullptr);
    EXPECT_EQ(first->descriptionFolder(), files.Folder());

    // Loading the same path reads nothing, even when the file is gone.
    CVxStoryboard3DSceneDescription* shown = first->description();
    // The file now holds text that would not parse, so a description that stays the same shows
    // that it was not read again.
    files.Write("scene.xml", "not xml");
    first->loadDescriptionFile(store.get(), path, 5000, false);
    EXPECT_EQ(first->description(), shown);

    // The text's description is the context's own; going back takes the shared one again.
    first->loadDescriptionText(store.get(), CVxString::fromStdString(Scene("")), 5000, false);
    ASSERT_NE(first->description(), nullptr);
    EXPECT_NE(first->description(), shown);
    first->loadDescriptionFile(store.get(), path, 5000, false);
    EXPECT_EQ(first->description(), shown);

    first->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_EQ(first->description(), nullptr);
    EXPECT_EQ(store->descriptions().acquire(path), shown);
    // Gives back the use taken by the check above; with it outstanding, the second context's
    // cleanup would not be the last and the path would stay registered.
    store->descriptions().put(shown);
    second->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_EQ(store->descriptions().acquire(path), nullptr);
    // An empty log confirms that the spoilt file was never parsed.
    EXPECT_EQ(TakeLogged(), "");
}

TEST_F(CVxStoryboard3DEffectContextTest, FilesWithoutASceneAreReportedOnceAndMissingOnesTriedAgain)
{
    auto context = MakeContext();
    // The root is "storyboard" and not "storyboard3d", so the file can be read but holds no scene.
    const CVxString other = files.Write("other.xml", "<storyboard/>");
    context->loadDescriptionFile(store.get(), other, 5000, false);
    context->loadDescriptionFile(store.get(), other, 5000, false);
    context->releaseScene(false);
    context->loadDescriptionFile(store.get(), other, 5000, false);
    EXPECT_EQ(context->description(), nullptr);
    // Three loads give one message: the context remembers a path without a scene, even across a
    // partial release.
    EXPECT_EQ(TakeLogged(), "Try to add a null object!\n");

    const CVxString missing = files.Path("later.xml");
    context->loadDescriptionFile(store.get(), missing, 5000, false);
    EXPECT_EQ(TakeLogged(), "Description file " + missing.toStdString() + " doesn't exists!\n");
    // A missing file is not remembered as a failure, so the same path loads as soon as the file is
    // there.
    files.Write("later.xml", Scene(""));
    context->loadDescriptionFile(store.get(), missing, 5000, false);
    EXPECT_NE(context->description(), nullptr);

    // So is one that cannot be opened, on every frame until it can.
    const CVxString blocked = files.Path("blocked.xml");
    // A directory with the file's name exists but cannot be opened as a file, which is a different
    // failure from a missing one.
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(blocked.toStdString())));
    const std::string unopenable
        = "Failed to open file " + blocked.toStdString() + " due to file to open is a directory\n";
    context->loadDescriptionFile(store.get(), blocked, 5000, false);
    context->loadDescriptionFile(store.get(), blocked, 5000, false);
    // Two loads give two messages, in contrast to the file without a scene, which is reported
    // once.
    EXPECT_EQ(TakeLogged(), unopenable + unopenable);
    ASSERT_TRUE(QDir().rmdir(QString::fromStdString(blocked.toStdString())));
    files.Write("blocked.xml", Scene(""));
    context->loadDescriptionFile(store.get(), blocked, 5000, false);
    EXPECT_NE(context->description(), nullptr);

    // A text without a scene is not parsed again; a broken one is kept out of the store.
    context->loadDescriptionText(store.get(), CVxString::fromStdString("<other/>"), 5000, false);
    EXPECT_EQ(context->description(), nullptr);
    // This context was the only user of later.xml and has since moved on to other descriptions, so
    // the path is no longer registered.
    EXPECT_EQ(store->descriptions().acquire(missing), nullptr);
    context->Cleanup(nullptr, nullptr, nullptr);
}

TEST_F(CVxStoryboard3DEffectContextTest, ModelsComeFromTheResourceFolderAndAreTrimmedToFifteen)
{
    std::string layers;
    // Twenty plain models, the avatar's face, a layer without a file and one that points outside
    // the folder make 23 layers, of which the first 21 can load.
    for (int i = 0; i < 20; ++i) {
        WriteModel("m" + std::to_string(i) + ".obj");
        layers += ModelLayer("m" + std::to_string(i), "m" + std::to_string(i) + ".obj");
    }
    WriteModel("avatar_face.obj");
    layers += ModelLayer("face", "avatar_face.obj") + ModelLayer("none", "") + ModelLayer("away", "../m0.obj");
    auto context = MakeContext();
    context->loadDescriptionText(store.get(), CVxString::fromStdString(Scene(layers)), 5000, false);
    ASSERT_NE(context->description(), nullptr);
    const std::vector<CVxStoryboard3DLayer*> sceneLayers = context->description()->layers();
    ASSERT_EQ(sceneLayers.size(), 23u);

    // The folder is joined with its separator: "/pkg" and "m0.obj" make "/pkg/m0.obj".
    SVxStoryboardResourceFolder folder { files.Folder(), false };
    std::vector<CVx3DModelScene*> scenes;
    for (CVxStoryboard3DLayer* layer : sceneLayers)
        scenes.push_back(context->modelScene(nullptr, layer, folder, true, true));
    for (std::size_t i = 0; i < 21; ++i)
        ASSERT_NE(scenes[i], nullptr) << i;
    EXPECT_EQ(scenes[21], nullptr);
    EXPECT_EQ(scenes[22], nullptr); // outside the folder
    // Asking again for a layer's model gives the scene already loaded, so the count stays at 21.
    EXPECT_EQ(context->modelScene(nullptr, sceneLayers[3], folder, true, true), scenes[3]);
    EXPECT_EQ(context->modelSceneCount(), 21u);
    // Discards what the two layers without a model may have logged.
    TakeLogged();

    // A partial release keeps fifteen, the avatar's face among them; a full one keeps none.
    context->loadDescriptionText(store.get(), CVxString::fromStdString(Scene("")), 5000, false);
    // Loading another description with the last argument false cuts the 21 models down to the
    // limit.
    EXPECT_EQ(context->modelSceneCount(), CVxStoryboard3DEffectContext::kModelScenesKept);
    context->loadDescriptionText(store.get(), CVxString::fromStdString(Scene(layers)), 5000, false);
    // The earlier layers went with their description, so the face is looked up again in the new
    // one; it stands after the twenty plain models, at index 20.
    const CVxStoryboard3DLayer* face = context->description()->layers()[20];
    const std::size_t before = context->modelSceneCount();
    context->modelScene(nullptr, const_cast<CVxStoryboard3DLayer*>(face), folder, true, true);
    // Had the face been among the trimmed models, this request would have loaded it again and
    // raised the count.
    EXPECT_EQ(context->modelSceneCount(), before);
    // With the last argument true the release is a full one and drops the face as well.
    context->loadDescriptionText(store.get(), CVxString::fromStdString(Scene("")), 5000, true);
    EXPECT_EQ(context->modelSceneCount(), 0u);
    context->Cleanup(nullptr, nullptr, nullptr);
}

TEST_F(CVxStoryboard3DEffectContextTest, BuiltInFaceModelsComeFromTheDetectorManagerOnceTheEffectGivesItsSlots)
{
    // A single triangle saved in the test's folder under the name of a built-in face model, to
    // show which of the two sources answers.
    Model3DFbx::SScene triangle;
    triangle.models = { { "Face", -1, {}, {}, {}, 0, false } };
    triangle.meshes = { { "Face", { 0, 0, 0, 1, 0, 0, 0, 1, 0 }, { { 0, 1, 2 } }, {}, {} } };
    files.Write("front-fake-face.fbx", Model3DFbx::Text(triangle));
    WriteModel("default-mine.obj");
    const std::string layers = ModelLayer("lip", "lip-fake-face.fbx") + ModelLayer("front", "front-fake-face.fbx")
        + ModelLayer("mine", "default-mine.obj") + ModelLayer("eye", "eye-fake-face.fbx");
    auto context = MakeContext();
    context->loadDescriptionText(store.get(), CVxString::fromStdString(Scene(layers)), 5000, false);
    ASSERT_NE(context->description(), nullptr);
    const std::vector<CVxStoryboard3DLayer*> layer = context->description()->layers();
    ASSERT_EQ(layer.size(), 4u);
    const SVxStoryboardResourceFolder folder { files.Folder(), false };

    // Without the effect's slots a built-in name is a file of the folder like any other.
    EXPECT_EQ(context->modelScene(nullptr, layer[0], folder, true, true), nullptr);
    CVx3DModelScene* front = context->modelScene(nullptr, layer[1], folder, true, true);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->path(), files.Path("front-fake-face.fbx"));
    TakeLogged();

    CVxStoryboard3DFaceModelSlots faceModels;
    // From here on the known face names go to the detector manager, even when the folder has a
    // file of that name.
    context->setFaceModelSlots(&faceModels);
    CVxHumanDetectorManager::ensureInstance(true);
    CVx3DModelScene* lip = context->modelScene(nullptr, layer[0], folder, true, true);
    ASSERT_NE(lip, nullptr);
    EXPECT_EQ(lip->path(), CVxString(":/ar/makeup/lip-fake-face.fbx"));
    // A second request gives the same scene and takes no new id from the manager; the ids at the
    // end of the test depend on this.
    EXPECT_EQ(context->modelScene(nullptr, layer[0], folder, true, true), lip);
    CVx3DModelScene* builtInFront = context->modelScene(nullptr, layer[1], folder, true, true);
    ASSERT_NE(builtInFront, nullptr);
    EXPECT_EQ(builtInFront->path(), CVxString(":/ar/makeup/front-fake-face.fbx"));
    // A "default-" name of no known kind still comes from the folder.
    CVx3DModelScene* mine = context->modelScene(nullptr, layer[2], folder, true, true);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->path(), files.Path("default-mine.obj"));
    // The two are the front file loaded from the folder before the slots were given, and
    // default-mine.obj. The built-in lip and front are not counted.
    EXPECT_EQ(context->modelSceneCount(), 2u) << "the manager keeps its models";
    EXPECT_EQ(TakeLogged(), "");

    // Asked for with the last argument false, the eye model cannot be registered and gives null
    // with a single message.
    EXPECT_EQ(context->modelScene(nullptr, layer[3], folder, true, false), nullptr);
    EXPECT_EQ(TakeLogged(), "Failed to register builtin scene loader with type: 4\n");

    // The effect gives its ids back; the manager's first two ids were the lip's and the front's.
    faceModels.release(true);
    // Both ids were already given back by the release above, so giving them back again has to
    // answer false.
    EXPECT_FALSE(CVxHumanDetectorManager::releaseFakeFaceModel(true, 0));
    EXPECT_FALSE(CVxHumanDetectorManager::releaseFakeFaceModel(true, 1));
    EXPECT_NE(context->modelScene(nullptr, layer[0], folder, true, true), nullptr);
    // The request above registered the lip anew. It got id 2, so ids that were given back are not
    // handed out again at once.
    EXPECT_TRUE(CVxHumanDetectorManager::releaseFakeFaceModel(true, 2));
    // The context lets go of its scene before the manager that owns the built-in models is closed.
    context->Cleanup(nullptr, nullptr, nullptr);
    CVxHumanDetectorManager::closeInstance(true);
}

TEST_F(CVxStoryboard3DEffectContextTest, EachPhysicsKeyOfAModelHasAStateOfItsOwn)
{
    Model3DFiles::SScene hair;
    aiMatrix4x4 along;
    // Puts the tip one unit along x from the hair node, which gives the bone chain a length.
    aiMatrix4x4::Translation(aiVector3D(1, 0, 0), along);
    // The second number is the parent's index: Hair hangs from Root and Tip from Hair.
    hair.nodes = { { "Root", -1, aiMatrix4x4(), { 0 } }, { "Hair", 0, aiMatrix4x4(), {} }, { "Tip", 1, along, {} } };
    hair.meshes = { Model3DFiles::Strip("Head", 1) };
    ASSERT_TRUE(Model3DFiles::WriteGltf(hair, files.Path("hair.gltf").toStdString()));
    // The physics description is found by the model's file name with ".physics.json" added;
    // plain.obj has none.
    files.Write("hair.gltf.physics.json",
        R"({"bonePhysicsArray": [{"refObjectName": "Root", "rootName": "Hair", "force": "0,-0.05,0"}]})");
    WriteModel("plain.obj");
    auto context = MakeContext();
    context->loadDescriptionText(store.get(),
        CVxString::fromStdString(Scene(ModelLayer("hair", "hair.gltf") + ModelLayer("plain", "plain.obj"))), 5000,
        false);
    ASSERT_NE(context->description(), nullptr);
    const SVxStoryboardResourceFolder folder { files.Folder(), false };
    CVx3DModelScene* withPhysics = context->modelScene(nullptr, context->description()->layers()[0], folder, true, true);
    CVx3DModelScene* without = context->modelScene(nullptr, context->description()->layers()[1], folder, true, true);
    ASSERT_NE(withPhysics, nullptr);
    ASSERT_NE(without, nullptr);
    // Stops here when the physics file was not picked up, since the states below exist only for a
    // model with bone physics.
    ASSERT_FALSE(withPhysics->bonePhysics().empty());

    // A state belongs to a pair of model and key: key 1 gives the same state each time and key 2
    // another one, so two users of one model do not disturb each other's motion.
    SVx3DModelPhysicsState* first = context->physicsState(withPhysics, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(context->physicsState(withPhysics, 1), first);
    EXPECT_NE(context->physicsState(withPhysics, 2), first);
    // A model without bone physics has no state, and the caller has to expect null.
    EXPECT_EQ(context->physicsState(without, 1), nullptr);
}

} // namespace
