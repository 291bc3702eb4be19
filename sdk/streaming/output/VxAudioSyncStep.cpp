#include "VxAudioSyncStep_p.h"

SVxAudioSyncStep VxAudioSyncStep(const SVxAudioSyncState& state)
{
    if (state.syncEnabled && state.leadRaised)
        return { EVxAudioSyncAction::Recompute, 0 };
    if (state.syncEnabled && state.pts < state.clock + state.queued)
        return { EVxAudioSyncAction::PlayNow, 0 };
    // What the device holds ends `gap` milliseconds before the period is due: that much silence
    // makes the period start on time.
    const std::int64_t gap = state.pts - state.queued - state.clock;
    if (state.syncEnabled && gap <= state.period)
        return { EVxAudioSyncAction::AlignAndPlay, gap };
    if (state.queued < state.period)
        return { EVxAudioSyncAction::FillSilence, state.period };
    return { EVxAudioSyncAction::Wait, 0 };
}

std::int64_t VxAudioFramesForMilliseconds(std::int64_t milliseconds, std::int32_t sampleRate)
{
    return (sampleRate * milliseconds + 500) / 1000;
}

std::int64_t VxAudioMillisecondsForFrames(std::int64_t frames, std::int32_t sampleRate)
{
    if (frames <= 0 || sampleRate <= 0)
        return 0;
    return (frames * 1000 + sampleRate / 2) / sampleRate;
}
