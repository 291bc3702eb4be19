/*
 * Checks how a clip's speed ties its trim window in the file to its length on the timeline. That
 * length is the trimmed length divided by the speed, so a speed change moves the out point and the
 * clips behind it, while trims and position lookups convert through the same factor. The tests
 * also cover the limits of the time range and the tempo effect that exists only while the pitch is
 * kept.
 */
#include "ProjClipFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ProjClipSpeedTest = ProjClipFixture;

TEST_F(ProjClipSpeedTest, SpeedIsClampedAndTheTrackFollowsTheLength)
{
    struct SCase {
        double requested;
        double stored;
        std::int64_t outPoint;
    };
    // The speed is held between 0.01 and 100, so a request of 0 cannot cause a division by zero.
    // The length is truncated: 10000000 / 3 gives 3333333.
    const SCase cases[] = {
        { 2.0, 2.0, 5000000 },
        { 0.0, 0.01, 1000000000 },
        { 1000.0, 100.0, 100000 },
        { 3.0, 3.0, 3333333 },
    };
    for (const SCase& c : cases) {
        // Clips from earlier cases stay on the track, so the length is measured as a difference
        // and the follower is compared with this clip's out point, not with fixed times.
        CVxProjClip* clip = addStill(0, 10000000);
        CVxProjClip* after = addStill(0, 1000000);
        clip->changeSpeed(c.requested, false);
        EXPECT_DOUBLE_EQ(clip->getSpeed(), c.stored);
        EXPECT_EQ(clip->getOutPoint() - clip->getInPoint(), c.outPoint) << c.requested;
        EXPECT_EQ(after->getInPoint(), clip->getOutPoint());
        EXPECT_EQ(videoTrack->getDuration(), after->getOutPoint());
    }
}

TEST_F(ProjClipSpeedTest, AStillAsLongAsTimeSlowedDownEndsAtTheLastTime)
{
    const std::int64_t last = std::numeric_limits<std::int64_t>::max();
    CVxProjClip* clip = addStill(0, last);
    // Half speed would double a length that already fills 64 bits, so the out point has to
    // saturate instead of wrapping to a negative time.
    clip->changeSpeed(0.5, false);
    EXPECT_EQ(clip->getOutPoint(), last);
    EXPECT_EQ(videoTrack->getDuration(), last);
    // Nor can a clip be placed to end after it.
    CVxRefPtr<CVxProjClip> late;
    EXPECT_EQ(videoTrack->addClip(still(), 1000000, 0, last, &late), -1);
    EXPECT_FALSE(late);
}

TEST_F(ProjClipSpeedTest, UnchangedSpeedDoesNotStopTheEngine)
{
    CVxProjClip* clip = addStill(0, 10000000);
    clip->changeSpeed(2.0, false);
    const auto stops = context.released.size();
    clip->changeSpeed(2.0, false);
    EXPECT_EQ(context.released.size(), stops);
    // The speed is the same but the pitch setting differs, and that alone counts as a change and
    // stops the engine once.
    clip->changeSpeed(2.0, true);
    EXPECT_EQ(context.released.size(), stops + 1);
    // NaN passes no ordinary range comparison, so it has to be ignored outright: speed and length
    // stay as they were.
    clip->changeSpeed(std::nan(""), true);
    EXPECT_DOUBLE_EQ(clip->getSpeed(), 2.0);
    EXPECT_EQ(clip->getOutPoint() - clip->getInPoint(), 5000000);
}

TEST_F(ProjClipSpeedTest, FileTimeOfTimelineTimeAtConstantSpeed)
{
    CVxProjClip* clip = addStill(1000000, 11000000);
    clip->changeSpeed(2.0, false);
    const std::int64_t in = clip->getInPoint();
    struct SCase {
        std::int64_t position;
        std::int64_t file;
    };
    // The file position is the trim in point plus twice the distance from the clip's start:
    // 1000000 + 2 * 2499999 = 5999998. Positions before or after the clip are held at the trim
    // points.
    const SCase cases[] = {
        { in - 1, 1000000 },
        { in, 1000000 },
        { in + 1000000, 3000000 },
        { in + 2499999, 5999998 },
        { clip->getOutPoint(), 11000000 },
        { clip->getOutPoint() + 5, 11000000 },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(clip->getClipPosByTimelinePos(c.position), c.file) << c.position;

    clip->changeSpeed(1.0, false);
    EXPECT_EQ(clip->getClipPosByTimelinePos(clip->getInPoint() + 7), 1000007);
}

TEST_F(ProjClipSpeedTest, TuningFollowsSpeedOnlyWhenPitchIsKept)
{
    CVxProjClip* clip = addStill(0, 10000000);
    EXPECT_FALSE(clip->audioTuning());

    clip->changeSpeed(2.0, true);
    CVxRefPtr<CVxAppFxInstance> tuning = clip->audioTuning();
    ASSERT_TRUE(tuning);
    // The tempo change is a percentage, (speed - 1) * 100, so speed 2.0 gives 100 and 0.5 gives
    // -50. The same instance is updated while the pitch is kept and dropped once it is not.
    EXPECT_DOUBLE_EQ(tuning->getFloatParam("Tempo Delta"), 100.0);
    EXPECT_FALSE(tuning->hasKeyframes("Rate Delta"));

    clip->changeSpeed(0.5, true);
    EXPECT_EQ(clip->audioTuning().get(), tuning.get());
    EXPECT_DOUBLE_EQ(tuning->getFloatParam("Tempo Delta"), -50.0);

    clip->changeSpeed(0.5, false);
    EXPECT_FALSE(clip->audioTuning());
}

TEST_F(ProjClipSpeedTest, TrimsConvertThroughTheSpeed)
{
    CVxProjClip* clip = addStill(0, 10000000);
    CVxProjClip* after = addStill(0, 1000000);
    clip->changeSpeed(2.0, false);

    // Trim points are file times, so 8000000 at speed 2 ends the clip at 4000000 on the timeline.
    // The true argument makes the following clip move along.
    EXPECT_EQ(clip->changeTrimOutPoint(8000000, true), 8000000);
    EXPECT_EQ(clip->getOutPoint(), 4000000);
    EXPECT_EQ(after->getInPoint(), 4000000);

    // With false nothing else moves: the clip's start goes to 1000000, its end stays, and a gap
    // opens where a lookup finds no clip.
    EXPECT_EQ(clip->changeTrimInPoint(2000000, false), 2000000);
    EXPECT_EQ(clip->getInPoint(), 1000000);
    EXPECT_EQ(clip->getOutPoint(), 4000000);
    EXPECT_EQ(videoTrack->getClipByTimelinePosition(500000), nullptr);
    EXPECT_EQ(videoTrack->getClipByTimelinePosition(1000000), clip);

    // The window 2000000 to 8000000 can only move back by 2000000 before it reaches the start of
    // the file. The shift is cut to that, and the window keeps its length of 6000000.
    EXPECT_TRUE(clip->moveTrimPoint(-3000000));
    EXPECT_EQ(clip->getTrimIn(), 0);
    EXPECT_EQ(clip->getTrimOut(), 6000000);
}

} // namespace
