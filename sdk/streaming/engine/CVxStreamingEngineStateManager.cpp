#include "CVxStreamingEngineStateManager.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "CVxStreamingEngineStateManagerStopper_p.h"
#include "CVxThread.h"
#include "VxAlignCompileStart_p.h"
#include "VxApplyCompileContinuation.h"
#include "VxEngineMainThreadEvents.h"
#include "VxStreamingRequestFlags.h"

#include <algorithm>

namespace {

// The source flags of a compile's video and audio sources.
std::int32_t compileSourceFlags(std::int32_t flags)
{
    std::int32_t sourceFlags = 0x4040;
    if (flags & VxCompileSourceFlag20)
        sourceFlags |= 0x20;
    else if (flags & VxCompileSourceFlag800)
        sourceFlags |= 0x800;
    if (flags & VxCompileSourceFlag1000)
        sourceFlags |= 0x1000;
    return sourceFlags;
}

void logInvalidTimeline(std::int32_t id)
{
    CVxMessageLogger().error("Invalid timeline id=%d", id);
}

} // namespace

CVxStreamingEngineStateManager::CVxStreamingEngineStateManager(CVxStreamingEngine* engine)
    : m_engine(engine)
{
}

CVxStreamingEngineStateManager::~CVxStreamingEngineStateManager()
{
    if (!m_stopper)
        return;
    m_stopper.release()->deleteLater();
    m_stopperThread->quit();
    m_stopperThread->wait(CVxThread::WaitForever);
}

bool CVxStreamingEngineStateManager::compileTimeline(std::int32_t timelineId, std::int64_t start, std::int64_t end,
    const CVxString& path, const SVxVideoResolution& resolution, const SVxRational& frameRate,
    const CVxSettingsMap& settings, std::int32_t flags)
{
    const CVxMessageLogger log;
    if (isStopping()) {
        log.error("You can't compile timeline while streaming engine is being stopped!");
        return false;
    }
    if (!m_engine->PrepareFileWriter()) {
        log.error("PrepareFileWriter() failed!");
        return false;
    }
    if (path.isEmpty()) {
        log.error("Empty AV file path!");
        return false;
    }
    const CVxRefPtr<CVxEngineTimeline> timeline = m_engine->timelineById(timelineId);
    if (!timeline) {
        logInvalidTimeline(timelineId);
        return false;
    }
    const std::int64_t alignedStart = VxAlignCompileStart(start, timeline->timelineAudioFormat().sampleRate);
    if (alignedStart < 0 || alignedStart >= timeline->duration()) {
        log.error("start time out of bound!");
        return false;
    }
    if (end <= alignedStart) {
        log.error("end time is less than or equal to start time!");
        return false;
    }
    auto request = std::make_unique<CompileTimelineRequest>();
    request->timelineId = timelineId;
    request->start = alignedStart;
    request->end = std::min(end, timeline->duration());
    request->path = path;
    request->resolution = resolution;
    request->frameRate = frameRate;
    request->settings = settings;
    request->flags = flags;
    submitRequest(std::move(request), CVxStreamingEngine::VxStateStopped);
    return true;
}

bool CVxStreamingEngineStateManager::playbackTimeline(std::int32_t timelineId, std::int64_t start, std::int64_t end,
    std::int32_t liveWindowId, const SVxVideoResolution& resolution, std::int32_t preload, CVxPlaybackTimeMap* timeMap,
    std::int32_t flags)
{
    const CVxMessageLogger log;
    if (isStopping()) {
        log.error("You can't playback timeline while streaming engine is being stopped!");
        return false;
    }
    if ((flags & VxPlaybackNoVideo) && (flags & VxPlaybackNoAudio)) {
        log.error("You can't disable video and audio when playback time line!");
        return false;
    }
    if ((flags & VxPlaybackNoVideo) && !m_engine->hasAudioOutputDevice()) {
        log.error("Can't playback time line when audio output device is null!");
        return false;
    }
    const CVxRefPtr<CVxEngineTimeline> timeline = m_engine->timelineById(timelineId);
    if (!timeline) {
        logInvalidTimeline(timelineId);
        return false;
    }
    const std::int64_t duration = timeline->duration();
    if (duration <= 0) {
        log.error("Timeline is empty!");
        return false;
    }
    if (start < 0 || start >= duration) {
        log.error("start time out of bound!");
        return false;
    }
    if (end >= 0 && start >= end) {
        log.error("end time is less than or equal to start time!");
        return false;
    }
    auto request = std::make_unique<PlaybackTimelineRequest>();
    request->timelineId = timelineId;
    request->start = start;
    request->end = end < 0 ? duration : std::min(end, duration);
    request->liveWindowId = liveWindowId;
    request->resolution = resolution;
    request->preload = (flags & VxPlaybackNoVideo) ? 0 : preload;
    if (timeMap)
        timeMap->addRef();
    request->timeMap.reset(timeMap);
    request->flags = flags;
    submitRequest(std::move(request), CVxStreamingEngine::VxStateStopped);
    return true;
}

bool CVxStreamingEngineStateManager::seekTimeline(std::int32_t timelineId, std::int64_t time, std::int32_t liveWindowId,
    const SVxVideoResolution& resolution, std::int32_t flags)
{
    const CVxMessageLogger log;
    if (isStopping()) {
        log.error("You can't seek timeline while streaming engine is being stopped!");
        return false;
    }
    const CVxRefPtr<CVxEngineTimeline> timeline = m_engine->timelineById(timelineId);
    if (!timeline) {
        logInvalidTimeline(timelineId);
        return false;
    }
    // A seek may land on the very end, to show the last frame.
    if (time < 0 || time > timeline->duration()) {
        log.error("timestamp out of bound!");
        return false;
    }
    auto request = std::make_unique<SeekTimelineRequest>();
    request->timelineId = timelineId;
    request->time = time;
    request->liveWindowId = liveWindowId;
    request->resolution = resolution;
    request->flags = flags;
    submitSeek(std::move(request));
    return true;
}

void CVxStreamingEngineStateManager::submitRequest(std::unique_ptr<BaseRequest> request, std::int32_t expectedState)
{
    const bool compile = request->type == VxRequestCompile;
    bool ranAtOnce = false;
    if (!(m_engine->flags() & CVxStreamingEngine::VxEngineAsyncStops)) {
        if (m_engine->getState() != expectedState)
            stopSync(0, false);
        processRequest(*request);
        ranAtOnce = true;
    } else if (isAsyncStopping()) {
        replacePendingRequest(std::move(request));
    } else if (m_engine->getState() == expectedState) {
        processRequest(*request);
        ranAtOnce = true;
    } else {
        replacePendingRequest(std::move(request));
        startAsyncStop(0);
    }
    if (!compile)
        return;
    if (ranAtOnce)
        m_currentCompileRequest.reset(static_cast<CompileTimelineRequest*>(request.release()));
    else
        m_currentCompileRequest.reset();
}

void CVxStreamingEngineStateManager::submitSeek(std::unique_ptr<SeekTimelineRequest> request)
{
    const std::int32_t state = m_engine->getState();
    if (!(m_engine->flags() & CVxStreamingEngine::VxEngineAsyncStops)) {
        if (state != CVxStreamingEngine::VxStateSeeking)
            stopSync(0, false);
        processRequest(*request);
        return;
    }
    if (isAsyncStopping()) {
        replacePendingRequest(std::move(request));
        return;
    }
    if (state == CVxStreamingEngine::VxStateStopped || state == CVxStreamingEngine::VxStateSeeking) {
        processRequest(*request);
        return;
    }
    replacePendingRequest(std::move(request));
    startAsyncStop(0);
}

void CVxStreamingEngineStateManager::replacePendingRequest(std::unique_ptr<BaseRequest> request)
{
    m_pendingRequest = std::move(request);
}

void CVxStreamingEngineStateManager::processRequest(BaseRequest& request)
{
    switch (request.type) {
    case VxRequestSeek:
        processSeek(static_cast<const SeekTimelineRequest&>(request));
        return;
    case VxRequestPlayback:
        startPlayback(static_cast<const PlaybackTimelineRequest&>(request));
        return;
    case VxRequestCompile:
        startCompile(static_cast<const CompileTimelineRequest&>(request));
        return;
    default:
        return;
    }
}

void CVxStreamingEngineStateManager::processSeek(const SeekTimelineRequest& request)
{
    const std::int32_t state = m_engine->getState();
    if (state != CVxStreamingEngine::VxStateSeeking && state != CVxStreamingEngine::VxStateStopped)
        return;
    const CVxRefPtr<CVxEngineTimeline> timeline = m_engine->timelineById(request.timelineId);
    if (!timeline) {
        logInvalidTimeline(request.timelineId);
        return;
    }
    timeline->setCurrentPosition(request.time);
    if (state == CVxStreamingEngine::VxStateStopped) {
        const SVxVideoResolution& size = timeline->videoResolution();
        m_engine->setupVideoPipeline(size.width, size.height, false, false);
        m_engine->setState(CVxStreamingEngine::VxStateSeeking, 0, true);
        if (IVxEngineVideoProcessor* processor = m_engine->videoProcessor())
            CVxObject::postEvent(processor, new CVxEvent(VxEventProcessorStartStreaming));
    }
    if (IVxEngineVideoProcessor* processor = m_engine->videoProcessor())
        processor->setCompileMode(false);
    if (IVxEngineVideoSource* source = m_engine->videoSource())
        source->queueSeekRequest(
            request.timelineId, request.time, request.liveWindowId, request.resolution, request.flags);
}

bool CVxStreamingEngineStateManager::checkStoppedForRequest(const BaseRequest& request) const
{
    if (m_engine->getState() != CVxStreamingEngine::VxStateStopped) {
        CVxMessageLogger().error("Process streaming request (%d) while no in stopped state!", request.type);
        return false;
    }
    if (isAsyncStopping()) {
        CVxMessageLogger().error(
            "Process streaming request (%d) while stopping streaming components async!", request.type);
        return false;
    }
    return true;
}

CVxRefPtr<CVxEngineTimeline> CVxStreamingEngineStateManager::timelineToStart(
    const BaseRequest& request, std::int32_t timelineId) const
{
    if (!checkStoppedForRequest(request))
        return nullptr;
    CVxRefPtr<CVxEngineTimeline> timeline = m_engine->timelineById(timelineId);
    if (!timeline)
        logInvalidTimeline(timelineId);
    return timeline;
}

void CVxStreamingEngineStateManager::startPlayback(const PlaybackTimelineRequest& request)
{
    const CVxRefPtr<CVxEngineTimeline> timeline = timelineToStart(request, request.timelineId);
    if (!timeline)
        return;
    timeline->setCurrentPosition(request.start);
    const SVxVideoResolution& size = timeline->videoResolution();
    m_engine->setupVideoPipeline(size.width, size.height, false, request.flags & VxPlaybackLowLatency);
    m_engine->setCurrentRequest(request.timelineId, request.liveWindowId);
    m_engine->setState(CVxStreamingEngine::VxStatePlayback, 0, true);

    SVxPlaybackStartInfo info;
    info.timelineId = request.timelineId;
    info.start = request.start;
    info.end = request.end;
    info.liveWindowId = request.liveWindowId;
    info.resolution = request.resolution;
    info.timeMap = request.timeMap;
    info.flags = request.flags;
    if (request.preload) {
        if (IVxEngineVideoProcessor* processor = m_engine->videoProcessor())
            CVxObject::postEvent(processor, new CVxVideoProcessorPlaybackPreloadingEvent(std::move(info)));
        return;
    }
    m_engine->startPlaybackComponents(info, *timeline);
}

void CVxStreamingEngineStateManager::startCompile(const CompileTimelineRequest& request)
{
    const CVxRefPtr<CVxEngineTimeline> timeline = timelineToStart(request, request.timelineId);
    if (!timeline)
        return;
    const SVxVideoResolution& size = timeline->videoResolution();
    m_engine->setupVideoPipeline(size.width, size.height, true, request.flags & VxCompileSingleFrame);
    m_engine->setCurrentRequest(request.timelineId, m_engine->currentOutputId());
    m_engine->setState(CVxStreamingEngine::VxStateCompiling, 0, true);
    IVxEngineVideoProcessor* processor = m_engine->videoProcessor();
    if (processor)
        processor->setCompileMode(true);
    if (IVxEngineFileWriter* writer = m_engine->fileWriter()) {
        writer->start(request.path, request.start, request.end, request.resolution, request.frameRate,
            timeline->timelineAudioFormat(), request.settings, request.flags);
    }
    if (request.flags & VxCompileFlagSourcesNotStarted)
        return;
    const std::int32_t sourceFlags = compileSourceFlags(request.flags);
    if (processor)
        CVxObject::postEvent(processor, new CVxEvent(VxEventProcessorStartStreaming));
    if (IVxEngineVideoSource* source = m_engine->videoSource()) {
        CVxObject::postEvent(source,
            new CVxVideoSourceStartPlaybackEvent(request.timelineId, request.start, request.end, request.resolution,
                request.frameRate, nullptr, sourceFlags));
    }
    // Started even without audio: it hands the source flags on with every buffer.
    if (CVxStreamingComponent* audio = m_engine->audioSource())
        CVxObject::postEvent(
            audio, new CVxAudioSourceStartPlaybackEvent(request.timelineId, request.start, request.end, sourceFlags));
}
