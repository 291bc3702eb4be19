// The makeup context over the makeup effect's sub-effects, recording stand-ins on llvmpipe: package
// slots as the paths change and reload, descriptions shared between uses, the sub-effect contexts
// of each kind of layer (a realtime 3D one evaluated once with its scene), the custom makeup's
// feature scenes, and the context as the makeup effect itself drives it.
#include "CMakeupTestHost.h"
#include "CStandInEffect.h"
#include "CVxFile.h"
#include "CVxMakeupEffectInfo.h"
#include "CVxStoryboard3DFakeFaceLandmarks.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DSceneDescription.h"
#include "CVxStoryboard3DSceneStore.h"
#include "CVxXmlStreamReader.h"
#include "GpuEffectTest.h"
#include "TextFiles.h"
#include "VxCopyGpuVideoFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

namespace {

// The render flags expected on a scene evaluation that has no inputs and no output. For an integer
// type, min() is the most negative value, here -2147483648.
constexpr std::int32_t kEvaluateOnly = std::numeric_limits<std::int32_t>::min();

// Each id serves three times: as the feature's id, as the name of its scene file under :/ar/makeup
// and as the id of a layer in that scene. Renaming one means renaming all three.
const char* const kFeatures[]
    = { "lip", "eyebrow", "eyeshadow", "eyelash", "eyeliner", "blusher", "shadow", "brighten", "eyeball" };

// A lip package: one layer of each kind, and a scene outside the package.
const char* const kLipPackage = R"(<makeup><effect id="lip"><effect3D source="scene/lip3d.xml"/>
    <effect2D source="lip2d.xml"/><distortion source="warp.xml"/><highlight/><effect3D source="../escape.xml"/>
    </effect></makeup>)";

class CVxMakeupContextTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        VxSetLogToFile(true);
        effect = CreateEffect("makeup");
        ASSERT_NE(effect.get(), nullptr);
        // The map gets plain pointers for looking up recorded calls, while holder has the
        // references, so the map must not be used once holder is cleared.
        for (const char* name : { "storyboard3d", "storyboard", "general warp" })
            standIns[name] = CStandInEffect::Attach(effect.get(), manager.get(), name, &holder);
        settings = CreateSettings(effect.get());
        host = std::make_unique<CMakeupTestHost>(effect.get());
    }
    void TearDown() override
    {
        contexts.clear();
        settings.reset();
        effect.reset();
        holder.clear();
        GpuEffectTest::TearDown();
    }

    // The fixture owns the new context and the caller gets a borrowed pointer, valid until
    // TearDown. Contexts are stored in the order made, so contexts[0] is the first one returned,
    // which the tests use to call Cleanup. The result is null if creation fails.
    CVxMakeupContext* NewContext(bool realtime)
    {
        IVxEffectContext* made = nullptr;
        EXPECT_EQ(effect->CreateEffectContext(realtime, &made), VxResultSuccess);
        contexts.emplace_back(made);
        return dynamic_cast<CVxMakeupContext*>(made);
    }

    // The scene stand-in's evaluations without drawing.
    std::vector<SStandInCall> SceneEvaluations() const
    {
        std::vector<SStandInCall> evaluations;
        for (const SStandInCall& call : standIns.at("storyboard3d")->calls) {
            if (!call.prepared)
                evaluations.push_back(call);
        }
        return evaluations;
    }

    // The records since the last call.
    static std::vector<std::string> Records() { return std::exchange(fileRecords(), {}); }
    // Whether one of the records since the last call names the text.
    static bool Mentioned(const std::string& text)
    {
        // Takes every record, matching or not. A later check of the same text therefore needs a
        // new record, and a later Records().empty() covers just what came after this call.
        const std::vector<std::string> records = Records();
        return std::any_of(records.begin(), records.end(),
            [&](const std::string& record) { return record.find(text) != std::string::npos; });
    }

    TextFiles files;
    CVxComPtr<IVxVideoEffect> effect;
    std::vector<CVxComPtr<IVxVideoEffect>> holder;
    std::map<std::string, CStandInEffect*> standIns;
    CVxComPtr<IVxEffectSettings> settings;
    std::unique_ptr<CMakeupTestHost> host;
    std::vector<CVxComPtr<IVxEffectContext>> contexts;
};

// The "storyboard3d" description of a scene file; null when the file does not open or holds none.
std::unique_ptr<CVxStoryboard3DSceneDescription> readScene(CVxStoryboard3DSceneStore& store, const CVxString& path)
{
    // The path may be a file on disk or a resource path starting with ":/", as the feature scenes
    // use.
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly))
        return nullptr;
    CVxXmlStreamReader reader(file.readAll());
    return store.ReadDescription(reader, 1000);
}

bool sceneHasLayer(const CVxStoryboard3DSceneDescription& scene, const CVxString& id)
{
    for (const CVxStoryboard3DLayer* layer : scene.layers()) {
        if (layer->id() == id)
            return true;
    }
    return false;
}

} // namespace

TEST_F(CVxMakeupContextTest, PackageSlotsFollowTheirPathsAndReload)
{
    const CVxString lip = files.Write("lip/makeup.xml", kLipPackage);
    const CVxString brow
        = files.Write("brow/makeup.xml", R"(<makeup><effect id="eyebrow"><effect2D source="b.xml"/></effect></makeup>)");
    const CVxString full = files.Write("full/makeup.xml",
        R"(<makeup><effect id="lip"><highlight/></effect><effect id="eyebrow"><highlight/></effect></makeup>)");
    CVxMakeupContext* context = NewContext(true);
    ASSERT_NE(context, nullptr);

    // A slot's path is the string parameter 800 + 100 * slot: 800 is the full package in slot 0,
    // 900 slot 1, 1000 slot 2 and 1100 slot 3.
    settings->SetStringParam(900, lip);
    settings->SetStringParam(1000, brow);
    context->UpdateFromSettings(host.get(), settings.get());
    EXPECT_TRUE(context->HasPackage(1));
    EXPECT_TRUE(context->HasPackage(2));
    EXPECT_FALSE(context->HasPackage(0));
    // Two packages were loaded but the caches cleared once: the clear belongs to the update, not
    // to each slot that changed.
    EXPECT_EQ(host->sceneCacheClears, 1);
    const SVxMakeupPackageLayerSet* set = context->PackageLayerSet(1, CVxString("lip"));
    ASSERT_NE(set, nullptr);
    // Layers that get no context still stay in the set, so the indexes below follow the order of
    // the package file.
    ASSERT_EQ(set->layers.size(), 5u);
    // The eyebrow is in the package of slot 2; a lookup does not go on to other slots.
    EXPECT_EQ(context->PackageLayerSet(1, CVxString("eyebrow")), nullptr);
    IVxEffectContext* scene = context->LayerContext(set->layers[0]);
    EXPECT_NE(scene, nullptr);
    EXPECT_NE(context->LayerContext(set->layers[1]), nullptr);
    EXPECT_NE(context->LayerContext(set->layers[2]), nullptr);
    EXPECT_EQ(context->LayerContext(set->layers[3]), nullptr) << "the highlight is the effect's own pass";
    EXPECT_EQ(context->LayerContext(set->layers[4]), nullptr) << "a scene outside its package gets no context";
    EXPECT_TRUE(Mentioned("../escape.xml"));

    // The realtime 3D context was evaluated once with its scene, drawing nothing.
    std::vector<SStandInCall> evaluations = SceneEvaluations();
    // The package has two effect3D layers, but the one outside its folder got no context and so is
    // not evaluated either.
    ASSERT_EQ(evaluations.size(), 1u);
    EXPECT_EQ(evaluations[0].context, scene);
    EXPECT_EQ(evaluations[0].renderFlags, kEvaluateOnly);
    EXPECT_TRUE(evaluations[0].inputs.empty());
    EXPECT_EQ(evaluations[0].output, nullptr);
    // The source is resolved against the folder of makeup.xml: scene/lip3d.xml in lip/ becomes
    // lip/scene/lip3d.xml.
    EXPECT_EQ(evaluations[0].settings->GetStringParam(100), files.Path("lip/scene/lip3d.xml"));
    std::int64_t times[3] = {};
    evaluations[0].settings->GetTimes(&times[0], &times[1], &times[2]);
    EXPECT_EQ(times[0], 0);
    EXPECT_EQ(times[1], 0);
    EXPECT_EQ(times[2], 1000000);

    context->UpdateFromSettings(host.get(), settings.get());
    EXPECT_EQ(host->sceneCacheClears, 1) << "the same paths change nothing";
    EXPECT_EQ(SceneEvaluations().size(), 1u);

    // A full package empties the feature slots; clearing it brings them back.
    settings->SetStringParam(800, full);
    context->UpdateFromSettings(host.get(), settings.get());
    EXPECT_TRUE(context->HasPackage(0));
    EXPECT_FALSE(context->HasPackage(1));
    EXPECT_FALSE(context->HasPackage(2));
    // Parameter 900 still holds the lip path, but the slot forgets it. That is what makes the path
    // count as changed, and the package load again, once the full package is gone.
    EXPECT_TRUE(context->packagePath(1).isEmpty());
    EXPECT_NE(context->PackageLayerSet(0, CVxString("eyebrow")), nullptr);
    settings->SetStringParam(800, CVxString());
    context->UpdateFromSettings(host.get(), settings.get());
    EXPECT_FALSE(context->HasPackage(0));
    EXPECT_TRUE(context->HasPackage(1));
    EXPECT_EQ(context->packagePath(1), lip);
    // One clear for the first load, one for the full package and one for the return of the feature
    // slots; the repeated update added none.
    EXPECT_EQ(host->sceneCacheClears, 3);
    // The full package has highlights alone and evaluates nothing, so the second evaluation comes
    // from the lip package loaded again.
    EXPECT_EQ(SceneEvaluations().size(), 2u);
    EXPECT_TRUE(Mentioned("../escape.xml")) << "refused again as the package loads again";

    // A reload reads the files again, even at unchanged paths.
    files.Write("lip/makeup.xml", R"(<makeup><effect id="lip"><highlight/></effect></makeup>)");
    // The request takes effect at the next update. Without it the unchanged path would keep the
    // five layers read before, not the single one now in the file.
    context->requestReload();
    context->UpdateFromSettings(host.get(), settings.get());
    set = context->PackageLayerSet(1, CVxString("lip"));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->layers.size(), 1u);
    EXPECT_TRUE(context->HasPackage(2));
    EXPECT_EQ(host->sceneCacheClears, 4);
    // The rewritten package has no scene outside its folder, so this load refuses nothing.
    EXPECT_TRUE(Records().empty());
}

TEST_F(CVxMakeupContextTest, UsesShareADescriptionUntilTheLastGivesItBack)
{
    const CVxString lip = files.Write("lip/makeup.xml", kLipPackage);
    CVxMakeupContext* first = NewContext(false);
    CVxMakeupContext* second = NewContext(false);
    settings->SetStringParam(900, lip);
    first->UpdateFromSettings(host.get(), settings.get());
    // Rewritten between the two updates so that a second read would show: it would give one layer
    // instead of the shared five.
    files.Write("lip/makeup.xml", R"(<makeup><effect id="lip"><highlight/></effect></makeup>)");
    second->UpdateFromSettings(host.get(), settings.get());
    EXPECT_EQ(second->PackageLayerSet(1, CVxString("lip")), first->PackageLayerSet(1, CVxString("lip")))
        << "the file is read once";
    EXPECT_TRUE(SceneEvaluations().empty()) << "only realtime uses evaluate their scenes ahead";
    EXPECT_EQ(host->sceneCacheClears, 0) << "nor do others clear the scene's caches";
    // Each use has its own sub-effect contexts.
    const SVxMakeupPackageLayer& shared = first->PackageLayerSet(1, CVxString("lip"))->layers[1];
    // The description is shared but the contexts are not, so the same layer object leads to a
    // different context in each use.
    EXPECT_NE(first->LayerContext(shared), second->LayerContext(shared));

    // Gives back the first use while the second still holds the description, which must therefore
    // keep its five layers. The next Cleanup gives back the last use.
    contexts[0]->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_FALSE(first->HasPackage(1));
    EXPECT_EQ(second->PackageLayerSet(1, CVxString("lip"))->layers.size(), 5u);
    contexts[1]->Cleanup(nullptr, nullptr, nullptr);
    CVxMakeupContext* third = NewContext(false);
    third->UpdateFromSettings(host.get(), settings.get());
    // One layer is the rewritten file's content, so the description was dropped with its last use
    // and not kept by path.
    EXPECT_EQ(third->PackageLayerSet(1, CVxString("lip"))->layers.size(), 1u) << "read again after the last put";
}

TEST_F(CVxMakeupContextTest, APackageRegisteredForAnotherSlotIsNotTaken)
{
    const CVxString path = files.Write("pkg/makeup.xml", R"(<makeup><effect id="eyeshadow"><highlight/></effect></makeup>)");
    CVxMakeupContext* full = NewContext(false);
    CVxMakeupContext* single = NewContext(false);
    settings->SetStringParam(800, path);
    full->UpdateFromSettings(host.get(), settings.get());
    ASSERT_TRUE(full->HasPackage(0));

    // Separate settings, because parameter 800 in the first ones would make this context take the
    // full package and empty its feature slots.
    const CVxComPtr<IVxEffectSettings> other = CreateSettings(effect.get());
    other->SetStringParam(1100, path);
    single->UpdateFromSettings(host.get(), other.get());
    // The first number is the slot the description was registered for, the second the slot that
    // asked for it.
    EXPECT_EQ(Records(), std::vector<std::string> { "Mismatch for cached package type 0 and 3" });
    EXPECT_FALSE(single->HasPackage(3));
    EXPECT_TRUE(single->packagePath(3).isEmpty()) << "so the next update tries again";
    EXPECT_TRUE(full->HasPackage(0));

    contexts[0]->Cleanup(nullptr, nullptr, nullptr);
    // Asks the registry directly. With the full slot's use given back, an entry could remain only
    // if the refused attempt still held one, so the Cleanup above has to come first.
    EXPECT_EQ(host->registry()->descriptions().acquire(path), nullptr) << "the refused use was put back";
    // With the old entry gone, the same path can now be registered for slot 3.
    single->UpdateFromSettings(host.get(), other.get());
    EXPECT_TRUE(single->HasPackage(3));
    EXPECT_TRUE(Records().empty());
}

TEST_F(CVxMakeupContextTest, TheCustomMakeupGetsTheSceneOfEachFeatureWithA3DLayer)
{
    CVxRefPtr<CVxMakeupEffectInfo> info(new CVxMakeupEffectInfo());
    SVxMakeupItem scene;
    scene.kind = VxCustomMakeupLayer3D;
    scene.secondText = CVxString("lip_tex.png");
    scene.intensity = 1;
    SVxMakeupItem lut;
    lut.kind = VxCustomMakeupLayerLut;
    lut.secondText = CVxString("brow.zvlut");
    // Lip puts a LUT ahead of two 3D layers, so the scene must be found past the first layer and
    // made once, not twice. Eyebrow has no 3D layer, and nose has one but is not a known feature.
    info->makeups() = { { CVxString("lip"), { lut, scene, scene } }, { CVxString("eyebrow"), { lut } },
        { CVxString("nose"), { scene } } };
    CVxMakeupContext* context = NewContext(true);
    settings->SetObjectParam(100, info.get());
    context->UpdateFromSettings(host.get(), settings.get());
    ASSERT_TRUE(context->HasCustomMakeup());
    ASSERT_NE(context->CustomLayerSet(CVxString("lip")), nullptr);
    // The set keeps all three layers, though the two 3D ones share the feature's single scene
    // context.
    EXPECT_EQ(context->CustomLayerSet(CVxString("lip"))->layers.size(), 3u);
    IVxEffectContext* lipScene = context->CustomLayerContext(CVxString("lip"));
    EXPECT_NE(lipScene, nullptr);
    EXPECT_EQ(context->CustomLayerContext(CVxString("eyebrow")), nullptr) << "no 3D layer";
    EXPECT_EQ(context->CustomLayerContext(CVxString("nose")), nullptr) << "no feature";

    // One evaluation, for the first 3D layer, with the feature's scene of the resources.
    std::vector<SStandInCall> evaluations = SceneEvaluations();
    ASSERT_EQ(evaluations.size(), 1u);
    EXPECT_EQ(evaluations[0].context, lipScene);
    EXPECT_EQ(evaluations[0].renderFlags, kEvaluateOnly);
    const CVxString path = evaluations[0].settings->GetStringParam(100);
    EXPECT_EQ(path, CVxString(":/ar/makeup/lip.xml"));
    CVxStoryboard3DSceneStore store;
    const auto description = readScene(store, path);
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(sceneHasLayer(*description, CVxString("lip"))) << "the layer the tint names";

    // Rebuilt from every value, keeping the feature's scene context.
    context->UpdateFromSettings(host.get(), settings.get());
    // The same pointer and an unchanged evaluation count show that the context was kept, not made
    // again for the same scene.
    EXPECT_EQ(context->CustomLayerContext(CVxString("lip")), lipScene);
    EXPECT_EQ(SceneEvaluations().size(), 1u);
    // Without the value the custom makeup is gone, not left showing the last one.
    settings->SetObjectParam(100, nullptr);
    context->UpdateFromSettings(host.get(), settings.get());
    EXPECT_FALSE(context->HasCustomMakeup());
    EXPECT_EQ(context->CustomLayerSet(CVxString("lip")), nullptr);
    EXPECT_TRUE(Records().empty());
}

TEST_F(CVxMakeupContextTest, EachFeatureSceneIsADrawableDescriptionOfItsLayer)
{
    CVxStoryboard3DSceneStore store;
    for (const char* feature : kFeatures) {
        const auto description = readScene(store, CVxString(":/ar/makeup/") + CVxString(feature) + CVxString(".xml"));
        ASSERT_NE(description, nullptr) << feature;
        // Opening and parsing is not enough: a description can be read and still report that it
        // cannot be rendered.
        EXPECT_FALSE(description->IsNotRenderable()) << feature;
        EXPECT_TRUE(sceneHasLayer(*description, CVxString(feature))) << feature;
    }
    EXPECT_TRUE(Records().empty());
}

TEST_F(CVxMakeupContextTest, TheMakeupEffectPreparesAndDrawsEachLayerInTheContextItWasGiven)
{
    const CVxString lip = files.Write("lip/makeup.xml",
        R"(<makeup><effect id="lip"><effect3D source="lip3d.xml"/><effect2D source="lip2d.xml"/></effect></makeup>)");
    // Not realtime, so no scene is evaluated ahead and the calls counted below are just the
    // preparing and the drawing.
    IVxEffectContext* made = nullptr;
    ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
    contexts.emplace_back(made);
    auto* context = dynamic_cast<CVxMakeupContext*>(made);
    ASSERT_NE(context, nullptr);
    for (const char* name : { "storyboard3d", "storyboard" }) {
        // Passing the input through gives the next layer a real frame to work on and the render a
        // real result.
        standIns[name]->draw = [this](IVxVideoFrame* input, IVxVideoFrame* output) {
            CopyGpuVideoFrame(input, output, manager.get());
            return VxResultSuccess;
        };
    }
    // A face straight ahead of a camera of 90 degrees.
    CVxRefPtr<CVxStoryboard3DFakeFaceLandmarks> landmarks(new CVxStoryboard3DFakeFaceLandmarks());
    // The 106 points repeat a grid of 15: x runs through -0.3, 0, 0.3 and y from -0.4 to 0.4 in
    // steps of 0.2. Point 7 has x = 0.3 * 1 - 0.3 = 0 and y = 0.2 * 2 - 0.4 = 0. At distance 1 a
    // 90 degree view reaches 1 to each side of its axis, so the whole face is in view.
    for (int i = 0; i < 106; ++i)
        landmarks->pointSets()[0].push_back({ 0.3f * float(i % 3) - 0.3f, 0.2f * float(i % 5) - 0.4f, -1.0f });
    settings->SetObjectParam(600, landmarks.get());
    settings->SetFloatParam(500, 90.0);
    settings->SetFloatParam(300, 1.0);
    settings->SetStringParam(900, lip);
    // Neither UpdateFromSettings nor the test host is used here: the effect itself has to bring
    // the context up to date from the settings.
    effect->InitEffectContext(made, settings.get(), nullptr, false);

    const CVxComPtr<IVxVideoFrame> frame = FrameOf(SCpuImage::Generate(32, 32, [](int, int) {
        return RgbaF { 0.5f, 0.25f, 0.75f, 1 };
    }));
    // Starts as a failure, so success can only come from the render.
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> drawn = RenderOnUnion(effect.get(), { frame.get() }, settings.get(), made, &result);
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_NE(drawn.get(), nullptr);
    const SVxMakeupPackageLayerSet& set = *context->PackageLayerSet(1, CVxString("lip"));
    const struct {
        const char* subEffect;
        std::size_t layer;
        const char* file;
    } expected[] = { { "storyboard3d", 0, "lip/lip3d.xml" }, { "storyboard", 1, "lip/lip2d.xml" } };
    for (const auto& row : expected) {
        // Prepared first, then drawn, both in the layer's own context.
        const std::vector<SStandInCall>& calls = standIns.at(row.subEffect)->calls;
        ASSERT_EQ(calls.size(), 2u) << row.subEffect;
        EXPECT_TRUE(calls[0].prepared);
        EXPECT_FALSE(calls[1].prepared);
        for (const SStandInCall& call : calls) {
            // Checked apart from the comparison below, which would also hold if the call and the
            // layer both had no context.
            EXPECT_NE(call.context, nullptr) << row.subEffect;
            EXPECT_EQ(call.context, context->LayerContext(set.layers[row.layer])) << row.subEffect;
            EXPECT_EQ(call.settings->GetStringParam(100), files.Path(row.file)) << row.subEffect;
        }
    }
    EXPECT_TRUE(Records().empty());

    // The lip switch: on at 0.65, off at 0.55, unchanged between.
    const std::pair<float, bool> steps[] = { { 0.6f, false }, { 0.65f, true }, { 0.6f, true }, { 0.55f, false } };
    // The answer depends on the calls before, so the order of the steps matters: 0.6 gives false
    // at the start, but true once 0.65 has switched it on.
    for (const auto& [value, hidden] : steps)
        EXPECT_EQ(context->IsLipHidden(value), hidden) << value;
}
