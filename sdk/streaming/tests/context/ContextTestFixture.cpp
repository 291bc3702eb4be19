#include "ContextTestFixture.h"

#include "CVxOpenGLContext.h"
#include "CVxProjVideoTrack.h"
#include "IVxAudioSamples.h"
#include "IVxVideoFrame.h"
#include "VxTestMedia.h"

#include <atomic>
#include <sstream>

namespace {

std::atomic<std::uint32_t> g_nextLiveWindowId { 1 };

// Tells where it lives and where its GPU context lives when it starts, and where it ends.
class CRecordingFrameSynchronizer : public CVxObject {
public:
    static constexpr int kStartUp = 1000;

    CRecordingFrameSynchronizer(std::shared_ptr<CEngineJournal> journal, std::unique_ptr<SQelOglContextInitParams> gpu)
        : m_journal(std::move(journal))
        , m_gpu(std::move(gpu))
    {
    }
    ~CRecordingFrameSynchronizer() override { m_journal->record("synchronizer", "end"); }

protected:
    void customEvent(CVxEvent* event) override
    {
        if (event->type() != kStartUp)
            return;
        const bool gpuHere = m_gpu && m_gpu->glContext && m_gpu->glContext->thread() == thread();
        m_journal->record("synchronizer", gpuHere ? "start-up, gpu here" : "start-up, gpu elsewhere");
    }

private:
    const std::shared_ptr<CEngineJournal> m_journal;
    const std::unique_ptr<SQelOglContextInitParams> m_gpu;
};

std::string timelineText(const CVxProjTimeline* timeline)
{
    return timeline ? std::to_string(timeline->timelineId()) : std::string("null");
}

} // namespace

CRecordingLiveWindow::CRecordingLiveWindow(
    std::shared_ptr<CEngineJournal> journal, QWidget* widget, int mode, SVxVideoSize size)
    : m_journal(std::move(journal))
    , m_id(g_nextLiveWindowId++)
    , m_widget(widget)
    , m_mode(mode)
    , m_size(size)
{
    m_journal->record("live window", "made " + std::to_string(m_id) + " mode " + std::to_string(mode));
}

CRecordingLiveWindow::~CRecordingLiveWindow()
{
    m_journal->record("live window", "destroyed " + std::to_string(m_id));
}

void CRecordingLiveWindow::presentFrame(IVxVideoFrame* frame, std::int64_t streamTime, const SVxPresentedFrameInfo*)
{
    const bool owned = frame->GetProperty("lw-owner").toPointer() == CVxStreamingContext::getInstance();
    m_journal->record("live window",
        "frame " + std::to_string(m_id) + " " + std::to_string(streamTime) + (owned ? " owned" : " foreign"));
}

CRecordingLiveWindowFactory::CRecordingLiveWindowFactory(std::shared_ptr<CEngineJournal> journal)
    : m_journal(std::move(journal))
{
}

void CRecordingLiveWindowFactory::setWindowSize(QWidget* widget, SVxVideoSize size)
{
    m_sizes[widget] = size;
}

CRecordingLiveWindow* CRecordingLiveWindowFactory::containerOf(QWidget* widget) const
{
    const auto found = m_containers.find(widget);
    return found == m_containers.end() ? nullptr : found->second;
}

std::unique_ptr<IVxLiveWindowContainer> CRecordingLiveWindowFactory::createContainer(
    CVxStreamingContext*, int mode, QWidget* widget)
{
    if (!widget)
        return nullptr;
    const auto size = m_sizes.find(widget);
    auto container = std::make_unique<CRecordingLiveWindow>(
        m_journal, widget, mode, size == m_sizes.end() ? SVxVideoSize { 0, 0 } : size->second);
    m_containers[widget] = container.get();
    return container;
}

std::unique_ptr<CVxObject> CRecordingLiveWindowFactory::createFrameSynchronizer(
    CVxStreamingContext*, std::unique_ptr<SQelOglContextInitParams> gpu)
{
    auto synchronizer = std::make_unique<CRecordingFrameSynchronizer>(m_journal, std::move(gpu));
    CVxObject::postEvent(synchronizer.get(), new CVxEvent(CRecordingFrameSynchronizer::kStartUp));
    return synchronizer;
}

void CRecordingLiveWindowFactory::releaseFramesOf(CVxStreamingContext* context)
{
    m_journal->record("live window",
        context == CVxStreamingContext::getInstance() ? "release frames of the context" : "release frames of another");
}

void CRecordingContextCallback::clear()
{
    CCallRecorder::clear();
    const std::lock_guard<std::mutex> lock(m_samplesMutex);
    m_capturedSamples.clear();
}

std::vector<CVxComPtr<IVxAudioSamples>> CRecordingContextCallback::capturedSamples() const
{
    const std::lock_guard<std::mutex> lock(m_samplesMutex);
    return m_capturedSamples;
}

void CRecordingContextCallback::onPlaybackPreloadingCompleted(CVxProjTimeline* timeline)
{
    add(line({ "onPlaybackPreloadingCompleted", timelineText(timeline) }));
}
void CRecordingContextCallback::onFirstVideoFramePresented(CVxProjTimeline* timeline)
{
    add(line({ "onFirstVideoFramePresented", timelineText(timeline) }));
}
void CRecordingContextCallback::onCaptureDeviceCapsReady(std::int32_t index)
{
    add(line({ "onCaptureDeviceCapsReady", number(index) }));
}
void CRecordingContextCallback::onCaptureDevicePreviewResolutionReady(std::int32_t index)
{
    add(line({ "onCaptureDevicePreviewResolutionReady", number(index) }));
}
void CRecordingContextCallback::onCaptureDevicePreviewStarted(std::int32_t index)
{
    add(line({ "onCaptureDevicePreviewStarted", number(index) }));
}
void CRecordingContextCallback::onCaptureDeviceError(std::int32_t index, std::int32_t code)
{
    add(line({ "onCaptureDeviceError", number(index), number(code) }));
}
void CRecordingContextCallback::onCaptureDeviceStopped(std::int32_t index)
{
    add(line({ "onCaptureDeviceStopped", number(index) }));
}
void CRecordingContextCallback::onCaptureDeviceNotification(std::int32_t index, bool value)
{
    add(line({ "onCaptureDeviceNotification", number(index), number(value) }));
}
void CRecordingContextCallback::onCaptureRecordingStarted(std::int32_t index)
{
    add(line({ "onCaptureRecordingStarted", number(index) }));
}
void CRecordingContextCallback::onCaptureRecordingDuration(std::int32_t index, std::int64_t value, std::int64_t value2)
{
    add(line({ "onCaptureRecordingDuration", number(index), number(value), number(value2) }));
}
void CRecordingContextCallback::onCaptureRecordingFinished(std::int32_t index)
{
    add(line({ "onCaptureRecordingFinished", number(index) }));
}
void CRecordingContextCallback::onCaptureRecordingError(std::int32_t index)
{
    add(line({ "onCaptureRecordingError", number(index) }));
}
void CRecordingContextCallback::onCapturedVideoFrameGrabbed(IVxVideoFrame* frame, std::int64_t time)
{
    add(line({ "onCapturedVideoFrameGrabbed", frame ? "frame" : "null", number(time) }), false);
}
void CRecordingContextCallback::onCapturedAudioSamplesArrived(IVxAudioSamples* samples)
{
    add(line({ "onCapturedAudioSamplesArrived", number(samples->GetSampleRate()),
            number(samples->GetActualSampleCount()) }),
        false);
    samples->AddRef();
    const std::lock_guard<std::mutex> lock(m_samplesMutex);
    m_capturedSamples.emplace_back(samples);
}
void CRecordingContextCallback::onPlaybackTimelinePosition(CVxProjTimeline* timeline, std::int64_t position)
{
    add(line({ "onPlaybackTimelinePosition", timelineText(timeline), number(position) }));
}
void CRecordingContextCallback::onPlaybackStopped(CVxProjTimeline* timeline)
{
    add(line({ "onPlaybackStopped", timelineText(timeline) }));
}
void CRecordingContextCallback::onPlaybackEOF(CVxProjTimeline* timeline)
{
    add(line({ "onPlaybackEOF", timelineText(timeline) }));
}
void CRecordingContextCallback::onCompileProgress(CVxProjTimeline* timeline, std::int32_t percent)
{
    add(line({ "onCompileProgress", timelineText(timeline), number(percent) }));
}
void CRecordingContextCallback::onCompileFloatProgress(CVxProjTimeline* timeline, float percent)
{
    std::ostringstream text;
    text << "onCompileFloatProgress " << timelineText(timeline) << " " << percent;
    add(text.str());
}
void CRecordingContextCallback::onCompileCompleted(
    CVxProjTimeline* timeline, bool hardwareEncoder, std::int32_t code, const CVxString& path, std::int32_t value)
{
    add(line({ "onCompileCompleted", timelineText(timeline), number(hardwareEncoder), number(code),
        "'" + path.toStdString() + "'", number(value) }));
}
void CRecordingContextCallback::onStreamingEngineStateChanged(std::int32_t state)
{
    add(line({ "onStreamingEngineStateChanged", number(state) }));
}
void CRecordingContextCallback::onMediaFileOpenFailed(
    CVxProjTimeline* timeline, std::int32_t kind, const CVxString& path)
{
    add(line({ "onMediaFileOpenFailed", timelineText(timeline), number(kind), path.toStdString() }));
}
void CRecordingContextCallback::onStreamingError(std::int32_t kind, const CVxString& path)
{
    add(line({ "onStreamingError", number(kind), path.toStdString() }));
}
void CRecordingContextCallback::onPlaybackDelayed(CVxProjTimeline* timeline, std::int64_t milliseconds, bool video)
{
    add(line({ "onPlaybackDelayed", timelineText(timeline), number(milliseconds), number(video) }));
}
void CRecordingContextCallback::onSeekingFramePresented(CVxProjTimeline* timeline, std::int64_t streamTime)
{
    add(line({ "onSeekingFramePresented", timelineText(timeline), number(streamTime) }));
}
void CRecordingContextCallback::onAudioOutputLevels(
    CVxProjTimeline* timeline, float level1, float level2, std::int64_t streamTime)
{
    std::ostringstream text;
    text << "onAudioOutputLevels " << timelineText(timeline) << " " << level1 << " " << level2 << " " << streamTime;
    add(text.str());
}
void CRecordingContextCallback::onAudioSamplesPlayed(CVxProjTimeline* timeline, IVxAudioSamples* samples)
{
    add(line({ "onAudioSamplesPlayed", timelineText(timeline), samples ? "samples" : "null" }));
}

void ContextTest::SetUp()
{
    EngineTest::SetUp();
    liveWindows = std::make_shared<CRecordingLiveWindowFactory>(journal);
    VxInstallLiveWindowFactory(liveWindows);
    ASSERT_TRUE(VxWriteTestStill(folder.bytesOf("still.png"), 64, 48));
}

void ContextTest::TearDown()
{
    CVxStreamingContext::destroyInstance();
    VxInstallLiveWindowFactory(nullptr);
    EngineTest::TearDown();
}

void ContextTest::makeContext(int flags)
{
    context = VxInitStreamingContext(nullptr, flags);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->setStreamingComponentFactory(std::make_unique<CRecordingFactory>(journal, true)));
    context->setStreamingContextCallback(&contextCallback);
}

CVxRefPtr<CVxProjTimeline> ContextTest::stillTimeline(
    std::uint32_t width, std::uint32_t height, std::int32_t bitDepth, std::int32_t flags)
{
    SVxProjVideoSettings video;
    video.width = width;
    video.height = height;
    video.bitDepth = bitDepth;
    CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { 25, 1 }, {}, flags);
    EXPECT_NE(timeline.get(), nullptr);
    if (!timeline)
        return nullptr;
    CVxRefPtr<CVxProjVideoTrack> track;
    EXPECT_GE(timeline->appendVideoTrack(&track), 0);
    EXPECT_GE(track->appendClip(folder.pathOf("still.png")), 0);
    EXPECT_EQ(timeline->getDuration(), 4 * kSecond);
    return timeline;
}

QWidget* ContextTest::widget(int index)
{
    static char standIns[8];
    return reinterpret_cast<QWidget*>(&standIns[index]);
}

std::string ContextTest::idOf(const CVxProjTimeline* timeline)
{
    return timelineText(timeline);
}

std::string ContextTest::awaitCompileCompletion()
{
    std::string completion;
    pumpUntil([&] {
        for (const std::string& call : contextCallback.calls()) {
            if (call.rfind("onCompileCompleted", 0) == 0)
                completion = call;
        }
        return !completion.empty();
    });
    return completion;
}
