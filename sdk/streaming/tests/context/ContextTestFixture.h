#pragma once

// Test-only: the streaming context over an engine of recording components, a live window factory
// of recording containers, a recording context callback, and timelines made through the context
// and the model.

#include "CTemporaryFolder.h"
#include "CVxProjTimeline.h"
#include "CVxStreamingContext.h"
#include "EngineTestFixture.h"
#include "IVxAudioSamples.h"
#include "IVxLiveWindowFactory.h"
#include "IVxStreamingContextCallback.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// A container that records what the context does to it; the size it reports is the factory's for
// its widget. Its making, its frames and its end go into the journal as "live window" entries.
class CRecordingLiveWindow : public IVxLiveWindowContainer {
public:
    CRecordingLiveWindow(std::shared_ptr<CEngineJournal> journal, QWidget* widget, int mode, SVxVideoSize size);
    ~CRecordingLiveWindow() override;

    std::uint32_t id() const override { return m_id; }
    QWidget* widget() const override { return m_widget; }
    int mode() const override { return m_mode; }
    void setMode(int mode) override { m_mode = mode; }
    void connectTimeline(CVxProjTimeline* timeline) override { connectedTimeline = timeline; }
    void disconnectTimeline() override { connectedTimeline = nullptr; }
    void setHdrMode(bool on) override { hdrMode = on; }
    void setCanonicalBounds(const SVxRectF& bounds) override { canonicalBounds = bounds; }
    SVxVideoSize liveWindowSize() const override { return m_size; }
    void clearVideoFrame() override { ++clearedFrames; }
    // Records "frame <id> <stream time> <lw-owner is the context: owned/foreign>".
    void presentFrame(IVxVideoFrame* frame, std::int64_t streamTime, const SVxPresentedFrameInfo* info) override;

    CVxProjTimeline* connectedTimeline = nullptr;
    bool hdrMode = false;
    SVxRectF canonicalBounds {};
    int clearedFrames = 0;

private:
    const std::shared_ptr<CEngineJournal> m_journal;
    const std::uint32_t m_id;
    QWidget* const m_widget;
    int m_mode;
    const SVxVideoSize m_size;
};

class CRecordingLiveWindowFactory : public IVxLiveWindowFactory {
public:
    explicit CRecordingLiveWindowFactory(std::shared_ptr<CEngineJournal> journal);

    // The device-pixel size the containers of the widget report; 0 x 0 unless set.
    void setWindowSize(QWidget* widget, SVxVideoSize size);
    // The container that the context holds for the widget now, or null.
    CRecordingLiveWindow* containerOf(QWidget* widget) const;

    std::unique_ptr<IVxLiveWindowContainer> createContainer(
        CVxStreamingContext* context, int mode, QWidget* widget) override;
    // A synchroniser that records its start-up and its end, and where its GPU context lives.
    std::unique_ptr<CVxObject> createFrameSynchronizer(
        CVxStreamingContext* context, std::unique_ptr<SQelOglContextInitParams> gpu) override;
    void releaseFramesOf(CVxStreamingContext* context) override;

private:
    const std::shared_ptr<CEngineJournal> m_journal;
    std::map<QWidget*, SVxVideoSize> m_sizes;
    std::map<QWidget*, CRecordingLiveWindow*> m_containers;
};

// Writes every call as one line, timelines by their ids ("null" for none), and whether all but the
// captured frames and sound came on the GUI thread. Captured sound is kept.
class CRecordingContextCallback : public IVxStreamingContextCallback, public CCallRecorder {
public:
    void clear();
    std::vector<CVxComPtr<IVxAudioSamples>> capturedSamples() const;

    void onPlaybackPreloadingCompleted(CVxProjTimeline* timeline) override;
    void onFirstVideoFramePresented(CVxProjTimeline* timeline) override;
    void onCaptureDeviceCapsReady(std::int32_t deviceIndex) override;
    void onCaptureDevicePreviewResolutionReady(std::int32_t deviceIndex) override;
    void onCaptureDevicePreviewStarted(std::int32_t deviceIndex) override;
    void onCaptureDeviceError(std::int32_t deviceIndex, std::int32_t errorCode) override;
    void onCaptureDeviceStopped(std::int32_t deviceIndex) override;
    void onCaptureDeviceNotification(std::int32_t deviceIndex, bool value) override;
    void onCaptureRecordingStarted(std::int32_t deviceIndex) override;
    void onCaptureRecordingDuration(std::int32_t deviceIndex, std::int64_t value, std::int64_t value2) override;
    void onCaptureRecordingFinished(std::int32_t deviceIndex) override;
    void onCaptureRecordingError(std::int32_t deviceIndex) override;
    void onCapturedVideoFrameGrabbed(IVxVideoFrame* frame, std::int64_t time) override;
    void onCapturedAudioSamplesArrived(IVxAudioSamples* samples) override;
    void onPlaybackTimelinePosition(CVxProjTimeline* timeline, std::int64_t position) override;
    void onPlaybackStopped(CVxProjTimeline* timeline) override;
    void onPlaybackEOF(CVxProjTimeline* timeline) override;
    void onCompileProgress(CVxProjTimeline* timeline, std::int32_t percent) override;
    void onCompileFloatProgress(CVxProjTimeline* timeline, float percent) override;
    void onCompileCompleted(CVxProjTimeline* timeline, bool hardwareEncoder, std::int32_t completionCode,
        const CVxString& outputPath, std::int32_t value) override;
    void onStreamingEngineStateChanged(std::int32_t state) override;
    void onMediaFileOpenFailed(CVxProjTimeline* timeline, std::int32_t kind, const CVxString& path) override;
    void onStreamingError(std::int32_t kind, const CVxString& path) override;
    void onPlaybackDelayed(CVxProjTimeline* timeline, std::int64_t milliseconds, bool video) override;
    void onSeekingFramePresented(CVxProjTimeline* timeline, std::int64_t streamTime) override;
    void onAudioOutputLevels(CVxProjTimeline* timeline, float level1, float level2, std::int64_t streamTime) override;
    void onAudioSamplesPlayed(CVxProjTimeline* timeline, IVxAudioSamples* samples) override;

private:
    mutable std::mutex m_samplesMutex;
    std::vector<CVxComPtr<IVxAudioSamples>> m_capturedSamples;
};

class ContextTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The context with those creation flags over recording components, the callback set.
    void makeContext(int flags = 0);
    // A timeline of the size with one 4-second still on its video track, registered with the context.
    CVxRefPtr<CVxProjTimeline> stillTimeline(
        std::uint32_t width = 1280, std::uint32_t height = 720, std::int32_t bitDepth = 0, std::int32_t flags = 0);
    // A stand-in for a live window widget: an address that is never dereferenced.
    static QWidget* widget(int index);
    static std::string idOf(const CVxProjTimeline* timeline);
    // Pumps events until the callback records a compile's end; that line ("onCompileCompleted
    // <timeline> <hardware encoder> <code> '<message>' <value>"), empty when none came in time.
    std::string awaitCompileCompletion();

    CTemporaryFolder folder;
    std::shared_ptr<CRecordingLiveWindowFactory> liveWindows;
    CRecordingContextCallback contextCallback;
    CVxStreamingContext* context = nullptr;
};
