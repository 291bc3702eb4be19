/*
 * Checks two calculations without running an engine: the source time a clip shows at a timeline
 * time, and the speed above which a clip counts as fast for its picture size. Both use clips from
 * clipOf, whose place on the timeline is fixed at two seconds, so the trim length alone sets their
 * speed.
 */
#include "CVxEngineClip.h"
#include "VxClipSourceTime_p.h"
#include "VxVideoSpeedThreshold_p.h"

#include <gtest/gtest.h>

namespace {

// Times are in microseconds, so "- 1" in the tables means the last microsecond before an end.
constexpr std::int64_t kMs = 1000;

// A clip shown over [1 s, 3 s) from source [trimIn, trimOut).
CVxEngineClip clipOf(
    std::int32_t mediaKind, std::int32_t wrapMode, std::int64_t trimIn, std::int64_t trimOut, bool reversed = false)
{
    CVxEngineClip clip;
    clip.mediaKind = mediaKind;
    clip.wrapMode = wrapMode;
    clip.sequenceIn = 1000 * kMs;
    clip.sequenceOut = 3000 * kMs;
    clip.trimIn = trimIn;
    clip.trimOut = trimOut;
    clip.reversed = reversed;
    // Must come after the ranges, from which the speed follows: a trim of 500 to 4500 ms over the
    // fixed 2000 ms is double speed.
    clip.deriveSpeed();
    return clip;
}

TEST(VxClipSourceTimeTest, TheTimeModeBoundsTheMappedTimeByTheSourceDuration)
{
    struct SCase {
        const char* name;
        CVxEngineClip clip;
        std::int64_t t;
        std::int64_t duration;
        std::int64_t expected;
    };
    const CVxEngineClip plain = clipOf(0, 0, 500 * kMs, 2500 * kMs);
    // Plain clips map t to (t - 1000 ms) * speed + trimIn. "inside" gives 1500 - 1000 + 500 = 1000
    // ms, and time 0 would give -500 ms, hence 0. At 2500 ms the mapped time is 2000 ms: a
    // duration of 1200 ms clamps it, and looping over 1500 ms leaves 500 ms. Reversed clips count
    // down from trimOut - 1. A held frame past the end stops 10 microseconds short of it for media
    // kind 0, but 1 for kind 3.
    const SCase cases[] = {
        { "inside", plain, 1500 * kMs, 4000 * kMs, 1000 * kMs },
        { "before the clip never negative", plain, 0, 4000 * kMs, 0 },
        { "clamped to the last microsecond", plain, 2500 * kMs, 1200 * kMs, 1200 * kMs - 1 },
        { "unknown duration bounds nothing", plain, 2500 * kMs, 0, 2000 * kMs },
        { "mode -1 clamps like 0", clipOf(0, -1, 500 * kMs, 2500 * kMs), 2500 * kMs, 1200 * kMs, 1200 * kMs - 1 },
        { "hold first frame", clipOf(0, 1, 500 * kMs, 2500 * kMs), 2500 * kMs, 4000 * kMs, 500 * kMs },
        { "held frame before a short end", clipOf(0, 1, 500 * kMs, 2500 * kMs), 2500 * kMs, 400 * kMs, 400 * kMs - 10 },
        { "nested held frame clamps", clipOf(3, 1, 500 * kMs, 2500 * kMs), 2500 * kMs, 400 * kMs, 400 * kMs - 1 },
        { "loop", clipOf(0, 2, 500 * kMs, 2500 * kMs), 2500 * kMs, 1500 * kMs, 500 * kMs },
        { "loop without duration", clipOf(0, 2, 500 * kMs, 2500 * kMs), 2500 * kMs, 0, 2000 * kMs },
        { "unclamped", clipOf(0, 3, 500 * kMs, 2500 * kMs), 2500 * kMs, 1200 * kMs, 2000 * kMs },
        { "double speed", clipOf(0, 0, 500 * kMs, 4500 * kMs), 2000 * kMs, 8000 * kMs, 2500 * kMs },
        { "reversed", clipOf(0, 0, 500 * kMs, 2500 * kMs, true), 1000 * kMs, 4000 * kMs, 2500 * kMs - 1 },
        { "reversed at its end", clipOf(0, 0, 500 * kMs, 2500 * kMs, true), 3000 * kMs - 1, 4000 * kMs, 500 * kMs },
        { "still image", clipOf(1, -1, 0, 2000 * kMs), 2500 * kMs, 4000 * kMs, 0 },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(VxClipSourceTime(c.clip, c.t, c.duration), c.expected) << c.name;
}

TEST(VxVideoSpeedThresholdTest, LargerPicturesAreFastAtLowerSpeeds)
{
    EXPECT_DOUBLE_EQ(VxVideoSpeedThreshold(1280, 720), 4.0);
    EXPECT_DOUBLE_EQ(VxVideoSpeedThreshold(1920, 1080), 4.0);
    // Above 1920 x 1080 the limit falls as the pixel count grows: twice the pixels give 4 / 2, and
    // 3840 x 2160 has four times as many, giving 1. Smaller pictures stay at 4.
    EXPECT_DOUBLE_EQ(VxVideoSpeedThreshold(1920 * 2, 1080), 2.0);
    EXPECT_DOUBLE_EQ(VxVideoSpeedThreshold(1920 * 3, 1080), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(VxVideoSpeedThreshold(3840, 2160), 1.0);

    const std::int64_t length = 2000 * kMs;
    const auto atSpeed = [&](double speed) { return clipOf(0, 0, 0, std::int64_t(double(length) * speed)); };
    EXPECT_TRUE(VxIsFastPlayback(atSpeed(5.0), 1920, 1080));
    // Exactly at the limit is not yet fast.
    EXPECT_FALSE(VxIsFastPlayback(atSpeed(4.0), 1920, 1080));
    EXPECT_TRUE(VxIsFastPlayback(atSpeed(1.5), 3840, 2160));
    EXPECT_FALSE(VxIsFastPlayback(atSpeed(1.0), 3840, 2160));
    EXPECT_FALSE(VxIsFastPlayback(atSpeed(0.5), 3840, 2160));
    // Normal speed on a small picture is far below the limit, so the result here rests on
    // curveSpeed alone.
    CVxEngineClip curved = atSpeed(1.0);
    curved.curveSpeed = 1;
    EXPECT_TRUE(VxIsFastPlayback(curved, 320, 240));
}

} // namespace
