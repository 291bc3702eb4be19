#pragma once

// The shared parts of the capture device tests: a callback that records what a device hands it,
// and a thread with an event loop and a GPU context, on which devices are made and run as the
// video source would.

#include "CVxThread.h"
#include "CVxVideoEffectContext.h"
#include "CVxWatchedRecord.h"
#include "IVxVideoCaptureDeviceCallback.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "LoggerTest.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SCapturedFrame {
    std::int64_t time = 0;
    int width = 0;
    int height = 0;
    int rotation = 0;
    int pixelFormat = -1;
    // The host picture attached under IID_VxCaptureSourceFrame, if any.
    CVxComPtr<IVxVideoFrame> attached;
    // Kept only while the callback's keepFrames allows.
    CVxComPtr<IVxVideoFrame> frame;
};

struct SCapturedSound {
    std::int64_t time = 0;
    int count = 0;
    int sampleRate = 0;
    int channelCount = 0;
    int sampleFormat = -1;
    // The first channel's samples.
    std::vector<std::int16_t> samples;
};

struct SCaptureRecord {
    std::vector<SCapturedFrame> frames;
    std::vector<SCapturedSound> sounds;
    std::vector<SCapturedFrame> grabbed;
    std::vector<std::pair<VxResult, std::int32_t>> captureErrors;
    std::vector<std::pair<VxResult, std::int32_t>> recordingErrors;
    std::vector<std::pair<std::int32_t, std::int32_t>> notices;
    int videoCreditsReturned = 0;
    int audioCreditsReturned = 0;
};

// Records every call; grants credits while told to. Any thread.
class CRecordingCaptureCallback : public IVxVideoCaptureDeviceCallback {
public:
    CVxWatchedRecord<SCaptureRecord> record;
    std::atomic<bool> grantVideo { true };
    std::atomic<bool> grantAudio { true };
    // How many more delivered frames to keep a reference of (GPU frames are released on their
    // thread, so a test that keeps some clears them there).
    std::atomic<int> keepFrames { 0 };
    // Runs inside frameGrabbed before it records, on the grabber's thread.
    std::function<void(std::int64_t time)> whileGrabbing;

    void videoFrameArrived(IVxVideoFrame* frame, std::int32_t flag) override;
    void audioSamplesArrived(IVxAudioSamples* samples, std::int32_t flag) override;
    void captureError(VxResult code, std::int32_t deviceIndex) override;
    void recordingError(VxResult code, std::int32_t value) override;
    void notify(std::int32_t value, std::int32_t detail) override;
    void recordingDuration(std::int32_t, std::int64_t, std::int64_t) override { }
    bool acquireVideoCredit() override { return grantVideo.load(); }
    void releaseVideoCredit() override;
    bool acquireAudioCredit() override { return grantAudio.load(); }
    void releaseAudioCredit() override;
    void frameGrabbed(IVxVideoFrame* frame, std::int64_t time) override;

    bool waitForFrames(std::size_t count);
    bool waitForSounds(std::size_t count);
    bool waitForGrabbed(std::size_t count);
};

SCapturedFrame DescribeCapturedFrame(IVxVideoFrame* frame);

// A GPU frame read back as RGBA in its stored orientation, rows from the top; on the thread of the
// manager's context.
CVxComPtr<IVxVideoFrame> DownloadRgba(IVxVideoFrame* gpuFrame, IVxVideoEffectResourceManager* manager);
// Red, green, blue and alpha of an RGBA host frame's pixel.
std::array<int, 4> RgbaAt(IVxVideoFrame* rgba, int x, int y);
// The mean luma of a host frame's first plane over a rectangle.
double MeanLuma(IVxVideoFrame* host, int x, int y, int width, int height);

// A thread with an event loop whose GPU context is set up on it from construction to destruction.
class CCaptureThread {
public:
    CCaptureThread();
    ~CCaptureThread();

    bool ready() const { return m_ready; }
    // Runs the work on the thread and waits for it; false when it did not finish in time.
    bool run(std::function<void()> work);
    // Queues the work without waiting for it.
    void post(std::function<void()> work);
    CVxVideoEffectContext& gpu() { return m_gpu; }

private:
    class CRunner;

    CVxThread m_thread;
    std::unique_ptr<CRunner> m_runner;
    CVxVideoEffectContext m_gpu;
    bool m_ready = false;
};

// Collects the log file's records, as the capture tests read them.
class CCaptureLoggerTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
    }
    // Read once the threads that log are done.
    static bool logged(const std::string& message);
};
