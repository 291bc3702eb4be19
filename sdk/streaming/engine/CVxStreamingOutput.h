#pragma once

#include "CVxElapsedTimer.h"
#include "CVxEngineTimeline.h"
#include "CVxPlaybackTimeMap.h"
#include "CVxStreamingAudioOutput.h"
#include "CVxWaitableEvent.h"
#include "IVxEngineOutput.h"
#include "IVxStreamingAudioOutputOwner.h"
#include "IVxStreamingOutputOwner.h"
#include "IVxVideoFrame.h"
#include "SVxPresentedFrameInfo.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

// The output stage of playback: it presents each rendered frame when the frame's stream time comes
// on the clock it shares with the audio output (which it owns), and gives the frame's video credit
// back whether the frame was shown or not. A frame with stream time t is due when the clock reads
// offset + (t' - start') milliseconds, t' and start' being t and the start time through the
// playback's time map. Frames wait until the sound has started; a late first frame moves the clock,
// later ones are shown late or, far too late, move it too. A playback without video is its sound
// alone: it plays at once, gives the position and ends the playback once it has played.
//
// Topics: the engine's and the audio output's calls (CVxStreamingOutput.cpp), the pacing loop
// (_pacing.cpp).
//
// Threads: the object belongs to the engine's GUI thread; its own thread ("Output Thread") runs the
// pacing loop, which holds the lock except while it waits or calls out. Every member but run may be
// called from any thread: the engine's calls (start and stop from the GUI thread or "Stopper"), the
// video processor's frames, the audio source's samples, the video source's clock queries and the
// audio output's hooks.
class CVxStreamingOutput final : public IVxEngineOutput, private IVxStreamingAudioOutputOwner {
public:
    // Over the system's default sound device.
    explicit CVxStreamingOutput(std::unique_ptr<IVxStreamingOutputOwner> owner);
    CVxStreamingOutput(std::unique_ptr<IVxStreamingOutputOwner> owner,
        CVxRefPtr<CVxAbstractAudioOutputDeviceInfo> audioDevice, CVxComPtr<IVxAudioOutputFactory> audioFactory);
    // Shut down and waited for first, with the audio output.
    ~CVxStreamingOutput() override;

    void startPlayback(CVxEngineTimeline* timeline, std::int64_t start, CVxPlaybackTimeMap* timeMap,
        std::int32_t outputMode, bool withAudio, bool withVideo) override;
    void stopPlayback() override;
    void queueVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime, const SVxPresentedFrameInfo* info) override;
    void queueAudioSamples(IVxAudioSamples* samples, std::int64_t streamTime) override;
    void endVideo() override;
    void endAudio() override;
    void shutDown() override;
    bool isFrameAhead(std::int64_t streamTime) override;
    std::int64_t currentStreamTime() override;

protected:
    void run() override;

private:
    struct SQueuedFrame {
        CVxComPtr<IVxVideoFrame> frame;
        std::int64_t time;
        std::optional<SVxPresentedFrameInfo> info;
    };
    struct SPacing {
        bool consumed;
        bool show;
    };

    // The audio output's hooks.
    void onAudioStarted() override;
    void raiseClockOffset(std::int64_t milliseconds) override;
    void reportAudioDelay(std::int64_t milliseconds) override;
    void reportAudioPosition(std::int64_t streamTime) override;
    void reportAudioLevels(float left, float right, std::int64_t streamTime) override;
    void reportAudioSamplesPlayed(IVxAudioSamples* samples) override;
    void requestAudioSamples() override;
    void onAudioEnded() override;

    // The pacing loop; lock held on entry and return, released around calls out.
    SPacing paceFrame(std::unique_lock<std::mutex>& lock);
    SPacing paceLateFrame(std::unique_lock<std::mutex>& lock, std::int64_t lateness, bool first);
    void tellAudioVideoIsReady(std::unique_lock<std::mutex>& lock, std::int64_t minimumLead);
    // True when the time passed without the loop being woken.
    bool sleepFor(std::unique_lock<std::mutex>& lock, std::int64_t milliseconds);
    void present(const SQueuedFrame& frame, std::unique_lock<std::mutex>& lock);
    void finishStop();
    void releaseFrames();

    // Lock held.
    std::int64_t dueOffset(std::int64_t streamTime) const;

    const std::unique_ptr<IVxStreamingOutputOwner> m_owner;

    CVxWaitableEvent m_stopDone { false, false };
    std::mutex m_mutex;
    std::condition_variable m_cond;
    CVxElapsedTimer m_clock;
    bool m_quit = false;
    bool m_stopped = true;
    bool m_stopRequested = false;
    bool m_inTimedWait = false;
    bool m_endOfStream = false;
    bool m_clockStarted = false;
    bool m_audioStarted = false;
    // Also read without the lock by the sound's position reports, which come often.
    std::atomic<bool> m_withVideo { true };
    std::int32_t m_mode = 0;
    std::int64_t m_offset = 0;
    CVxRefPtr<CVxEngineTimeline> m_timeline;
    std::int64_t m_startTime = 0;
    CVxRefPtr<CVxPlaybackTimeMap> m_timeMap;
    std::deque<SQueuedFrame> m_queue;
    // The loop's: the frame being decided.
    std::optional<SQueuedFrame> m_held;

    const std::unique_ptr<CVxStreamingAudioOutput> m_audioOutput;
};
