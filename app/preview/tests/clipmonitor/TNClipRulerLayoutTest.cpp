// How the clip monitor scales its ruler for a material, a view and a footage holder.
#include "TNClipRulerLayout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using EOutcome = STNClipRulerLayout::EOutcome;

STNClipRulerRequest request(std::int64_t durationMs, int viewWidth, std::int64_t holderMs, bool picture = false,
    bool onlyIfHolderWider = false)
{
    STNClipRulerRequest made;
    made.durationMs = durationMs;
    made.viewWidth = viewWidth;
    made.holderMs = holderMs;
    made.picture = picture;
    made.onlyIfHolderWider = onlyIfHolderWider;
    return made;
}

TEST(TNClipRulerLayoutTest, TheScaleFitsTheMaterialTheDefaultsOrTheHolder)
{
    struct SCase {
        const char* name;
        STNClipRulerRequest request;
        EOutcome outcome;
        std::int64_t duration;
        STNClipRulerShape shape;
    };
    const SCase cases[] = {
        // 300 frames at 100 pixels per 15 frames are 2000 pixels: two labelled ticks a second.
        { "a long material, a holder within the view", request(10000, 800, 3000), EOutcome::Laid, 10000,
            { 100, 15, 15, 0.2 } },
        // 800 pixels over 2 s, ten frames between labelled ticks, 133 pixels apart.
        { "a material that fits", request(2000, 800, 1000), EOutcome::Laid, 2000, { 133, 10, 10, 0.4 } },
        // A holder of 5 s would take 1000 pixels: the largest scale of 1/10000 pixel steps per
        // 5 s that keeps it within 790 pixels is 0.15, at which 30 frames lie 150 pixels apart.
        { "a holder wider than the view", request(60000, 800, 5000), EOutcome::Laid, 60000, { 150, 15, 30, 0.15 } },
        // A picture's trim window may take the whole view.
        { "a picture's holder", request(60000, 800, 5000, true), EOutcome::Laid, 60000, { 160, 15, 30, 0.16 } },
        // Cut to whole frames: 1010 ms hold 30 frames.
        { "a duration between frames", request(1010, 800, 500), EOutcome::Laid, 1000, { 267, 10, 10, 0.8 } },
        { "a resize with a narrow holder", request(10000, 800, 3000, false, true), EOutcome::Kept, 10000, {} },
        { "a material shorter than a frame", request(20, 800, 3000), EOutcome::Empty, 0, {} },
        { "no material", request(0, 800, 3000), EOutcome::Empty, 0, {} },
        { "a negative duration", request(-5000, 800, 3000), EOutcome::Empty, 0, {} },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const STNClipRulerLayout layout = TNLayOutClipRuler(c.request);
        EXPECT_EQ(layout.outcome, c.outcome);
        EXPECT_EQ(layout.durationMs, c.duration);
        if (c.outcome != EOutcome::Laid)
            continue;
        EXPECT_EQ(layout.shape.tickSpacing, c.shape.tickSpacing);
        EXPECT_EQ(layout.shape.labelFrameStep, c.shape.labelFrameStep);
        EXPECT_EQ(layout.shape.labelMode, c.shape.labelMode);
        EXPECT_NEAR(layout.shape.pixelsPerMs, c.shape.pixelsPerMs, 1e-9);
    }
}

// A rescaled trim window never exceeds the room it is given, however long the holder and however
// narrow the view.
TEST(TNClipRulerLayoutTest, ARescaledHolderStaysWithinTheView)
{
    for (const std::int64_t holder : { 1234, 5000, 99999, 3600000 }) {
        for (const int view : { 120, 800, 1999 }) {
            SCOPED_TRACE(testing::Message() << holder << " ms in " << view);
            const STNClipRulerLayout layout = TNLayOutClipRuler(request(8 * 3600000, view, holder));
            ASSERT_EQ(layout.outcome, EOutcome::Laid);
            EXPECT_GT(layout.shape.pixelsPerMs, 0);
            EXPECT_LE(holder * layout.shape.pixelsPerMs, view - 10 + 1e-9);
        }
    }
}

} // namespace
