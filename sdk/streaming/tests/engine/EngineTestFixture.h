#pragma once

// Test-only: an engine over the recording components, with its GUI thread (the test's), a
// recording engine callback and timelines of a given length.

#include "CVxEngineTimelineBuilder.h"
#include "CVxStreamingEngine.h"
#include "EngineRecordingComponents.h"
#include "IVxStreamingEngineCallback.h"
#include "LoggerTest.h"
#include "VxBoundedWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Keeps calls as lines, from any thread, and whether all that belong on the GUI thread came there.
class CCallRecorder {
public:
    std::vector<std::string> calls() const;
    void clear();
    bool allOnGuiThread() const;

    // The parts joined by single spaces.
    static std::string line(std::initializer_list<std::string> parts);
    static std::string number(std::int64_t value) { return std::to_string(value); }

protected:
    void add(const std::string& call, bool guiThreadOnly = true);

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    bool m_allOnGuiThread = true;
};

// Writes every notification as one line, and whether all came on the GUI thread.
class CRecordingEngineCallback : public IVxStreamingEngineCallback, public CCallRecorder {
public:
    void deliverVideoFrame(
        IVxVideoFrame*, std::int64_t streamTime, std::int32_t liveWindowId, const SVxPresentedFrameInfo*) override;
    void onPlaybackPreloadingCompleted(std::int32_t timelineId) override;
    void onFirstVideoFramePresented(std::int32_t timelineId) override;
    void onCaptureDeviceCapsReady(std::int32_t deviceIndex) override;
    void onCaptureDevicePreviewResolutionReady(std::int32_t deviceIndex) override;
    void onCaptureDevicePreviewStarted(std::int32_t deviceIndex) override;
    void onCaptureDeviceError(std::int32_t deviceIndex, std::int32_t errorCode) override;
    void onCaptureDeviceStopped(std::int32_t deviceIndex) override;
    void onCaptureDeviceNotification(bool value, std::int32_t deviceIndex) override;
    void onCaptureRecordingStarted(std::int32_t deviceIndex) override;
    void onCaptureRecordingDuration(std::int32_t deviceIndex, std::int64_t value, std::int64_t value2) override;
    void onCaptureRecordingFinished(std::int32_t deviceIndex) override;
    void onCaptureRecordingError(std::int32_t deviceIndex) override;
    void onPlaybackTimelinePosition(std::int32_t timelineId, std::int64_t position) override;
    void onPlaybackStopped(std::int32_t timelineId) override;
    void onPlaybackEOF(std::int32_t timelineId) override;
    void onCompileProgress(std::int32_t timelineId, std::int32_t percent) override;
    void onCompileFloatProgress(std::int32_t timelineId, float percent) override;
    void onCompileCompleted(std::int32_t timelineId, bool hardwareEncoder, std::int32_t completionCode,
        const CVxString& outputPath, std::int32_t value) override;
    void onStreamingEngineStateChanged(std::int32_t state) override;
    void onWaitingStatusChanged(bool isVideo, bool waiting) override;
    void onMediaFileOpenFailed(std::int32_t timelineId, std::int32_t kind, const CVxString& path) override;
    void onStreamingError(std::int32_t kind, const CVxString& path) override;
    void onPlaybackDelayed(std::int32_t timelineId, std::int64_t milliseconds, bool video) override;
    void onSeekingFramePresented(std::int32_t timelineId, std::int64_t streamTime) override;
    void onAudioOutputLevels(std::int32_t timelineId, float level1, float level2, std::int64_t streamTime) override;
    void onAudioSamplesPlayed(std::int32_t timelineId, IVxAudioSamples* samples) override;
};

class EngineTest : public LoggerTest {
protected:
    static constexpr std::int64_t kSecond = 1000000;

    void SetUp() override;
    void TearDown() override;

    // A new engine with those flags over fresh recording components; the callback is set.
    void makeEngine(std::uint32_t flags, bool audioDevice = true);
    // A timeline of one video clip over [0, duration) in the given size, registered under id.
    void registerTimeline(
        std::int32_t id, std::int64_t duration, int width = 1280, int height = 720, std::int32_t sampleRate = 44100);
    // Runs the GUI thread's events until the condition holds; false when a generous deadline passed.
    bool pumpUntil(const std::function<bool()>& done);
    // Runs the GUI thread's events that are due now.
    void pump();
    bool hasFileRecord(const std::string& text) const;

    std::unique_ptr<QCoreApplication> application;
    std::shared_ptr<CEngineJournal> journal;
    CRecordingEngineCallback callback;
    std::unique_ptr<CVxStreamingEngine> engine;
    SVxVideoResolution resolution { 1280, 720, { 1, 1 }, { 1, 1 }, 8 };
};
