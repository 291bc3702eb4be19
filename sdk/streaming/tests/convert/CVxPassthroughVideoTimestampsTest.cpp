#include "CVxPassthroughVideoTimestamps_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr std::int64_t kFrameDuration = 40000;

// Source stamps of a segment's packets in decoding order.
struct SSourcePacket {
    std::int64_t pts;
    std::int64_t dts;
};
using Segment = std::vector<SSourcePacket>;

// Five frames shown at 0..4 frame times, each packet its own frame.
const Segment kPlainFrames { { 0, 0 }, { 40000, 40000 }, { 80000, 80000 }, { 120000, 120000 }, { 160000, 160000 } };
// The same five frames with two B-frames: shown 2 frames after they are decoded, so that the last
// packet in decoding order is not the last frame shown.
const Segment kBFrames { { 80000, 0 }, { 200000, 40000 }, { 120000, 80000 }, { 160000, 120000 }, { 240000, 160000 } };
// Ends on its B-frames: the P-frame shown last comes before them in decoding order.
const Segment kBFramesLast { { 80000, 0 }, { 240000, 40000 }, { 120000, 80000 }, { 160000, 120000 },
    { 200000, 160000 } };

std::int64_t sorted(std::vector<std::int64_t>* times)
{
    std::sort(times->begin(), times->end());
    return times->empty() ? VxNoStreamTime : times->back();
}

TEST(CVxPassthroughVideoTimestampsTest, EachSegmentIsShownWholeAfterThePreviousOne)
{
    struct SCase {
        const char* name;
        std::vector<Segment> segments;
        // How much later than one frame after the previous segment's last frame each later
        // segment's first frame is shown.
        std::vector<std::int64_t> delays;
    };
    const SCase cases[] = {
        { "plain frames", { kPlainFrames, kPlainFrames }, { 0 } },
        { "B-frames", { kBFrames, kBFrames, kBFrames }, { 0, 0 } },
        { "ending on B-frames", { kBFramesLast, kBFramesLast }, { 0 } },
        // The last packet in decoding order is not the last frame shown.
        { "B-frames, then plain frames", { kBFrames, kPlainFrames }, { 0 } },
        { "ending on B-frames, then plain frames", { kBFramesLast, kPlainFrames }, { 0 } },
        // The B-frames need two frames more between their decoding and their showing than the
        // frames before them had, which the run was told of.
        { "plain frames, then B-frames", { kPlainFrames, kBFrames }, { 0 } },
        { "B-frames between plain frames", { kPlainFrames, kBFramesLast, kPlainFrames }, { 0, 0 } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CVxPassthroughVideoTimestamps stamps;
        std::int64_t decodingDelay = 0;
        for (const Segment& segment : c.segments)
            decodingDelay = std::max(decodingDelay, segment.front().pts - segment.front().dts);
        stamps.reset(decodingDelay);
        std::int64_t previousDts = VxNoStreamTime;
        std::int64_t previousLastShown = VxNoStreamTime;
        std::size_t packets = 0;
        for (std::size_t s = 0; s < c.segments.size(); ++s) {
            stamps.startSegment();
            std::vector<std::int64_t> shown;
            std::vector<std::int64_t> source;
            for (const SSourcePacket& packet : c.segments[s]) {
                const CVxPassthroughVideoTimestamps::SStamps out = stamps.next(packet.pts, packet.dts, kFrameDuration);
                EXPECT_GE(out.pts, out.dts);
                EXPECT_GT(out.dts, previousDts);
                previousDts = out.dts;
                shown.push_back(out.pts);
                source.push_back(packet.pts);
                ++packets;
            }
            sorted(&source);
            const std::int64_t lastShown = sorted(&shown);
            // The segment keeps its own spacing.
            for (std::size_t i = 0; i < shown.size(); ++i)
                EXPECT_EQ(shown[i] - shown[0], source[i] - source[0]) << "segment " << s << ", frame " << i;
            if (s == 0)
                EXPECT_EQ(shown[0], 0);
            else
                EXPECT_EQ(shown[0], previousLastShown + kFrameDuration + c.delays[s - 1]) << "segment " << s;
            previousLastShown = lastShown;
        }
        EXPECT_EQ(stamps.written(), std::int64_t(packets) * kFrameDuration);
    }
}

TEST(CVxPassthroughVideoTimestampsTest, ASegmentThatNeedsMoreThanTheRunWasToldOfIsShownLater)
{
    CVxPassthroughVideoTimestamps stamps;
    for (const SSourcePacket& packet : kPlainFrames)
        stamps.next(packet.pts, packet.dts, kFrameDuration);
    stamps.startSegment();
    // Shown in time, its dts could only repeat one already written.
    const CVxPassthroughVideoTimestamps::SStamps first = stamps.next(kBFrames[0].pts, kBFrames[0].dts, kFrameDuration);
    EXPECT_EQ(first.pts, 5 * kFrameDuration + 2 * kFrameDuration);
    EXPECT_EQ(first.dts, 5 * kFrameDuration);
}

TEST(CVxPassthroughVideoTimestampsTest, TheRunStartsAtZeroWithTheSourceDistanceBeforeIt)
{
    CVxPassthroughVideoTimestamps stamps;
    const CVxPassthroughVideoTimestamps::SStamps first = stamps.next(1080000, 1000000, kFrameDuration);
    EXPECT_EQ(first.pts, 0);
    EXPECT_EQ(first.dts, -80000);

    // A later segment's larger distance goes before the run's first packet.
    stamps.reset(120000);
    EXPECT_EQ(stamps.next(1080000, 1000000, kFrameDuration).dts, -120000);

    // A reset run starts over.
    stamps.reset();
    EXPECT_EQ(stamps.next(500000, 500000, kFrameDuration).pts, 0);
    EXPECT_EQ(stamps.written(), kFrameDuration);
}

} // namespace
