#include "TNMediaFrameGrid.h"

#include <gtest/gtest.h>

TEST(TNMediaFrameGridTest, LengthsGoDownToWholeFramesOfThirtyFramesASecond)
{
    const struct {
        std::int64_t microseconds;
        std::int64_t kept;
    } cases[] = {
        // Whole seconds keep every frame, as other players show them.
        { 10000000, 10000000 },
        { 1000000, 1000000 },
        { 2000000, 2000000 },
        // Sound a few milliseconds longer than the picture, as encoders pad it.
        { 2006000, 2000000 },
        // Just under a frame more, and just under the next whole second.
        { 1010000, 1000000 },
        { 1999999, 1966666 },
        // A single frame truncated to whole microseconds.
        { 33334, 0 },
        { 34000, 33333 },
        { 0, 0 },
        { 999, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(mediaDurationOnFrameGrid(c.microseconds), c.kept) << c.microseconds;
}
