#pragma once

#include <cstdint>

// One step of holding a period back until its presentation time: what the audio output does next,
// given where the clock stands and how much the device still has to play. Milliseconds throughout.
struct SVxAudioSyncState {
    std::int64_t pts = 0; // when the period should start sounding
    std::int64_t clock = 0;
    std::int64_t queued = 0; // what the device holds and has not played
    std::int64_t period = 0;
    bool syncEnabled = false; // video is ready
    bool leadRaised = false;
};

enum class EVxAudioSyncAction {
    Recompute, // the lead changed: work out the period's time again
    PlayNow,
    AlignAndPlay, // write `silence` milliseconds so that the period starts on time, then play
    FillSilence, // keep the device playing: write `silence` milliseconds, then look again
    Wait, // look again in a moment
};

struct SVxAudioSyncStep {
    EVxAudioSyncAction action = EVxAudioSyncAction::Wait;
    std::int64_t silence = 0;
};

SVxAudioSyncStep VxAudioSyncStep(const SVxAudioSyncState& state);

// Frames that last that many milliseconds at the rate, rounded.
std::int64_t VxAudioFramesForMilliseconds(std::int64_t milliseconds, std::int32_t sampleRate);
// Milliseconds that so many frames last at the rate, rounded; 0 when either is not positive.
std::int64_t VxAudioMillisecondsForFrames(std::int64_t frames, std::int32_t sampleRate);
