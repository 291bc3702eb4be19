#pragma once

#include <cstdint>

class IVxAudioSamples;
class IVxVideoFrame;
struct SVxPresentedFrameInfo;

// What the output stage asks of the engine: presenting frames, giving credits back and reporting
// the playback's end and delays. Called from the output thread and the audio output's, and from
// the threads that queue or stop.
class IVxStreamingOutputOwner {
public:
    virtual ~IVxStreamingOutputOwner() = default;

    virtual void onVideoFramePresented(IVxVideoFrame* frame, std::int64_t streamTime, const SVxPresentedFrameInfo* info)
        = 0;
    virtual void releaseVideoCredit() = 0;
    virtual void releaseAudioCredit() = 0;
    // Every queued frame of the playback has been presented after its last one came; without
    // video, the last sound has played.
    virtual void onOutputEndOfStream() = 0;
    virtual void onVideoDelay(std::int64_t milliseconds, std::int64_t streamTime) = 0;
    virtual void onAudioDelay(std::int64_t milliseconds) = 0;
    // The stream time of the audio just handed to the device; it is the playback's position when
    // no video plays.
    virtual void onAudioPosition(std::int64_t streamTime, bool withoutVideo) = 0;
    // Peak levels in dB of that audio's left and right channels, and its stream time.
    virtual void onAudioLevels(float left, float right, std::int64_t streamTime) = 0;
    // A block of mixed audio that has played; a reference is taken to keep it.
    virtual void onAudioSamplesPlayed(IVxAudioSamples* samples) = 0;
    // Late frames go to the video source to catch up, instead of moving the clock.
    virtual bool reportsLateFrames() const = 0;
};
