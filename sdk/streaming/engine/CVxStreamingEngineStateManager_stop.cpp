#include "CVxStreamingEngineStateManager.h"

#include "CVxStreamingEngine.h"
#include "CVxStreamingEngineStateManagerStopper_p.h"
#include "CVxThread.h"
#include "VxEngineMainThreadEvents.h"

void CVxStreamingEngineStateManager::stop(std::int32_t flags)
{
    if (!(m_engine->flags() & CVxStreamingEngine::VxEngineAsyncStops))
        flags &= ~VxStopAsync;
    if (flags & VxStopAsync)
        requestAsyncStop(flags);
    else
        stopSync(flags, true);
}

void CVxStreamingEngineStateManager::mergeStopIntoPending(std::int32_t flags)
{
    if (m_pendingRequest && m_pendingRequest->type == VxRequestSeek) {
        m_pendingRequest->deferredStop = true;
        m_pendingRequest->deferredStopFlags = flags;
        return;
    }
    m_pendingRequest.reset();
    m_notifyAfterAsyncStop = true;
}

void CVxStreamingEngineStateManager::requestAsyncStop(std::int32_t flags)
{
    if (isAsyncStopping()) {
        mergeStopIntoPending(flags);
        return;
    }
    if (m_engine->getState() == CVxStreamingEngine::VxStateStopped)
        return;
    startAsyncStop(flags);
    m_notifyAfterAsyncStop = true;
}

void CVxStreamingEngineStateManager::startAsyncStop(std::int32_t flags)
{
    if (isAsyncStopping())
        return;
    if (!m_stopper) {
        m_stopper = std::make_unique<CVxStreamingEngineStateManagerStopper>(this, &m_stopDone);
        m_stopperThread = std::make_unique<CVxThread>();
        m_stopperThread->setObjectName(CVxString::fromLatin1("Stopper"));
        m_stopper->moveToThread(m_stopperThread.get());
        m_stopperThread->start(CVxThread::InheritPriority);
    }
    m_stopDone.reset();
    m_asyncStopping.store(true, std::memory_order_release);
    m_notifyAfterAsyncStop = false;
    CVxObject::postEvent(m_stopper.get(), new CVxStreamingEngineAsyncStopEvent(VxEventStopperStop, flags));
}

void CVxStreamingEngineStateManager::postAsyncStopFinished()
{
    m_engine->postEvent(new CVxEvent(VxEventEngineAsyncStopFinished));
}

void CVxStreamingEngineStateManager::onAsyncStopFinished()
{
    if (!isAsyncStopping())
        return;
    resetState(m_notifyAfterAsyncStop);
    std::unique_ptr<BaseRequest> pending = std::move(m_pendingRequest);
    m_asyncStopping.store(false, std::memory_order_release);
    m_notifyAfterAsyncStop = false;
    if (!pending)
        return;
    processRequest(*pending);
    if (!pending->deferredStop)
        return;
    if (isAsyncStopping()) {
        if (m_pendingRequest)
            mergeStopIntoPending(pending->deferredStopFlags);
        else
            m_notifyAfterAsyncStop = true;
        return;
    }
    if (m_engine->getState() != CVxStreamingEngine::VxStateStopped) {
        startAsyncStop(pending->deferredStopFlags);
        m_notifyAfterAsyncStop = true;
    }
}

void CVxStreamingEngineStateManager::stopSync(std::int32_t flags, bool notify)
{
    if (isAsyncStopping()) {
        // The waiting seek still runs, then this stop ends it.
        if (m_pendingRequest && m_pendingRequest->type == VxRequestSeek) {
            m_pendingRequest->deferredStop = false;
            m_pendingRequest->deferredStopFlags = 0;
        } else {
            m_pendingRequest.reset();
        }
        // The asynchronous stop may be the one that reaches state 0; then it reports what this stop
        // was asked to report, or the change would go unheard.
        m_notifyAfterAsyncStop = m_notifyAfterAsyncStop || notify;
        m_stopDone.wait(CVxWaitableEvent::WaitForever);
        m_engine->processEvents(VxEventEngineAsyncStopFinished);
        if (m_engine->getState() == CVxStreamingEngine::VxStateStopped) {
            resetState(notify);
            return;
        }
    } else {
        if (m_engine->getState() == CVxStreamingEngine::VxStateStopped)
            return;
        if (!(flags & VxStopNoAutoInterrupt) && (m_engine->flags() & CVxStreamingEngine::VxEngineInterruptingStops))
            flags |= VxStopInterrupt;
    }
    m_stopping.store(true, std::memory_order_release);
    stopComponents(flags);
    m_stopping.store(false, std::memory_order_release);
    resetState(notify);
}

void CVxStreamingEngineStateManager::stopComponent(CVxStreamingComponent* component, std::int32_t flags)
{
    if (!component)
        return;
    component->setStopping(true);
    m_engine->stopComponent(component, flags);
    component->setStopping(false);
}

void CVxStreamingEngineStateManager::stopComponents(std::int32_t flags)
{
    m_engine->setWebReaderInterruptMode(true);
    if (flags & VxStopInterrupt)
        m_engine->setInterrupted(true);
    stopComponent(m_engine->videoSource(), flags);
    stopComponent(m_engine->audioSource(), flags);
    m_engine->setWebReaderInterruptMode(false);
    stopComponent(m_engine->videoProcessor(), flags);
    if (IVxEngineOutput* output = m_engine->output())
        output->stopPlayback();
    m_engine->clearFirstFrame();
    stopComponent(m_engine->fileWriter(), flags);
    m_engine->resetFrameInterval();
    if (flags & VxStopInterrupt)
        m_engine->setInterrupted(false);
}

void CVxStreamingEngineStateManager::resetState(bool notify)
{
    const std::int32_t previousState = m_engine->getState();
    m_stopping.store(true, std::memory_order_release);
    // Notices that the stopped components left behind are handled now, while the request they
    // belong to is still the current one, and in an order that keeps their meaning.
    for (const int type : { VxEventEngineCaptureDeviceCaps, VxEventEngineCapturePreviewResolution,
             VxEventEngineRecordingDuration, VxEventEngineAudioOutputLevels, VxEventEnginePreloadCompleted,
             VxEventEngineStatus, VxEventEngineCompileCompleted })
        m_engine->processEvents(type);
    m_engine->setState(CVxStreamingEngine::VxStateStopped, 0, notify);
    if (previousState == CVxStreamingEngine::VxStatePlayback)
        m_engine->notifyPlaybackStopped();
    m_engine->resetRequestFields();
    m_stopping.store(false, std::memory_order_release);
}
