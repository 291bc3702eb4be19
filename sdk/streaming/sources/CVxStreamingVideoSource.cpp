#include "CVxStreamingVideoSource_p.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "CVxRecordingAudioEffects_p.h"
#include "CVxSlowMotionBlender_p.h"
#include "CVxStreamingEngine.h"
#include "CVxStreamingVideoSourcePreloader_p.h"
#include "CVxThreadPool.h"
#include "VxCreateCommonImageReaderFactory.h"
#include "VxCreateWebReaderFactories.h"
#include "VxStreamingComponentEvents.h"

namespace {

// The engine's frame-pool budget of the video source.
constexpr std::int32_t kVideoSourceBudgetKind = 1;

// Bits of a reclaim request's flags.
constexpr std::int32_t kReclaimGpuResources = 0x1;
constexpr std::int32_t kReclaimReaders = 0x2;

} // namespace

CVxStreamingVideoSource::CVxStreamingVideoSource(
    CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu)
    : m_engine(engine)
    , m_gpuParams(std::move(gpu))
    , m_pools(engine->flags() & CVxStreamingEngine::VxEngineNoHardwareDecoding)
    , m_recordingAudio(std::make_unique<CVxRecordingAudioEffects>(*this))
    , m_preloader(std::make_unique<CVxStreamingVideoSourcePreloader>(this))
{
}

CVxStreamingVideoSource::~CVxStreamingVideoSource()
{
    // The preloader goes before the pools it hands readers to; it stops its work on the way.
    stopStreaming();
    m_preloader.reset();
    m_pools.destroyAllIdleReaders();
    m_imageReaders.evictReaders(-1, true);
    // The decode pool's destructor runs what is still queued.
    m_decodePool.reset();
}

void CVxStreamingVideoSource::customEvent(CVxEvent* event)
{
    switch (event->type()) {
    case VxEventComponentStartUp:
        initialize();
        return;
    case VxEventVideoSourceStartPlayback:
        if (!isReady()) {
            m_engine->postStatus(VxStatusSourceCannotStart, 0, 0);
            return;
        }
        stopStreaming();
        startPlayback(*static_cast<CVxVideoSourceStartPlaybackEvent*>(event));
        return;
    case EventSeekPending:
        if (!isReady())
            m_engine->postStatus(VxStatusSeekNotServed, 0, 0);
        else if (!interruptionRequested())
            processPendingSeek();
        return;
    case EventProduce:
        if (isReady() && !m_stopped && !interruptionRequested())
            produceNextPlaybackFrame();
        return;
    case VxEventVideoSourceCreditReturned:
        if (!isReady() || m_stopped || interruptionRequested())
            return;
        if (m_mode == ModePlayback)
            produceNextPlaybackFrame();
        else if (m_mode == ModeSeek)
            processPendingSeek();
        return;
    case VxEventVideoSourceOutputDelay:
        if (isReady() && m_mode == ModePlayback && !m_stopped && !interruptionRequested()) {
            const auto& late = *static_cast<CVxVideoSourceVideoOutputDelayEvent*>(event);
            applyOutputDelay(late.delay, late.streamTime);
        }
        return;
    case VxEventComponentSyncRequest:
        handleSyncRequest(*static_cast<CVxStreamingSyncRequestEvent*>(event));
        return;
    case VxEventVideoSourceStartCapture:
    case VxEventVideoSourceStartRecording:
    case VxEventVideoSourceStopRecording:
    case VxEventVideoSourceSetControlValue:
    case VxEventVideoSourceChangeCaptureFxDesc:
    case VxEventVideoSourceStartBufferCapture:
    case VxEventVideoSourceSetOrientationOverlays:
        handleCaptureEvent(event);
        return;
    default:
        return;
    }
}

void CVxStreamingVideoSource::initialize()
{
    std::int64_t budget = 0;
    std::int64_t secondBudget = 0;
    m_engine->getPoolBudget(kVideoSourceBudgetKind, &budget, &secondBudget);
    const bool allocatorModeBit = m_engine->flags() & CVxStreamingEngine::VxEngineShallowPipeline;
    m_gpu.setUp(m_gpuParams.get(), std::uint64_t(budget), std::uint64_t(secondBudget), allocatorModeBit);
    m_gpuParams.reset();
    // Images larger than a texture can hold are read in part.
    const int sizeLimit = m_engine->gpuInfo().sizeLimit;
    IVxImageFileReaderFactory* factory = nullptr;
    if (VxCreateCommonImageReaderFactory(sizeLimit, &factory) == VxResultSuccess)
        m_imageReaders.setImageReaderFactory(CVxComPtr<IVxImageFileReaderFactory>(factory));
    IVxImageFileReaderFactory* webFactory = nullptr;
    VxCreateWebImageReaderFactory(m_engine->webReaderManager(), sizeLimit, &webFactory);
    m_imageReaders.setWebImageReaderFactory(CVxComPtr<IVxImageFileReaderFactory>(webFactory));
}

void CVxStreamingVideoSource::handleSyncRequest(CVxStreamingSyncRequestEvent& request)
{
    if (request.kind == CVxStreamingSyncRequestEvent::Stop) {
        // The newest seek is still served, so that the picture the user asked for last is shown.
        removePostedEvents(this, EventSeekPending);
        bool pending = false;
        {
            const std::lock_guard<std::mutex> lock(m_seekLock);
            while (m_seekQueue.size() > 1)
                m_seekQueue.pop_front();
            pending = !m_seekQueue.empty();
        }
        if (pending && isReady())
            processPendingSeek();
        stopStreaming();
    } else if (request.kind == CVxStreamingSyncRequestEvent::Reclaim) {
        if (request.flags & kReclaimReaders)
            releaseReaderResources();
        if (request.flags & kReclaimGpuResources)
            releaseGpuResources();
    }
    request.reply();
}

void CVxStreamingVideoSource::releaseReaderResources()
{
    m_pools.destroyAllIdleReaders();
    m_imageReaders.evictReaders(-1, true);
}

void CVxStreamingVideoSource::releaseGpuResources()
{
    m_gpu.purge();
    if (CQelContext* context = m_gpu.qelContext())
        context->ReleaseCachedObjects();
}
