/*
 * Looks up segments by time: each covers its start but not its end, so 10000000 gives 1, while
 * 20000000, where the last one ends, gives -1.
 */
#include "CVxWebAVFileInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(CVxWebAVFileInfoTest, SegmentIndexAt)
{
    CVxWebAVFileInfo info;
    EXPECT_EQ(info.segmentIndexAt(0), -1);
    info.segments = { { 0, 10000000, {} }, { 10000000, 10000000, {} } };
    const struct {
        std::int64_t time;
        int index;
    } cases[] = {
        { -1, -1 },
        { 0, 0 },
        { 9999999, 0 },
        { 10000000, 1 },
        { 19999999, 1 },
        { 20000000, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(info.segmentIndexAt(c.time), c.index) << c.time;
}

} // namespace
