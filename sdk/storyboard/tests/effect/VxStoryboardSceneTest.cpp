// Where the storyboard effect puts its scene and which time it shows: fill modes, the stretch of a
// description over its clip, poster times, and the caption and sticker transforms.
#include "CVxStoryboardDrawPrograms.h"
#include "CVxStoryboardDesc.h"
#include "IVxEffectSettings.h"
#include "VxStoryboardScene.h"

#include <gtest/gtest.h>

namespace {

// Settings of the storyboard's own descriptor, every parameter at its default.
CVxComPtr<IVxEffectSettings> StoryboardSettings()
{
    CVxComPtr<CVxStoryboardDesc> descriptor(new CVxStoryboardDesc("storyboard"));
    descriptor->Initialize(true);
    IVxEffectSettings* settings = nullptr;
    descriptor->CreateEffectSettings(&settings);
    return CVxComPtr<IVxEffectSettings>(settings);
}

void ExpectRect(const SVxRectF& got, const SVxRectF& want)
{
    EXPECT_NEAR(got.left, want.left, 1e-3);
    EXPECT_NEAR(got.top, want.top, 1e-3);
    EXPECT_NEAR(got.right, want.right, 1e-3);
    EXPECT_NEAR(got.bottom, want.bottom, 1e-3);
}

} // namespace

TEST(VxStoryboardSceneTest, FillModesShowTheirPartOfTheScene)
{
    const SVxRectF output { -960, 540, 960, -540 };
    // One scene unit per output pixel: a 1280 x 720 scene shows beyond its own edges.
    ExpectRect(VxStoryboardVisibleScene(output, 1280, 720, 2), { -960, 540, 960, -540 });
    // Same aspect: filling and fitting show the whole scene.
    ExpectRect(VxStoryboardVisibleScene(output, 1280, 720, 0), { -640, 360, 640, -360 });
    ExpectRect(VxStoryboardVisibleScene(output, 1280, 720, 1), { -640, 360, 640, -360 });
    // A square scene on a wide output: fill crops top and bottom, fit shows more at the sides.
    ExpectRect(VxStoryboardVisibleScene(output, 100, 100, 0), { -50, 28.125f, 50, -28.125f });
    ExpectRect(VxStoryboardVisibleScene(output, 100, 100, 1), { -88.888f, 50, 88.888f, -50 });
    ExpectRect(VxStoryboardVisibleScene(output, 100, 100, 7), { -50, 28.125f, 50, -28.125f });
}

TEST(VxStoryboardSceneTest, RectanglesTakeTheAspectOfTheirContent)
{
    ExpectRect(VxFitRectToAspect({ 0, 50, 0, -50 }, 2), { -100, 50, 100, -50 });
    ExpectRect(VxFitRectToAspect({ -100, 0, 100, 0 }, 4), { -100, 25, 100, -25 });
}

TEST(VxStoryboardSceneTest, FrameTimesStretchAndShowPosters)
{
    const CVxComPtr<IVxEffectSettings> owned = StoryboardSettings();
    IVxEffectSettings& settings = *owned;
    struct SCase {
        bool stretchTime;
        bool caption;
        bool captionPoster;
        std::int64_t end;
        double time;
        double stretch;
    };
    // A 4000 ms description on a 2000 ms clip, 500 ms in.
    const SCase cases[] = {
        { false, false, false, 2000000, 500, 2 },
        { true, false, false, 2000000, 1000, 2 },
        { true, false, false, kVxUnsetTime, 500, 1 },
        // A clip without length keeps the description's pace instead of dividing by zero.
        { true, false, false, 0, 500, 1 },
        { true, true, true, 2000000, 1234, 2 },
    };
    for (const SCase& c : cases) {
        settings.SetBooleanParam(400, c.stretchTime);
        settings.SetBooleanParam(500, c.caption);
        settings.SetBooleanParam(600, c.captionPoster);
        const SVxStoryboardTimes times = VxStoryboardFrameTimes(settings, 500000, 0, c.end, 4000, 1234, 99);
        EXPECT_DOUBLE_EQ(times.time, c.time) << c.stretchTime << c.caption << c.end;
        EXPECT_DOUBLE_EQ(times.stretch, c.stretch) << c.stretchTime << c.caption << c.end;
    }
}

TEST(VxStoryboardSceneTest, CaptionTransformTurnsAboutItsAnchorThenMoves)
{
    const CVxComPtr<IVxEffectSettings> owned = StoryboardSettings();
    IVxEffectSettings& settings = *owned;
    EXPECT_TRUE(VxStoryboardCaptionTransform(settings).isIdentity());
    settings.SetFloatParam(710, 10);
    settings.SetFloatParam(730, 2);
    settings.SetFloatParam(740, 2);
    settings.SetFloatParam(800, 5);
    const CVxPointF moved = VxStoryboardCaptionTransform(settings).map({ 20, 0 });
    EXPECT_NEAR(moved.x, 10 + 2 * 10 + 5, 1e-4);
    // Without the way back to the anchor.
    settings.SetBooleanParam(3100, true);
    EXPECT_NEAR(VxStoryboardCaptionTransform(settings).map({ 20, 0 }).x, 2 * 10 + 5, 1e-4);
}

TEST(VxStoryboardDrawProgramsTest, ModesBlendInThePipelineOnlyWhereTheTargetAllows)
{
    for (const std::int32_t mode : { 0, 2, 4 }) {
        EXPECT_TRUE(VxCanBlendInPipeline(nullptr, mode, 1)) << mode;
        EXPECT_EQ(VxSelectBlendProgramVariant(nullptr, mode, 0), mode + 1);
    }
    // Screen and exclusion only on 8-bit targets; advanced modes never without a context or on half floats.
    EXPECT_TRUE(VxCanBlendInPipeline(nullptr, 3, 0));
    EXPECT_FALSE(VxCanBlendInPipeline(nullptr, 3, 1));
    EXPECT_FALSE(VxCanBlendInPipeline(nullptr, 1, 0));
    EXPECT_EQ(VxSelectBlendProgramVariant(nullptr, 11, 1), 0);
    EXPECT_FALSE(VxCanBlendInPipeline(nullptr, 19, 0));
    EXPECT_FALSE(VxCanBlendInPipeline(nullptr, -1, 0));
    // Every vertex of the 12 is used by the 14 triangles.
    std::array<bool, 12> used {};
    for (const std::uint16_t index : VxStoryboardQuadIndices())
        used[index] = true;
    for (bool u : used)
        EXPECT_TRUE(u);
}
