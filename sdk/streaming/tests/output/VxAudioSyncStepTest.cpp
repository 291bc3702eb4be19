/*
 * Checks the decision that times each audio period by running a table of states through one step
 * function and comparing the action and the silence it returns. With sync enabled and no raised
 * lead, the rows turn on the gap pts - clock - queued: 300 - 270 - 40 = -10 plays now, 300 - 230 -
 * 40 = 30 aligns. A second test pins the rounding between frames and milliseconds.
 */
#include "VxAudioSyncStep_p.h"

#include <gtest/gtest.h>

namespace {

struct SSyncCase {
    const char* name;
    SVxAudioSyncState state;
    EVxAudioSyncAction action;
    // In milliseconds, and 0 for the actions that add no silence; compared in every row, so a
    // stray value fails even when the action is right.
    std::int64_t silence;
};

// pts, clock, queued, period, sync enabled, lead raised.
const SSyncCase kCases[] = {
    { "before video is ready the device is kept playing about one period of silence",
        { 300, 100, 20, 40, false, false }, EVxAudioSyncAction::FillSilence, 40 },
    { "with a period queued it waits", { 300, 100, 40, 40, false, false }, EVxAudioSyncAction::Wait, 0 },
    { "a period that would start late does not wait for video either", { 300, 290, 40, 40, false, false },
        EVxAudioSyncAction::Wait, 0 },
    { "a raised lead is worked into the period's time first", { 300, 100, 0, 40, true, true },
        EVxAudioSyncAction::Recompute, 0 },
    { "a period due before the queue runs out plays now", { 300, 270, 40, 40, true, false },
        EVxAudioSyncAction::PlayNow, 0 },
    // The queue ends 30 ms before the period is due: 30 ms of silence make it start on time.
    { "a period due within a period is aligned by the gap", { 300, 230, 40, 40, true, false },
        EVxAudioSyncAction::AlignAndPlay, 30 },
    { "a gap of exactly one period is aligned too", { 300, 220, 40, 40, true, false }, EVxAudioSyncAction::AlignAndPlay,
        40 },
    { "a gap of one period and more is filled first", { 300, 100, 20, 40, true, false },
        EVxAudioSyncAction::FillSilence, 40 },
    { "and waited through once filled", { 300, 100, 60, 40, true, false }, EVxAudioSyncAction::Wait, 0 },
};

} // namespace

TEST(VxAudioSyncStepTest, HoldsThePeriodBackUntilItStartsOnTime)
{
    for (const SSyncCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const SVxAudioSyncStep step = VxAudioSyncStep(c.state);
        EXPECT_EQ(step.action, c.action);
        EXPECT_EQ(step.silence, c.silence);
    }
}

TEST(VxAudioSyncStepTest, ConvertsBetweenFramesAndMillisecondsRounding)
{
    EXPECT_EQ(VxAudioFramesForMilliseconds(30, 44100), 1323);
    EXPECT_EQ(VxAudioFramesForMilliseconds(1, 22050), 22); // 22.05
    EXPECT_EQ(VxAudioMillisecondsForFrames(1764, 44100), 40);
    // Tells rounding from truncation, which would give 20.
    EXPECT_EQ(VxAudioMillisecondsForFrames(1000, 48000), 21); // 20.83
    EXPECT_EQ(VxAudioMillisecondsForFrames(0, 48000), 0);
    // A rate of zero must yield 0, not a division by zero.
    EXPECT_EQ(VxAudioMillisecondsForFrames(1000, 0), 0);
}
