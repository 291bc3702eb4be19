/*
 * Checks how an engine clip converts sequence time to source time and back. The helper fills in a
 * clip's ranges and lets deriveSpeed choose the mapping from them and from the callback's
 * attributes: constant speed, linear ramp, model-driven curve or freeze frame. Only constant speed
 * can be inverted; the others answer -1 for the way back.
 */
#include "CVxEngineClip.h"
#include "EngineTimelineFakes.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kSec = 1000000;

// s0 and s1 bound the clip on the sequence, t0 and t1 in the source. Without a callback the speed
// is simply (t1 - t0) / (s1 - s0).
CVxEngineClip mappedClip(std::int64_t s0, std::int64_t s1, std::int64_t t0, std::int64_t t1, bool reversed,
    SVxClipCallback* callback = nullptr, std::int32_t mediaKind = 0)
{
    CVxEngineClip clip;
    clip.sequenceIn = s0;
    clip.sequenceOut = s1;
    clip.trimIn = t0;
    clip.trimOut = t1;
    clip.reversed = reversed;
    clip.clipCallback = callback;
    clip.mediaKind = mediaKind;
    // Has to come last, because it works from the ranges and the callback set above.
    clip.deriveSpeed();
    return clip;
}

TEST(EngineClipMappingTest, ConstantSpeedAndReversalMapBothWays)
{
    // t is mapped to source, and source is then mapped to back. The two need not meet again: at a
    // third of normal speed 2 becomes 1, and 1 becomes 3.
    struct SCase {
        std::int64_t s0, s1, t0, t1;
        bool reversed;
        std::int64_t t;
        std::int64_t source;
        std::int64_t back;
    };
    // Reversed clips count down from the last source tick, trimOut - 1. At speed 2, t = 10 s - 1
    // gives an offset of 20 s - 2, and 20 s - (20 s - 2) - 1 = 1.
    const SCase cases[] = {
        // Twice as fast: 5 s in, 10 s of source.
        { 0, 10 * kSec, 0, 20 * kSec, false, 5 * kSec, 10 * kSec, 5 * kSec },
        { 0, 10 * kSec, 0, 20 * kSec, true, 0, 20 * kSec - 1, 0 },
        { 0, 10 * kSec, 0, 20 * kSec, true, 10 * kSec - 1, 1, 10 * kSec - 1 },
        // Speed 1 is exact and offset by the trim.
        { 2 * kSec, 4 * kSec, 7 * kSec, 9 * kSec, false, 3 * kSec + 1, 8 * kSec + 1, 3 * kSec + 1 },
        { 2 * kSec, 4 * kSec, 7 * kSec, 9 * kSec, true, 2 * kSec, 9 * kSec - 1, 2 * kSec },
        // Outside the clip the map extrapolates.
        { 2 * kSec, 4 * kSec, 7 * kSec, 9 * kSec, false, kSec, 6 * kSec, kSec },
        // Third speed: floor(x + 0.5) rounding, 1 µs -> 0.333 -> 0, 2 µs -> 0.667 -> 1.
        { 0, 3, 0, 1, false, 1, 0, 0 },
        { 0, 3, 0, 1, false, 2, 1, 3 },
        // Half speed: 3 µs -> 1.5 rounds up.
        { 0, 10, 100, 105, false, 3, 102, 4 },
    };
    for (const SCase& c : cases) {
        const CVxEngineClip clip = mappedClip(c.s0, c.s1, c.t0, c.t1, c.reversed);
        EXPECT_EQ(clip.timelineToSourceTime(c.t), c.source) << c.t;
        EXPECT_EQ(clip.sourceToTimelineTime(c.source), c.back) << c.source;
    }
    // Equal lengths mean speed 1, even though the trim starts at 5 and not at 0.
    const CVxEngineClip same = mappedClip(0, 10, 5, 15, false);
    EXPECT_FALSE(same.hasSpeed);
    EXPECT_EQ(same.speed, 1.0);
    EXPECT_TRUE(mappedClip(0, 10, 0, 20, false).hasSpeed);
}

// Under a ramp the source position is the integral of the speed since the clip's start, startSpeed
// * x + slope * x² / 2. Outside the clip it goes on at the nearer end's speed.
TEST(EngineClipMappingTest, RampIntegratesTheSpeedAndContinuesPastTheEnds)
{
    CFakeClipCallback model;
    model.attributes["clip-start-speed"] = CVxVariant(0.5);
    model.attributes["clip-end-speed"] = CVxVariant(2.0);
    // The ranges alone would give a constant speed of 2; the ramp overrides that and uses only
    // 12.5 s of the 20 s trim. Starting at 1 s shows that x is measured from the clip's start.
    const CVxEngineClip clip = mappedClip(kSec, 11 * kSec, 0, 20 * kSec, false, &model);
    EXPECT_TRUE(clip.ramped);
    EXPECT_DOUBLE_EQ(clip.startSpeed, 0.5);
    EXPECT_DOUBLE_EQ(clip.speedSlope, 1.5 / double(10 * kSec));
    const struct {
        std::int64_t t;
        std::int64_t source;
    } cases[] = {
        { kSec, 0 },
        // Over 10 s the speed rises from 0.5 to 2: 12.5 s of source.
        { 11 * kSec, 12500000 },
        // Half way: 5 s at 0.5 plus the ramp's triangle 0.75 * 5 / 2.
        { 6 * kSec, 4375000 },
        // Past the end at 2.0, before the start at 0.5.
        { 12 * kSec, 14500000 },
        { 0, -500000 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(clip.timelineToSourceTime(c.t), c.source) << c.t;
    EXPECT_EQ(clip.sourceToTimelineTime(0), -1);

    // Reversal mirrors the integrated offset in the same way as at constant speed: 20 s - 12.5 s -
    // 1 = 7499999.
    const CVxEngineClip reversed = mappedClip(kSec, 11 * kSec, 0, 20 * kSec, true, &model);
    EXPECT_EQ(reversed.timelineToSourceTime(11 * kSec), 20 * kSec - 12500000 - 1);
}

// A ramp needs both end speeds and a real difference between them; 1.0 and 1.0005 count as equal.
// The clip then runs at 2, taken from its ranges of 20 over 10, not at the attribute's value.
TEST(EngineClipMappingTest, NearlyEqualRampSpeedsOrOneMissingKeepConstantSpeed)
{
    const struct {
        const char* name;
        std::map<std::string, CVxVariant> attributes;
    } cases[] = {
        { "within tolerance", { { "clip-start-speed", CVxVariant(1.0) }, { "clip-end-speed", CVxVariant(1.0005) } } },
        { "end missing", { { "clip-start-speed", CVxVariant(0.5) } } },
        { "curve off", { { "enable-curves-variable-speed", CVxVariant(false) } } },
    };
    for (const auto& c : cases) {
        CFakeClipCallback model;
        model.attributes = c.attributes;
        const CVxEngineClip clip = mappedClip(0, 10, 0, 20, false, &model);
        EXPECT_FALSE(clip.ramped) << c.name;
        EXPECT_FALSE(clip.curveSpeed) << c.name;
        EXPECT_EQ(clip.timelineToSourceTime(3), 6) << c.name;
        EXPECT_EQ(clip.sourceToTimelineTime(6), 3) << c.name;
    }
}

TEST(EngineClipMappingTest, SpeedCurveAsksTheModelAndHasNoInverse)
{
    CFakeClipCallback model;
    model.attributes["enable-curves-variable-speed"] = CVxVariant(true);
    // A ramp would be ignored under a curve.
    model.attributes["clip-start-speed"] = CVxVariant(0.5);
    model.attributes["clip-end-speed"] = CVxVariant(2.0);
    model.curveOffset = 1234;
    // The clip is reversed on purpose: the result below is 5 + 1234 with no mirroring, so the
    // model's answer is used as it is.
    const CVxEngineClip clip = mappedClip(0, 10 * kSec, 0, 10 * kSec, true, &model);
    EXPECT_TRUE(clip.curveSpeed);
    // hasSpeed is set although speed stays 1.0, so a speed of 1.0 alone does not prove a plain
    // mapping.
    EXPECT_TRUE(clip.hasSpeed);
    EXPECT_FALSE(clip.ramped);
    EXPECT_EQ(clip.speed, 1.0);
    EXPECT_EQ(clip.timelineToSourceTime(5), 1239);
    // One mapping makes one call, so deriving the speed did not ask the model for a position.
    EXPECT_EQ(model.curveCalls, 1);
    EXPECT_EQ(clip.sourceToTimelineTime(1239), -1);
}

// A freeze frame comes before the curve and reversal: each time, even 20 s on a 10 s clip, gives
// the same source position, with 2500000.5 rounded up to 2500001.
TEST(EngineClipMappingTest, FreezeFrameHoldsOnlyVideoFiles)
{
    CFakeClipCallback model;
    model.attributes["enable-video-freeze-frame"] = CVxVariant(true);
    model.attributes["video-freeze-frame-pos"] = CVxVariant(2500000.5);
    model.attributes["enable-curves-variable-speed"] = CVxVariant(true);
    const CVxEngineClip video = mappedClip(0, 10 * kSec, kSec, 11 * kSec, true, &model);
    EXPECT_TRUE(video.isFreezeFrameEnabled());
    for (const std::int64_t t : { std::int64_t(0), 5 * kSec, 20 * kSec })
        EXPECT_EQ(video.timelineToSourceTime(t), 2500001);
    EXPECT_EQ(video.sourceToTimelineTime(2500001), -1);
    EXPECT_EQ(model.curveCalls, 0);

    for (const std::int32_t kind : { 1, 2, 3 }) {
        // The curve has to go, or it would decide the mapping once the freeze frame is ignored.
        // Erasing it again in later rounds does nothing.
        model.attributes.erase("enable-curves-variable-speed");
        const CVxEngineClip other = mappedClip(0, 10, 0, 10, false, &model, kind);
        EXPECT_FALSE(other.isFreezeFrameEnabled()) << kind;
        EXPECT_EQ(other.timelineToSourceTime(4), 4) << kind;
    }
    EXPECT_FALSE(mappedClip(0, 10, 0, 10, false).isFreezeFrameEnabled());
}

} // namespace
