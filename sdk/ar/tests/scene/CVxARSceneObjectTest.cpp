// The "ar scene" effect object: made through its registry row only with a resource manager,
// fetching its sub-effects by name when it first renders, destroyed without ever starting its
// detection thread; and the table of blend-shape names.
#include "ARSceneEffectTest.h"
#include "VxAvatarBlendShapeNames.h"
#include "VxBuiltinEffects.h"

#include <set>

// Exercises the scene object at its edges: creation with missing arguments, rendering with
// sub-effects left out, and the temporary frames it allocates. The fixture's MakeScene() takes the
// name of a sub-effect to leave out and reports how the render went, after which the tests
// question the scene directly. The table of blend-shape names is checked on its own, without the
// fixture.
TEST_F(ARSceneEffectTest, TheRegistryMakesTheSceneOnlyWithAResourceManager)
{
    IVxVideoEffect* effect = nullptr;
    EXPECT_EQ(CreateBuiltinVideoEffect("ar scene", nullptr, 0, &effect), VxResultNullPointer);
    EXPECT_EQ(effect, nullptr);
    EXPECT_EQ(CreateBuiltinVideoEffect("ar scene", manager.get(), 0, nullptr), VxResultNullPointer);
    const CVxComPtr<IVxVideoEffect> made = CreateEffect("ar scene");
    ASSERT_TRUE(made);
    SVxEffectInfo info;
    made->GetEffectInfo(&info);
    EXPECT_EQ(info.name, CVxByteArray("ar scene"));
}

TEST_F(ARSceneEffectTest, ASceneWithoutItsSubEffectsFailsItsRendererAndGoesWithoutAThread)
{
    const CVxComPtr<IVxVideoEffect> bare = CreateEffect("ar scene");
    ASSERT_TRUE(bare);
    const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 8, 8, 0, 0 });
    IVxEffectContext* made = nullptr;
    // A context can be made without any sub-effect; the lack shows only when the scene renders.
    ASSERT_EQ(bare->CreateEffectContext(false, &made), VxResultSuccess);
    const CVxComPtr<IVxEffectContext> context(made);
    // Starts as success, so the failure expected below has to come from the render itself.
    VxResult result = VxResultSuccess;
    RenderNew(bare.get(), { input.get() }, CreateSettings(bare.get()).get(), &result, context.get());
    EXPECT_EQ(result, VxResultFailure) << "no sub-effect was found";

    MakeScene("lut", &result);
    EXPECT_EQ(result, VxResultFailure) << "every sub-effect but the avatar is needed";
    // The failed start leaves no detection thread behind, yet the audio player and the description
    // cache are there.
    EXPECT_FALSE(scene->hasDetectionThread());
    EXPECT_NE(scene->audioPlayer(), nullptr);
    EXPECT_NE(scene->descriptionCache(), nullptr);
}

TEST_F(ARSceneEffectTest, TheSceneRendersWithoutItsCustomAvatar)
{
    VxResult result = VxResultFailure;
    MakeScene("custom avatar", &result);
    EXPECT_EQ(result, VxResultSuccess);
    CVxComPtr<IVxEffectSettings> settings;
    const SVxARSceneFrameState state = FrameState();
    scene->SetupCustomAvatarSettings(&state, 0, &settings);
    EXPECT_FALSE(settings) << "no avatar gives no avatar settings";
}

TEST(VxAvatarBlendShapeNamesTest, NamesEveryExpressionWeightOnce)
{
    const auto& names = avatarBlendShapeNames();
    // Two fixed positions pin the order, which the set below cannot see: swapping two names would
    // leave it unchanged.
    EXPECT_EQ(names[17], CVxByteArray("avatar_jaw_open"));
    EXPECT_EQ(names[57], CVxByteArray("avatar_tongue_outward"));
    std::set<CVxByteArray> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size());
    // A single empty name would still count as distinct, so it needs a check of its own.
    EXPECT_EQ(distinct.count(CVxByteArray()), 0u);
}

TEST_F(ARSceneEffectTest, TemporaryFramesTakeTheFramesFormatAndGeometry)
{
    MakeScene();
    SVxARSceneFrameState state = FrameState(48, 20);
    state.pixelFormat = 14;
    state.imagePosition.centerX = 6;
    state.proxyScale = { 1, 2 };
    const CVxComPtr<IVxVideoFrame> frame = scene->AllocateFrameLike(state);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetPixelFormat(), 14);
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    EXPECT_EQ(position.width, 48u);
    EXPECT_EQ(position.height, 20u);
    EXPECT_EQ(position.centerX, 6);
    SVxRational proxy {};
    frame->GetProxyScale(&proxy);
    // Compared as a ratio, so 1/2 and 2/4 both pass.
    EXPECT_EQ(proxy.num * 2, proxy.den);
    EXPECT_EQ(frame->GetDisplayRotation(), 0);
}
