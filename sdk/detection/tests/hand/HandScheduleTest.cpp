#include "VxcHandCropRegion.h"
#include "VxcHandMatching.h"
#include "VxcHandSchedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using W = EVxcHandFrameWork;

struct SFrameStep {
    // Input
    int width;
    bool busy;
    bool tracked;
    // What the job or the tracking did afterwards: -1 nothing, else the new miss count.
    int missAfter;
    // Expected
    W work;
    bool geometryChanged;
};

TEST(HandScheduleTest, FramesFollowTheCountersOfIdleForcedAndBusyWork)
{
    // A detection finds nothing (miss 1): seven idle frames, the fourth clears, the eighth detects.
    // Then hands are found and tracked; a size change forces a detection and reports nothing; a
    // busy worker skips scheduling.
    const std::vector<SFrameStep> steps = {
        { 640, false, false, 1, W::Detect, false },
        { 640, false, false, -1, W::Idle, false },
        { 640, false, false, -1, W::Idle, false },
        { 640, false, false, -1, W::Idle, false },
        { 640, false, false, -1, W::IdleAndClear, false },
        { 640, false, false, -1, W::Idle, false },
        { 640, false, false, -1, W::Idle, false },
        { 640, false, false, -1, W::Idle, false },
        { 640, false, false, 0, W::Detect, false },
        { 640, false, true, -1, W::Track, false },
        // A resize while idle stays idle; while tracking it forces a detection.
        { 320, false, true, 0, W::Detect, true },
        { 320, true, true, -1, W::Busy, false },
        { 320, false, true, -1, W::Track, false },
    };
    SVxcHandCounters counters;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const SFrameStep& step = steps[index];
        const SVxcHandFrameDecision decision
            = VxcScheduleHandFrame(&counters, step.width, 360, 0, step.busy, step.tracked, 8, 8);
        EXPECT_EQ(decision.work, step.work) << "frame " << index;
        EXPECT_EQ(decision.geometryChanged, step.geometryChanged) << "frame " << index;
        if (step.missAfter >= 0)
            counters.missCount = static_cast<std::uint64_t>(step.missAfter);
        if (decision.work == W::Track)
            ++counters.trackedFrames;
    }
    EXPECT_EQ(counters.frameCount, steps.size());
}

TEST(HandScheduleTest, EightTrackedFramesBringARedetectionAndAResizeWhileIdleStaysIdle)
{
    SVxcHandCounters counters;
    counters.frameCount = 1;
    counters.lastWidth = 640;
    counters.lastHeight = 360;
    counters.trackedFrames = 8;
    EXPECT_EQ(VxcScheduleHandFrame(&counters, 640, 360, 0, false, true, 8, 8).work, W::Detect);
    EXPECT_EQ(counters.trackedFrames, 0u);
    counters.missCount = 3;
    const SVxcHandFrameDecision turned = VxcScheduleHandFrame(&counters, 640, 360, 1, false, false, 8, 8);
    EXPECT_EQ(turned.work, W::Idle);
    EXPECT_TRUE(turned.geometryChanged);
    EXPECT_EQ(counters.missCount, 4u);
}

SVxcHandResult trackedHand(int left, int top, int right, int bottom)
{
    SVxcHandResult hand {};
    hand.rect[0] = left;
    hand.rect[1] = top;
    hand.rect[2] = right;
    hand.rect[3] = bottom;
    return hand;
}

TEST(HandScheduleTest, DetectionsContinueTheBestOverlappingTrackUnlessNested)
{
    const std::map<std::int64_t, SVxcHandResult> previous = {
        { 3, trackedHand(0, 0, 100, 100) },
        { 5, trackedHand(200, 0, 300, 100) },
        { 9, trackedHand(400, 0, 500, 100) },
    };
    struct SCase {
        const char* what;
        std::vector<SVxcRect> boxes;
        std::map<std::size_t, std::int64_t> expected;
    };
    const SCase cases[] = {
        { "moved a little", { { 10, 5, 110, 105 }, { 205, 0, 305, 100 } }, { { 0, 3 }, { 1, 5 } } },
        { "overlap of 0.25 or less", { { 60, 0, 160, 100 } }, {} },
        // Overlap 0.4 nested inside track 3 before track 3 can match it.
        { "nested", { { 10, 10, 73, 73 } }, {} },
        { "a track goes to one detection", { { 0, 0, 100, 100 }, { 0, 0, 100, 100 } }, { { 0, 3 } } },
        { "degenerate box", { { 0, 0, 0, 100 } }, {} },
        { "equal left edges nest", { { 400, 10, 470, 70 } }, {} },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(matchHandsToTracks(c.boxes, previous, 0.25f, 0.52f), c.expected) << c.what;
}

TEST(HandScheduleTest, CropsStickWhileTheHandStaysInsideAndMoveOrRefreshOtherwise)
{
    SVxcHandCropState state;
    // Box 100 x 100: margins 7.5, guard 3.75; the fresh crop is (92, 92, 207, 207).
    VxcHandCropRegion region = VxcUpdateHandCropRegion(&state, 1, { 100, 100, 199, 199 }, 640, 480);
    EXPECT_EQ((std::vector<int> { region.crop.left, region.crop.top, region.crop.right, region.crop.bottom }),
        (std::vector<int> { 92, 92, 206, 206 }));
    EXPECT_FALSE(region.needsBorder);
    // Two pixels right: inside with its guard, the crop stays.
    region = VxcUpdateHandCropRegion(&state, 1, { 102, 100, 201, 199 }, 640, 480);
    EXPECT_EQ(region.crop.left, 92);
    EXPECT_EQ(state.regions[1].box.left, 102);
    // Near the right edge of the crop: moved right, same width.
    region = VxcUpdateHandCropRegion(&state, 1, { 104, 100, 203, 199 }, 640, 480);
    EXPECT_EQ(region.crop.right, 206);
    EXPECT_EQ(region.crop.left, 206 - 115);
    // Shrunk below the area rule: refreshed around the hand.
    region = VxcUpdateHandCropRegion(&state, 1, { 120, 120, 169, 169 }, 640, 480);
    EXPECT_EQ(region.crop.left, 116);
    // At the left edge: a border of -left on the left.
    region = VxcUpdateHandCropRegion(&state, 2, { 0, 100, 99, 199 }, 640, 480);
    EXPECT_TRUE(region.needsBorder);
    EXPECT_EQ(region.borderLeft, 7);
    EXPECT_EQ(region.borderTop, 0);
    EXPECT_EQ(region.borderedWidth, 116);
    // Left and top.
    region = VxcUpdateHandCropRegion(&state, 3, { 0, 0, 99, 99 }, 640, 480);
    EXPECT_EQ(region.borderLeft, 7);
    EXPECT_EQ(region.borderTop, 7);
    // Right and bottom: the frame's part goes at the top-left corner.
    region = VxcUpdateHandCropRegion(&state, 4, { 540, 380, 639, 479 }, 640, 480);
    EXPECT_TRUE(region.needsBorder);
    EXPECT_EQ(region.borderLeft, 0);
    EXPECT_EQ(region.borderTop, 0);
}

} // namespace
