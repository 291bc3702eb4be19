#pragma once

#include "CVxAbstractAudioOutputDeviceInfo.h"
#include "CVxElapsedTimer.h"
#include "CVxLightUnknown.h"
#include "CVxPlaybackTimeMap.h"
#include "CVxThread.h"
#include "CVxWaitableEvent.h"
#include "IVxAudioOutputFactory.h"
#include "IVxAudioSamples.h"
#include "IVxStreamingAudioOutputOwner.h"
#include "SVxAudioResolution.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class CVxAudioBlockRetimer;

// The sound of playback. The owner hands it every mixed block (packed, in the device's format); it
// re-times the blocks through the playback's time map when there is one, cuts them into device
// periods, holds the first period back with silence until its time on the clock that it shares with
// the owner's video, writes the periods to the sound device and, when audio falls behind its clock,
// raises its lead and tells the owner. It tells the owner, too, each period's position and levels and
// the blocks that have played, and the end of a playback whose last block has played. Every pushed
// block earns exactly one credit back, played or dropped.
//
// Topics: the owner's calls (CVxStreamingAudioOutput.cpp), the thread that plays (_thread.cpp),
// periods and their timing (_period.cpp).
//
// Threads: the object belongs to its owner's thread, which starts it; its own thread plays. Any
// thread may push, start, stop and change the lead; stop must not come from the audio thread or the
// owner's hooks. The state lock guards the queue, the flags, the lead and the clock; the conversion
// lock the re-timing (taken first where both are held). The device, the period and spill buffers
// belong to the audio thread.
class CVxStreamingAudioOutput : public CVxThread {
public:
    // The system's default sound device.
    explicit CVxStreamingAudioOutput(IVxStreamingAudioOutputOwner* owner);
    // A given device: without a description it plays nothing and only returns credits; without a
    // factory it makes the system's on first need.
    CVxStreamingAudioOutput(IVxStreamingAudioOutputOwner* owner, CVxRefPtr<CVxAbstractAudioOutputDeviceInfo> device,
        CVxComPtr<IVxAudioOutputFactory> factory);
    // Shut down and waited for first.
    ~CVxStreamingAudioOutput() override;

    bool hasDevice() const { return bool(m_device); }
    // The device's format in the SDK's terms: what pushed blocks must hold.
    const SVxAudioResolution& deviceResolution() const { return m_deviceResolution; }

    // Begins a playback at that stream time when stopped. The clock is the owner's, just started; the
    // time map may be null.
    void startPlayback(
        std::int64_t startTime, std::int32_t sampleRate, const CVxElapsedTimer& clock, CVxPlaybackTimeMap* timeMap);
    // One block of mixed audio; a null block is ignored.
    void pushAudioSamples(IVxAudioSamples* samples, std::int64_t streamTime);
    // The lead of audio over relative stream time, in milliseconds; each re-aligns the next period.
    void setLead(std::int64_t milliseconds);
    void raiseLead(std::int64_t milliseconds);
    // Video is ready: audio may start, with at least that lead when it is positive.
    void enableSync(std::int64_t milliseconds);
    // No more blocks come in this playback: what is queued plays, the last period filled up with
    // silence, and once the device has played it the owner hears of the end.
    void endPlayback();
    // Returns once the thread has dropped the playback and every credit is back.
    void stopPlayback();
    // Makes the thread end.
    void shutDown();

protected:
    void run() override;

private:
    struct SQueuedBlock {
        CVxComPtr<IVxAudioSamples> samples;
        std::int64_t time;
        std::int32_t credits;
    };
    // Frames of one device period, or of what did not fit into one, with the time of the first, and
    // the blocks whose last frames are among them: played once the buffer has gone to the device.
    struct SFrameBuffer {
        std::vector<std::uint8_t> bytes;
        std::int64_t frames = 0;
        std::int64_t time = 0;
        std::vector<CVxComPtr<IVxAudioSamples>> endingBlocks;

        // Keeps the bytes for reuse.
        void empty();
    };
    enum class EPeriodResult { Written, Pending };

    bool fitsDevice(IVxAudioSamples& samples) const;
    // State lock held.
    void queueBlock(CVxComPtr<IVxAudioSamples> samples, std::int64_t time, std::int32_t credits);
    void changeLead(std::int64_t milliseconds, bool onlyUpwards);
    void returnCredits(std::int32_t credits);
    void dropQueue();
    void resetPlayback();

    // The audio thread.
    void runPlayback(std::unique_lock<std::mutex>& lock);
    bool prepareOutput(std::int32_t sampleRate);
    bool startOutput();
    void releaseOutput();
    std::int64_t periodFrames();
    void writePeriod(std::unique_lock<std::mutex>& lock);
    void finishPlayback(std::unique_lock<std::mutex>& lock);
    bool fillPeriod(std::int64_t frames, std::unique_lock<std::mutex>& lock);
    bool waitForPresentation(
        std::unique_lock<std::mutex>& lock, std::int64_t pts, std::int64_t lead, std::int64_t frames);
    std::int64_t writeSilence(std::int64_t frames, std::unique_lock<std::mutex>& lock);
    void reportPlayedPeriod(std::unique_lock<std::mutex>& lock);
    std::int64_t clockNow() const;
    std::int64_t framesToMicroseconds(std::int64_t frames) const;

    IVxStreamingAudioOutputOwner* const m_owner;
    const CVxRefPtr<CVxAbstractAudioOutputDeviceInfo> m_device;
    SVxAudioOutputFormat m_deviceFormat;
    SVxAudioResolution m_deviceResolution { 44100, 1, 1 };
    int m_bytesPerFrame = 0;

    // The audio thread's.
    CVxComPtr<IVxAudioOutputFactory> m_factory;
    CVxComPtr<IVxAudioOutput> m_output;
    SFrameBuffer m_period;
    SFrameBuffer m_spill;
    std::vector<std::uint8_t> m_silence;
    int m_openFailures = 0;
    const float m_volume = 1.0f;

    CVxWaitableEvent m_stopped { false, false };
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::int32_t m_sampleRate = 44100;
    CVxRefPtr<CVxPlaybackTimeMap> m_timeMap;
    CVxElapsedTimer m_clock;
    std::int64_t m_clockOffset = 0;
    std::int64_t m_lead = 0;
    std::int64_t m_startTime = 0;
    bool m_quit = false;
    bool m_isStopped = true;
    bool m_stopRequested = false;
    bool m_syncPending = true;
    bool m_inSyncWait = false;
    bool m_startNotified = false;
    bool m_syncEnabled = false;
    bool m_leadRaised = false;
    bool m_ending = false;
    std::deque<SQueuedBlock> m_queue;

    std::mutex m_conversionMutex;
    const std::unique_ptr<CVxAudioBlockRetimer> m_retimer;
};
