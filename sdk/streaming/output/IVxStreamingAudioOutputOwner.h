#pragma once

#include <cstdint>

class IVxAudioSamples;

// What the streaming audio output tells the stage that owns it (the engine's output stage, which
// paces video against the same clock). Called on the audio output's thread, never with its locks
// held; requestAudioSamples also on the threads that push or stop.
class IVxStreamingAudioOutputOwner {
public:
    virtual ~IVxStreamingAudioOutputOwner() = default;

    // The first period is about to play, or the device failed to open twice: video may go on.
    virtual void onAudioStarted() = 0;
    // Audio fell behind and now leads by this many milliseconds; video should follow.
    virtual void raiseClockOffset(std::int64_t milliseconds) = 0;
    // How far audio fell behind its clock.
    virtual void reportAudioDelay(std::int64_t milliseconds) = 0;
    // The stream time of the period just handed to the device.
    virtual void reportAudioPosition(std::int64_t streamTime) = 0;
    // The peak levels in dB of that period's left and right channels, and its stream time.
    virtual void reportAudioLevels(float left, float right, std::int64_t streamTime) = 0;
    // A block whose last frames that period carried; the owner takes a reference to keep it.
    virtual void reportAudioSamplesPlayed(IVxAudioSamples* samples) = 0;
    // Returns one audio credit: a pushed block has been consumed or dropped.
    virtual void requestAudioSamples() = 0;
    // The playback's end was announced and everything before it has sounded, or cannot.
    virtual void onAudioEnded() = 0;
};
