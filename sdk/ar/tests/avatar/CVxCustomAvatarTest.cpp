// "custom avatar" on llvmpipe with a recording stand-in under the "storyboard3d" row: every value
// handed to the 3D scene (description, materials, bone operations from the built-in shape files,
// eye closing and head pose, tints, morph weights, matrices, times), the realtime context's one
// evaluation at creation, the background the character is drawn over, and an output that is cleared
// and fails when no background frame can be had.
#include "CFailingAllocator.h"
#include "CStandInEffect.h"
#include "CVxCustomAvatarContext_p.h"
#include "CVxStoryboard3DBoneOpInfo.h"
#include "CVxStoryboard3DMaterialInfo.h"
#include "CVxStoryboard3DMorphingInfo.h"
#include "CVxStoryboard3DTextureInfo.h"
#include "CustomAvatarParts.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "TextFiles.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxEffectSettingsValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

constexpr int kAvatarSide = 16;
const RgbaF kInputColour = { 0.2f, 0.4f, 0.6f, 1.0f };

void expectBoneVector(const CVxVector3D& actual, float x, float y, float z, const char* what)
{
    EXPECT_NEAR(actual.x, x, 1e-4) << what;
    EXPECT_NEAR(actual.y, y, 1e-4) << what;
    EXPECT_NEAR(actual.z, z, 1e-4) << what;
}

void expectColour(const RgbaF& actual, const RgbaF& expected, const char* what)
{
    for (std::size_t c = 0; c < 4; ++c)
        EXPECT_NEAR(actual[c], expected[c], 0.01) << what << " channel " << c;
}

class CVxCustomAvatarTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        Make(manager.get(), [this](const char* name) { return CreateEffect(name); });
        input = FrameOf(SCpuImage(kAvatarSide, kAvatarSide, kInputColour));
    }
    void TearDown() override
    {
        Release();
        input.reset();
        settings.reset();
        effect.reset();
        standIns.clear();
        GpuEffectTest::TearDown();
    }

    // The context gives its parts back before the effect's registries go.
    void Release()
    {
        if (context)
            context->Cleanup(nullptr, nullptr, nullptr);
        context.reset();
    }
    template <typename Create> void Make(IVxVideoEffectResourceManager* on, Create create, bool realtime = false)
    {
        Release();
        standIns.clear();
        effect = create("custom avatar");
        ASSERT_NE(effect.get(), nullptr);
        scene = CStandInEffect::Attach(effect.get(), on, "storyboard3d", &standIns);
        scene->draw = [this](IVxVideoFrame* from, IVxVideoFrame* to) {
            CopyGpuVideoFrame(from, to, manager.get());
            return VxResultSuccess;
        };
        settings = CreateSettings(effect.get());
        settings->SetStringParam(100, files.Write("pkg/face.xml", customAvatarPartText("face")));
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(realtime, &made), VxResultSuccess);
        context.reset(made);
    }
    CVxComPtr<IVxVideoFrame> Render(VxResult* result)
    {
        return RenderNew(effect.get(), { input.get() }, settings.get(), result, context.get());
    }
    // The settings of the stand-in's last render with frames.
    IVxEffectSettings* LastScene()
    {
        EXPECT_FALSE(scene->calls.empty());
        return scene->calls.empty() ? nullptr : scene->calls.back().settings.get();
    }

    TextFiles files;
    CVxComPtr<IVxVideoEffect> effect;
    std::vector<CVxComPtr<IVxVideoEffect>> standIns;
    CStandInEffect* scene = nullptr;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> context;
    CVxComPtr<IVxVideoFrame> input;
};

TEST_F(CVxCustomAvatarTest, AFaceDrivenAvatarHandsTheSceneEveryValue)
{
    settings->SetFloatParam(3100, 0.5); // nose bridge height: half of the built-in maxValue operation
    settings->SetIntParam(3400, 2); // eye type "upturned": turns eye_corner_L and eye_corner_R
    const float skin[4] = { 1, 0, 0, 0.5f };
    settings->SetColorParam(2200, skin);
    const float faint[4] = { 0, 1, 0, 0.000001f };
    settings->SetColorParam(2700, faint);
    settings->SetBooleanParam(4100, true);
    settings->SetBooleanParam(4200, true);
    settings->SetIntParam(3700, 0);
    settings->SetFloatParam(3800, 30);
    CVxMatrix4x4 pose;
    pose.rotate(20, 1, 0, 0);
    settings->SetFloatArrayParam(-1000, pose.constData(), 16);
    const CVxRefPtr<CVxStoryboard3DMorphingInfo> morphing(new CVxStoryboard3DMorphingInfo());
    morphing->weights()[CVxByteArray("avatar_eye_left_close")] = 1;
    morphing->weights()[CVxByteArray("avatar_jaw_open")] = 0.3f;
    settings->SetObjectParam(3900, morphing.get());
    settings->SetTimes(5000, 0, 100000);
    settings->SetStringParam(1500, files.Write("pkg/eyeshadow.json", R"({"materials": [{"index": 3}]})"));

    VxResult result = VxResultFailure;
    Render(&result);
    ASSERT_EQ(result, VxResultSuccess);
    ASSERT_EQ(scene->calls.size(), 1u);
    EXPECT_EQ(scene->calls[0].input, input.get()) << "no background part and no colour: the input is the background";
    EXPECT_EQ(scene->calls[0].context, dynamic_cast<CVxCustomAvatarContext*>(context.get())->sceneContext());
    IVxEffectSettings* handed = LastScene();
    ASSERT_NE(handed, nullptr);
    EXPECT_NE(handed->GetStringParam(125).toStdString().find("id=\"face\""), std::string::npos);
    EXPECT_NE(handed->GetStringParam(125).toStdString().find("avatar_key_light"), std::string::npos);
    auto* materials = objectParam<CVxStoryboard3DMaterialInfo>(handed, 1700);
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(materials->materials().at(CVxString("eyeshadow")).count(3), 1u);
    EXPECT_TRUE(handed->GetBooleanParam(2000));
    EXPECT_FALSE(handed->GetBooleanParam(2100));
    EXPECT_TRUE(handed->GetBooleanParam(250));
    EXPECT_FALSE(handed->GetBooleanParam(1000)) << "a body-fixed avatar keeps its own camera";
    EXPECT_EQ(handed->GetIntParam(1050), 0);
    EXPECT_NEAR(handed->GetFloatParam(1100), 30, 1e-6);
    float up[3];
    handed->GetPosition3DParam(600, up);
    expectBoneVector({ up[0], up[1], up[2] }, 0, 1, 0, "up vector");
    std::int64_t times[3];
    handed->GetTimes(&times[0], &times[1], &times[2]);
    EXPECT_EQ(times[0], 5000);
    EXPECT_EQ(times[1], 0);
    EXPECT_EQ(times[2], INT64_MIN);

    auto* bones = objectParam<CVxStoryboard3DBoneOpInfo>(handed, 1900);
    ASSERT_NE(bones, nullptr);
    const auto& operations = bones->operations();
    ASSERT_EQ(operations.size(), 4u);
    const SVxStoryboard3DBoneOp& bridge = operations.at(CVxString("nose_bridge"));
    expectBoneVector(bridge.scale, 1, 1.05f, 1, "nose bridge scale");
    expectBoneVector(bridge.translation, 0, 0, 0.003f, "nose bridge translation");
    expectBoneVector(operations.at(CVxString("eye_corner_L")).rotation, 0, 0, 0, "a closed left eye");
    expectBoneVector(operations.at(CVxString("eye_corner_R")).rotation, 0, 0, -8, "the open right eye");
    expectBoneVector(operations.at(CVxString("neck")).rotation, 18, 0, 0, "nine tenths of the head's pitch");

    auto* tints = objectParam<CVxStoryboard3DTextureInfo>(handed, 1800);
    ASSERT_NE(tints, nullptr);
    EXPECT_EQ(tints->mode(), CVxStoryboard3DTextureInfo::AddColourOffset);
    ASSERT_EQ(tints->colours().size(), 1u) << "a colour of no alpha tints nothing";
    const SVxColor& tint = tints->colours().at(CVxString("avatar_skin_"));
    expectColour({ tint.red, tint.green, tint.blue, tint.alpha }, { 0.5f, 0, 0, 0.5f }, "premultiplied skin");

    auto* weights = objectParam<CVxStoryboard3DMorphingInfo>(handed, 1500);
    ASSERT_EQ(weights, morphing.get());
    // The scene takes both matrices row by row and places the character by -1100 · -1000: the
    // face's pose applied to the built-in alignment, which moves the model 1.6 down and 0.05 back.
    const std::vector<float> alignment = floatArray(handed, -1000);
    ASSERT_EQ(alignment.size(), 16u);
    EXPECT_NEAR(alignment[7], -1.6f, 1e-6) << "the built-in alignment's translation ends row 1";
    const std::vector<float> handedPose = floatArray(handed, -1100);
    ASSERT_EQ(handedPose.size(), 16u);
    const CVxMatrix4x4 placed = CVxMatrix4x4(handedPose.data()) * CVxMatrix4x4(alignment.data());
    const CVxVector3D expected = pose.map(CVxVector3D { 0, -1.6f, -0.05f });
    const CVxVector3D origin = placed.map(CVxVector3D { 0, 0, 0 });
    expectBoneVector(origin, expected.x, expected.y, expected.z, "the model's origin on the face");
    EXPECT_NEAR(origin.z, -1.6f * std::sin(20 * 3.1415927f / 180) - 0.05f * std::cos(20 * 3.1415927f / 180), 1e-4)
        << "turned with the head";
}

TEST_F(CVxCustomAvatarTest, AFacePlacedAvatarFollowsTheFaceAndWithoutOneShowsTheBackground)
{
    settings->SetBooleanParam(4100, true);
    settings->SetIntParam(3700, -1);
    settings->SetIntParam(4400, 3);
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> shown = Render(&result);
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_TRUE(scene->calls.empty());
    expectColour(Read(shown.get()).at(3, 3), kInputColour, "the background copied");

    settings->SetIntParam(3700, 2);
    Render(&result);
    IVxEffectSettings* handed = LastScene();
    ASSERT_NE(handed, nullptr);
    EXPECT_TRUE(handed->GetBooleanParam(1000));
    float up[3];
    handed->GetPosition3DParam(600, up);
    expectBoneVector({ up[0], up[1], up[2] }, -1, 0, 0, "orientation 3");
    EXPECT_EQ(objectParam<CVxStoryboard3DBoneOpInfo>(handed, 1900)->operations().count(CVxString("neck")), 0u)
        << "only a body-fixed avatar turns its neck";
}

TEST_F(CVxCustomAvatarTest, TheBackgroundIsTheInputAColourOrTransparent)
{
    struct SCase {
        const char* what;
        float alpha;
        bool backdropPart;
        bool noBackground;
        bool input;
        RgbaF shown;
    } const cases[] = {
        { "colour without a backdrop", 0.5f, false, false, false, { 0.5f, 0, 0, 0.5f } },
        { "too faint a colour", 0.005f, false, false, true, kInputColour },
        { "a backdrop part", 0.5f, true, false, true, kInputColour },
        { "no background over a backdrop", 0.5f, true, true, false, { 0, 0, 0, 0 } },
        { "no background over a colour", 0.5f, false, true, false, { 0, 0, 0, 0 } },
    };
    for (const SCase& test : cases) {
        Make(manager.get(), [this](const char* name) { return CreateEffect(name); });
        const float colour[4] = { 1, 0, 0, test.alpha };
        settings->SetColorParam(3000, colour);
        settings->SetBooleanParam(4300, test.noBackground);
        if (test.backdropPart)
            settings->SetStringParam(1100, files.Write("pkg/backdrop.xml", customAvatarPartText("backdrop")));
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> shown = Render(&result);
        EXPECT_EQ(result, VxResultSuccess) << test.what;
        ASSERT_EQ(scene->calls.size(), 1u) << test.what;
        EXPECT_EQ(scene->calls[0].input == input.get(), test.input) << test.what;
        expectColour(Read(shown.get()).at(5, 5), test.shown, test.what);
    }
}

TEST_F(CVxCustomAvatarTest, WithoutABackgroundFrameTheOutputIsClearedAndTheRenderFails)
{
    const SFailingManager failing(hostAllocator.get(), allocator.get());
    Make(failing.manager.get(), [&](const char* name) { return failing.CreateEffect(name); });
    settings->SetBooleanParam(4300, true);
    failing.failing->FailAfter(0);
    const CVxComPtr<IVxVideoFrame> stale = FrameOf(SCpuImage(kAvatarSide, kAvatarSide, { 1, 1, 1, 1 }));
    IVxVideoFrame* const inputs[] = { input.get() };
    const VxResult result = effect->Render(inputs, 1, stale.get(), settings.get(), context.get(), 0);
    EXPECT_EQ(result, VxResultFailure);
    EXPECT_TRUE(scene->calls.empty());
    expectColour(Read(stale.get()).at(7, 7), { 0, 0, 0, 0 }, "no older picture stays");
}

TEST_F(CVxCustomAvatarTest, ARealtimeContextEvaluatesItsSceneOnceWhenItIsMade)
{
    Make(
        manager.get(), [this](const char* name) { return CreateEffect(name); }, true);
    VxResult result = VxResultFailure;
    Render(&result);
    ASSERT_EQ(result, VxResultSuccess);
    ASSERT_EQ(scene->calls.size(), 2u);
    const SStandInCall evaluation = scene->calls[0];
    EXPECT_TRUE(evaluation.inputs.empty());
    EXPECT_EQ(evaluation.output, nullptr);
    EXPECT_EQ(evaluation.renderFlags, INT_MIN) << "evaluated, not drawn";
    EXPECT_EQ(scene->calls[1].renderFlags, 0);
    std::int64_t times[3];
    evaluation.settings->GetTimes(&times[0], &times[1], &times[2]);
    EXPECT_EQ(times[0], 0);
    EXPECT_EQ(times[2], 1000000);
    EXPECT_EQ(evaluation.settings->GetStringParam(125), scene->calls[1].settings->GetStringParam(125));
    EXPECT_TRUE(evaluation.settings->GetBooleanParam(2000));
    // Unchanged parts make no second context and no second evaluation.
    Render(&result);
    EXPECT_EQ(scene->calls.size(), 3u);
    EXPECT_EQ(scene->calls[2].context, evaluation.context);
}

TEST_F(CVxCustomAvatarTest, NewPartsDropTheScenesCachesOnlyInARealtimeContext)
{
    for (const bool realtime : { false, true }) {
        Make(
            manager.get(), [this](const char* name) { return CreateEffect(name); }, realtime);
        const int perChange = realtime ? 1 : 0;
        VxResult result = VxResultFailure;
        Render(&result);
        ASSERT_EQ(result, VxResultSuccess);
        EXPECT_EQ(scene->cacheDrops, perChange) << "the first parts are a change";
        Render(&result);
        EXPECT_EQ(scene->cacheDrops, perChange) << "unchanged parts keep what the scene cached";
        settings->SetStringParam(100, files.Write("pkg/other.xml", customAvatarPartText("other")));
        Render(&result);
        EXPECT_EQ(scene->cacheDrops, 2 * perChange) << "realtime " << realtime;
        effect->ReleaseCachedResources();
        EXPECT_EQ(scene->cacheDrops, 2 * perChange + 1) << "the avatar's own drop reaches its scene";
    }
}

TEST_F(CVxCustomAvatarTest, APreloadReadsThePartsAndMakesTheSceneContextBeforeTheFirstRender)
{
    auto* avatar = dynamic_cast<CVxCustomAvatarContext*>(context.get());
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(effect->LoadContextResources(context.get(), settings.get(), nullptr), VxResultSuccess);
    EXPECT_NE(avatar->descriptionText().indexOf("id=\"face\""), -1);
    ASSERT_NE(avatar->sceneContext(), nullptr);
    VxResult result = VxResultFailure;
    Render(&result);
    ASSERT_EQ(scene->calls.size(), 1u);
    EXPECT_EQ(scene->calls[0].context, avatar->sceneContext());
}

TEST_F(CVxCustomAvatarTest, ADescriptionThatStaysEmptyMakesNoSceneContext)
{
    auto* avatar = dynamic_cast<CVxCustomAvatarContext*>(context.get());
    ASSERT_NE(avatar, nullptr);
    SVxCustomAvatarDescriptionEntry::Cache parts;
    SVxCustomAvatarMaterialEntry::Cache materials;
    // No base scenes, and the one part cannot be read.
    const SVxCustomAvatarSources sources { &parts, &materials, scene->videoEffect(), nullptr, nullptr };
    settings->SetStringParam(100, files.Path("pkg/missing.xml"));
    avatar->update(sources, settings.get());
    EXPECT_TRUE(avatar->descriptionText().isEmpty());
    EXPECT_EQ(avatar->sceneContext(), nullptr);
    settings->SetStringParam(100, files.Write("pkg/face.xml", customAvatarPartText("face")));
    avatar->update(sources, settings.get());
    EXPECT_NE(avatar->sceneContext(), nullptr);
    avatar->Cleanup(nullptr, nullptr, nullptr);
}

} // namespace
