#include "CVxStreamingFileWriter.h"

#include "CQelContext.h"
#include "CVxFileWriterResampler_p.h"
#include "CVxHostAudioSamplesAllocator.h"
#include "CVxStreamingEngine.h"
#include "CVxStreamingFileWriterEvents_p.h"
#include "CVxThread.h"
#include "VxStreamingComponentEvents.h"

namespace {

// The file writer's kind of frame-pool budget.
constexpr std::int32_t kFileWriterBudgetKind = 8;

template <typename Object> CVxComPtr<Object> held(Object* object)
{
    if (object)
        object->AddRef();
    return CVxComPtr<Object>(object);
}

} // namespace

CVxStreamingFileWriter::CVxStreamingFileWriter(CVxStreamingEngine* engine,
    std::unique_ptr<SQelOglContextInitParams> gpu, VxFileWriterFactoryMaker makeWriterFactory)
    : m_engine(engine)
    , m_initParams(std::move(gpu))
    , m_makeWriterFactory(std::move(makeWriterFactory))
    , m_resampler(std::make_unique<CVxFileWriterResampler>())
{
}

CVxStreamingFileWriter::~CVxStreamingFileWriter()
{
    stopRun(false);
}

void CVxStreamingFileWriter::start(const CVxString& path, std::int64_t start, std::int64_t end,
    const SVxVideoResolution& resolution, const SVxRational& frameRate, const SVxAudioResolution& audioResolution,
    const CVxSettingsMap& settings, std::int32_t flags)
{
    // A recording takes no frames before its run has started.
    m_refuseFrames.store((flags & 0x1) != 0, std::memory_order_release);
    postEvent(
        this, new CVxFileWriterStartEvent(path, start, end, resolution, frameRate, audioResolution, settings, flags));
}

void CVxStreamingFileWriter::pushVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime)
{
    if (!frame || m_refuseFrames.load(std::memory_order_acquire)) {
        m_engine->releaseVideoCredit();
        return;
    }
    postEvent(this, new CVxFileWriterVideoFrameEvent(held(frame), streamTime));
}

void CVxStreamingFileWriter::pushAudioSamples(IVxAudioSamples* samples, std::int64_t streamTime)
{
    if (!samples || m_refuseFrames.load(std::memory_order_acquire)) {
        m_engine->releaseAudioCredit();
        return;
    }
    postEvent(this, new CVxFileWriterAudioSamplesEvent(held(samples), streamTime));
}

void CVxStreamingFileWriter::endVideo()
{
    postEvent(this, new CVxEvent(VxEventFileWriterEndOfVideo));
}

void CVxStreamingFileWriter::abortOnSourceFailure()
{
    postEvent(this, new CVxEvent(VxEventFileWriterSourceFailure));
}

void CVxStreamingFileWriter::setAcceptingFrames(bool accept)
{
    m_refuseFrames.store(!accept, std::memory_order_release);
}

void CVxStreamingFileWriter::onVideoFrameReleased()
{
    m_engine->releaseVideoCredit();
}

void CVxStreamingFileWriter::onAudioSamplesReleased()
{
    m_engine->releaseAudioCredit();
}

void CVxStreamingFileWriter::onWriterError(std::int32_t code, const CVxString& text)
{
    // An error reported within a call of the stage counts for the run that made the call.
    if (thread() == CVxThread::currentThread()) {
        applyWriterError(code, text);
        return;
    }
    postEvent(this, new CVxFileWriterErrorEvent(code, text));
}

void CVxStreamingFileWriter::customEvent(CVxEvent* event)
{
    switch (event->type()) {
    case VxEventComponentStartUp:
        startUp();
        return;
    case VxEventFileWriterStart:
        onStartEvent(*static_cast<CVxFileWriterStartEvent*>(event));
        return;
    case VxEventFileWriterVideoFrame: {
        const auto& arrived = *static_cast<CVxFileWriterVideoFrameEvent*>(event);
        onVideoFrameArrived(arrived.item.get(), arrived.streamTime);
        return;
    }
    case VxEventFileWriterAudioSamples: {
        const auto& arrived = *static_cast<CVxFileWriterAudioSamplesEvent*>(event);
        onAudioSamplesArrived(arrived.item.get(), arrived.streamTime);
        return;
    }
    case VxEventFileWriterEndOfVideo:
        onStreamEnded(true);
        return;
    case VxEventFileWriterEndOfAudio:
        onStreamEnded(false);
        return;
    case VxEventFileWriterSourceFailure:
        onSourceFailure();
        return;
    case VxEventFileWriterWriterError: {
        const auto& error = *static_cast<CVxFileWriterErrorEvent*>(event);
        applyWriterError(error.code, error.text);
        return;
    }
    case VxEventFileWriterNextSegment:
        openNextSegment();
        return;
    case VxEventComponentSyncRequest:
        onSyncRequest(*static_cast<CVxStreamingSyncRequestEvent*>(event));
        return;
    default:
        IVxEngineFileWriter::customEvent(event);
        return;
    }
}

void CVxStreamingFileWriter::startUp()
{
    std::int64_t budget = 0;
    std::int64_t secondBudget = 0;
    m_engine->getPoolBudget(kFileWriterBudgetKind, &budget, &secondBudget);
    setUp(m_initParams.get(), std::uint64_t(budget), std::uint64_t(secondBudget),
        m_engine->flags() & CVxStreamingEngine::VxEngineShallowPipeline);
    m_initParams.reset();
    IVxAudioSamplesAllocator* allocator = nullptr;
    if (VxCreateHostAudioSamplesAllocator(nullptr, &allocator) < 0)
        return;
    m_audioAllocator.reset(allocator);
    IVxAudioEffectResourceManager* resources = nullptr;
    if (CreateAudioEffectResourceManager(allocator, &resources) >= 0)
        m_audioResources.reset(resources);
}

bool CVxStreamingFileWriter::servicesReady() const
{
    return isReady() && m_audioResources;
}

void CVxStreamingFileWriter::onStartEvent(const CVxFileWriterStartEvent& event)
{
    if (!servicesReady()) {
        m_detailText = CVxString::fromLatin1("Streaming file writer is invalid.");
        reportError();
        return;
    }
    if (!startRun(event)) {
        m_detailText = CVxString::fromLatin1("Failed to start av file writer.");
        reportError();
    }
    m_refuseFrames.store(false, std::memory_order_release);
}

void CVxStreamingFileWriter::onSyncRequest(CVxStreamingSyncRequestEvent& request)
{
    if (request.kind == CVxStreamingSyncRequestEvent::Stop) {
        stopRun(request.flags & 0x1);
    } else if (request.kind == CVxStreamingSyncRequestEvent::Reclaim) {
        if (request.flags & 0x1)
            purge();
        if (CQelContext* context = qelContext())
            context->ReleaseCachedObjects();
    }
    request.reply();
}

void CVxStreamingFileWriter::onSourceFailure()
{
    m_completionCode = 4;
    m_detailText.clear();
    reportError();
}

void CVxStreamingFileWriter::applyWriterError(std::int32_t code, const CVxString& text)
{
    m_engine->postStreamingError(1, text);
    m_completionCode = code == 3 ? 5 : 3;
    m_detailText = text;
}
