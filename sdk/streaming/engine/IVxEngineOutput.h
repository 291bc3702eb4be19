#pragma once

#include "CVxThread.h"

#include <cstdint>

class CVxEngineTimeline;
class CVxPlaybackTimeMap;
class IVxAudioSamples;
class IVxVideoFrame;
struct SVxPresentedFrameInfo;

// What the engine asks of its output stage: the thread that paces rendered playback frames by the
// clock it shares with the audio output. The engine names it, starts it at the highest priority
// and, at the end, shuts it down and waits for it.
//
// Threads: startPlayback, stopPlayback and shutDown come from the GUI thread (stopPlayback also from
// "Stopper"); the queue calls come from the video processor's and the audio source's threads; the
// clock queries from the video source's.
class IVxEngineOutput : public CVxThread {
public:
    // outputMode bit 1: playback flag 0x4000, bit 0: playback flag 0x10. A playback without audio
    // paces its frames by the clock alone instead of waiting for the sound to start; one without
    // video plays its sound at once, takes its position from it and ends when its sound has played.
    virtual void startPlayback(CVxEngineTimeline* timeline, std::int64_t start, CVxPlaybackTimeMap* timeMap,
        std::int32_t outputMode, bool withAudio, bool withVideo)
        = 0;
    // Returns once playback has stopped.
    virtual void stopPlayback() = 0;
    // Takes what it needs of the frame; returns the video credit once the frame is presented.
    virtual void queueVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime, const SVxPresentedFrameInfo* info) = 0;
    // Returns the audio credit once the samples have played.
    virtual void queueAudioSamples(IVxAudioSamples* samples, std::int64_t streamTime) = 0;
    // For the video source, which skips work that would come too late. Whether a frame of that
    // stream time would still be early: true while stopped.
    virtual bool isFrameAhead(std::int64_t streamTime) = 0;
    // The stream time the clock has reached; INT64_MIN while stopped or before the first frame is due.
    virtual std::int64_t currentStreamTime() = 0;
    // No more video comes in this playback.
    virtual void endVideo() = 0;
    // No more sound comes in this playback.
    virtual void endAudio() = 0;
    // Stops the audio output and tells the output loop to quit.
    virtual void shutDown() = 0;
};
