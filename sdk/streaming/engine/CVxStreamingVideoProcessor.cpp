#include "CVxStreamingVideoProcessor.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "SVxFrameGeometry.h"
#include "VxEngineMainThreadEvents.h"
#include "VxPixelFormat.h"
#include "VxPixelFormatTraits.h"
#include "VxStreamingComponentEvents.h"

#include <QCoreApplication>

#include <cstring>

namespace {

// The engine's frame-pool budget of the video processor.
constexpr std::int32_t kVideoProcessorBudgetKind = 4;
// Qt objects that effects leave on this thread get their deferred work done this often.
constexpr int kHousekeepingIntervalMs = 10000;

// Bits of a reclaim request's flags.
constexpr std::int32_t kReclaimPurgeGpu = 0x1;
constexpr std::int32_t kReclaimEffects = 0x4;

} // namespace

CVxStreamingVideoProcessor::CVxStreamingVideoProcessor(
    CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu, VxVideoEffectMaker makeEffect)
    : m_engine(engine)
    , m_initParams(std::move(gpu))
    , m_makeEffect(std::move(makeEffect))
{
}

CVxStreamingVideoProcessor::~CVxStreamingVideoProcessor()
{
    // The effects and the frames the graphs hold are GPU resources of this thread's context, which
    // goes last.
    if (m_effects)
        m_effects->release();
    clearGraphs(true);
    m_captions.clear();
    m_effects.reset();
    m_initParams.reset();
    m_gpu.releaseAll();
}

void CVxStreamingVideoProcessor::customEvent(CVxEvent* event)
{
    switch (event->type()) {
    case VxEventComponentStartUp:
        startUp();
        return;
    case VxEventProcessorPreloadPlayback:
        onPreloadPlayback(static_cast<CVxVideoProcessorPlaybackPreloadingEvent*>(event)->info);
        return;
    case VxEventProcessorStartStreaming:
        if (m_gpu.isReady())
            m_notRunning = false;
        return;
    case VxEventProcessorSourceFrame:
        onSourceFrame(*static_cast<CVxVideoProcessorNotifyFrameEvent*>(event));
        return;
    case VxEventProcessorStreamingOperation:
        onStreamingOperation(static_cast<CVxVideoProcessorStreamingOperationEvent*>(event)->takeOperation());
        return;
    case VxEventProcessorEndOfSource:
        onSourceEnded();
        return;
    case VxEventProcessorCleanupEffectContext:
        onCleanupEffectContext(*static_cast<CVxVideoProcessorCleanupEffectContextEvent*>(event));
        return;
    case VxEventProcessorNotifyTimeline:
        onNotifyTimeline(*static_cast<CVxVideoProcessorNotifyTimelineEvent*>(event));
        return;
    case VxEventComponentSyncRequest:
        onSyncRequest(*static_cast<CVxStreamingSyncRequestEvent*>(event));
        return;
    default:
        IVxEngineVideoProcessor::customEvent(event);
        return;
    }
}

void CVxStreamingVideoProcessor::timerEvent(CVxTimerEvent* event)
{
    if (event->timerId() == m_timerId)
        QCoreApplication::processEvents();
}

void CVxStreamingVideoProcessor::startUp()
{
    std::int64_t budget = 0;
    std::int64_t secondBudget = 0;
    m_engine->getPoolBudget(kVideoProcessorBudgetKind, &budget, &secondBudget);
    m_gpu.setUp(m_initParams.get(), std::uint64_t(budget), std::uint64_t(secondBudget),
        m_engine->flags() & CVxStreamingEngine::VxEngineShallowPipeline);
    m_initParams.reset();
    m_effects = std::make_unique<CVxVideoEffectCache>(m_gpu.resourceManager(), m_makeEffect);
    m_timerId = startTimer(kHousekeepingIntervalMs);
    m_captions.setEnabled(m_engine->flags() & CVxStreamingEngine::VxEngineCaptionContextLimits);
}

void CVxStreamingVideoProcessor::onPreloadPlayback(const SVxPlaybackStartInfo& info)
{
    if (!isStopping())
        preloadPlayback(info);
    // The engine starts the playback on this answer, also after a stop or a failed preload.
    m_engine->postEvent(new CVxPlaybackPreloadingCompletionEvent(info));
}

void CVxStreamingVideoProcessor::onSourceEnded()
{
    // Events come in order, so every frame the source sent before this one has been handled.
    if (!isStopping() && canWork())
        m_engine->onVideoEndOfStream();
}

void CVxStreamingVideoProcessor::onSyncRequest(CVxStreamingSyncRequestEvent& request)
{
    if (request.kind == CVxStreamingSyncRequestEvent::Stop)
        stopStreaming();
    else if (request.kind == CVxStreamingSyncRequestEvent::Reclaim)
        reclaimResources(request.flags);
    request.reply();
}

void CVxStreamingVideoProcessor::stopStreaming()
{
    if (m_notRunning)
        return;
    clearGraphs(true);
    m_engine->releaseRegisteredObjects();
    m_notRunning = true;
}

void CVxStreamingVideoProcessor::reclaimResources(std::int32_t flags)
{
    if (flags & kReclaimEffects) {
        if (m_effects)
            m_effects->releaseCachedResources();
        if (IVxVideoEffectResourceManager* manager = m_gpu.resourceManager())
            manager->ReleaseCachedResources();
    }
    if (flags & kReclaimPurgeGpu)
        m_gpu.purge();
    m_captions.clear();
    if (CQelContext* context = m_gpu.qelContext())
        context->ReleaseCachedObjects();
}

void CVxStreamingVideoProcessor::onCleanupEffectContext(const CVxVideoProcessorCleanupEffectContextEvent& event)
{
    if (!event.context)
        return;
    if (event.mode == CVxVideoProcessorCleanupEffectContextEvent::ClearCache)
        event.context->ReleaseCachedResources(nullptr, nullptr, nullptr);
    else
        event.context->Cleanup(nullptr, nullptr, nullptr);
}

CVxComPtr<IVxVideoEffect> CVxStreamingVideoProcessor::getOrCreateEffect(const CVxByteArray& name)
{
    CVxComPtr<IVxVideoEffect> effect = m_effects ? m_effects->effect(name) : nullptr;
    if (!effect)
        CVxMessageLogger().error("Failed to create video effect %s", name.constData());
    return effect;
}

CVxComPtr<IVxVideoEffect> CVxStreamingVideoProcessor::getOrCreateEffectOf(const void* owner, const CVxByteArray& name)
{
    CVxComPtr<IVxVideoEffect> effect = m_effects ? m_effects->effect(name) : nullptr;
    if (!effect)
        m_onceLog.error(owner, std::string("Failed to create video effect ") + name.constData());
    return effect;
}

CVxComPtr<IVxVideoFrame> CVxStreamingVideoProcessor::makeBlackFrame(
    const SVxVideoResolution& resolution, int pixelFormat)
{
    SVxFrameGeometry geometry;
    geometry.position = { unsigned(resolution.width), unsigned(resolution.height), 0, 0 };
    geometry.pixelAspectRatio = resolution.pixelAspectRatio;
    geometry.proxyScale = resolution.proxyScale;
    CVxComPtr<IVxVideoFrame> frame;
    if (VxIsGpuPixelFormat(pixelFormat)) {
        CQelContext* context = CQelContext::GetCurrent();
        if (!context || VxAllocateFrame(m_gpu.gpuAllocator(), pixelFormat, geometry, &frame) < 0 || !frame)
            return nullptr;
        const float transparent[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
        CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
        if (!commands)
            return nullptr;
        commands->BeginBlitPass(0);
        commands->ClearTexture(frame->GetTexture(), transparent, 0, 0, 0, 0, 0, 0);
        commands->EndBlitPass();
        commands->Commit();
        return frame;
    }
    if (pixelFormat != VxPixelFormatRGBA) {
        CVxMessageLogger().error("Only support RGBA8 black host video frame!");
        return nullptr;
    }
    if (VxAllocateFrame(m_gpu.hostAllocator(), pixelFormat, geometry, &frame) < 0 || !frame)
        return nullptr;
    SVxImagePlanes planes;
    if (frame->GetHostPlanes(&planes) < 0 || !planes.data[0])
        return nullptr;
    for (int row = 0; row < resolution.height; ++row)
        std::memset(planes.data[0] + std::ptrdiff_t(row) * planes.lineSize[0], 0, std::size_t(resolution.width) * 4);
    return frame;
}

bool CVxStreamingVideoProcessor::admitCaptionContext(std::int64_t captionId, SVxTimelineCallback* owner)
{
    return m_captions.admit(captionId, owner, m_compileMode.load(std::memory_order_acquire));
}
