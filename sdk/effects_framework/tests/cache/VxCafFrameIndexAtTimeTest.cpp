// The frame an animation shows at a time: rounding, the play modes past the last frame, and the
// folding of loop ranges with and without a repeat count.
#include "IVxCafFile.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

struct SIndexCase {
    std::int64_t microseconds;
    std::int32_t playMode;
    std::optional<SVxCafLoopRange> loop;
    std::uint32_t expected;
};

} // namespace

TEST(VxCafFrameIndexAtTimeTest, TenFramesAtTenPerSecond)
{
    const SVxCafLoopRange endless { 200, 600, 0 };
    const SVxCafLoopRange once { 200, 600, 1 };
    const SVxCafLoopRange empty { 300, 300, 0 };
    const SIndexCase cases[] = {
        { 0, VxCafPlayOnce, {}, 0 },
        { -5, VxCafPlayOnce, {}, 0 },
        { 999000, VxCafPlayOnce, {}, 9 },
        // The rounding adds 0.005 frame, so this is already past the last frame.
        { 999950, VxCafPlayOnce, {}, kNone },
        { 1000000, VxCafPlayOnce, {}, kNone },
        { 1000000, VxCafPlayLoop, {}, 0 },
        { 2500000, VxCafPlayLoop, {}, 5 },
        { 1000000, VxCafPlayPingPong, {}, 9 },
        { 1100000, VxCafPlayPingPong, {}, 8 },
        { 2100000, VxCafPlayPingPong, {}, 1 },
        { 1000000, VxCafPlayHoldLast, {}, 9 },
        { 7000000, VxCafPlayHoldLast, {}, 9 },
        // Before the range the time is taken as it is.
        { 100000, VxCafPlayLoop, endless, 1 },
        { 700000, VxCafPlayLoop, endless, 3 },
        // After its repeats the loop plays on from the range's end, up to the last frame.
        { 700000, VxCafPlayLoop, once, 7 },
        { 1500000, VxCafPlayLoop, once, 9 },
        { 700000, VxCafPlayPingPong, endless, 5 },
        { 1100000, VxCafPlayPingPong, endless, 3 },
        { 1700000, VxCafPlayPingPong, endless, 3 },
        { 1700000, VxCafPlayPingPong, once, 9 },
        // Ranges fold only the loop modes, and an empty range folds nothing.
        { 700000, VxCafPlayOnce, endless, 7 },
        { 700000, VxCafPlayLoop, empty, 7 },
    };
    for (const SIndexCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.microseconds << " mode " << c.playMode << " loop " << c.loop.has_value());
        const std::optional<std::uint32_t> index
            = CafFrameIndexAtTime({ 10, 1 }, 10, c.microseconds, c.playMode, c.loop);
        EXPECT_EQ(index.value_or(kNone), c.expected);
    }
}

TEST(VxCafFrameIndexAtTimeTest, AnimationsWithoutFramesOrRateShowNothing)
{
    EXPECT_FALSE(CafFrameIndexAtTime({ 10, 1 }, 0, 500000, VxCafPlayLoop, {}).has_value());
    EXPECT_FALSE(CafFrameIndexAtTime({ 0, 1 }, 10, 500000, VxCafPlayLoop, {}).has_value());
    // At 30000/1001 frames per second frame 29 starts at 967633 microseconds; a hair before it
    // already shows it.
    EXPECT_EQ(CafFrameIndexAtTime({ 30000, 1001 }, 100, 967500, VxCafPlayOnce, {}).value_or(kNone), 29u);
}
