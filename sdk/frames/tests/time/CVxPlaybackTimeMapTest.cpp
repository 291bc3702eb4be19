#include "CVxPlaybackTimeMap.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

CVxRefPtr<CVxPlaybackTimeMap> makeMap(std::vector<SVxPlaybackTimeSegment> segments)
{
    return CVxRefPtr<CVxPlaybackTimeMap>(new CVxPlaybackTimeMap(std::move(segments)));
}

TEST(CVxPlaybackTimeMapTest, MapsInsideSegmentsAndShiftsBetweenThem)
{
    // One second played over two, then a gap, then half a second played at a quarter of it.
    const auto map = makeMap({ { 0, 1000000, 0, 5000000, 7000000 }, { 3000000, 3500000, 75, 9000000, 9125000 } });
    struct SCase {
        std::int64_t time, mapped;
    } cases[] = {
        { 0, 5000000 }, { 500000, 6000000 }, { 1000000, 7000000 }, // the end of a segment is past it
        { 2000000, 8000000 }, // between segments: shifted by the first
        { 3000000, 9000000 }, { 3250000, 9062500 }, { 4000000, 9625000 }, // after the last: shifted by the last
        { -1000000, -1000000 }, // before the first: unchanged
    };
    for (const SCase& c : cases)
        EXPECT_EQ(map->mapTime(c.time), c.mapped) << c.time;
}

TEST(CVxPlaybackTimeMapTest, WithoutSegmentsTimesMapToThemselves)
{
    const auto map = makeMap({});
    for (std::int64_t time : { std::int64_t(0), std::int64_t(-5), std::int64_t(123456789) })
        EXPECT_EQ(map->mapTime(time), time);
    EXPECT_EQ(map->findSegment(0, nullptr), -1);
}

TEST(CVxPlaybackTimeMapTest, FindsTheFirstSegmentHoldingTheTime)
{
    const auto map = makeMap({ { 0, 100, 1, 0, 100 }, { 50, 200, 2, 100, 250, 0.25 }, { 200, 300, 3, 250, 350 } });
    SVxPlaybackTimeSegment segment = {};
    EXPECT_EQ(map->findSegment(60, &segment), 0) << "overlapping segments: the first wins";
    EXPECT_EQ(segment.frameNumber, 1);
    EXPECT_EQ(segment.gain, 1.0) << "a segment made without a gain keeps the loudness";
    EXPECT_EQ(map->findSegment(100, &segment), 1);
    EXPECT_EQ(segment.targetEnd, 250);
    EXPECT_EQ(segment.gain, 0.25);
    EXPECT_EQ(map->findSegment(200, nullptr), 2);
    segment.frameNumber = 99;
    EXPECT_EQ(map->findSegment(300, &segment), -1);
    EXPECT_EQ(segment.frameNumber, 99) << "nothing copied when nothing is found";
    EXPECT_EQ(map->findSegment(-1, &segment), -1);
}

} // namespace
