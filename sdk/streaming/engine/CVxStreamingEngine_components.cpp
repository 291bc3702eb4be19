#include "CVxStreamingEngine.h"

#include "CVxMessageLogger.h"
#include "CVxOpenGLContext.h"
#include "CVxStreamingEngineStateManager.h"
#include "IVxWebReaderInterrupt.h"
#include "VxStreamingComponentEvents.h"

namespace {

constexpr unsigned kComponentWaitMs = 5000;

} // namespace

IVxEngineFileWriter* CVxStreamingEngine::fileWriter() const
{
    const std::lock_guard<std::mutex> lock(m_fileWriterLock);
    return m_fileWriter.get();
}

bool CVxStreamingEngine::PrepareFileWriter()
{
    const std::lock_guard<std::mutex> lock(m_fileWriterLock);
    if (m_fileWriterThread)
        return true;
    m_fileWriterThread = std::make_unique<CVxThread>();
    m_fileWriterThread->setObjectName(CVxString::fromLatin1("File Writer Thread"));
    if (m_fileWriterParams)
        m_fileWriterParams->glContext->moveToThread(m_fileWriterThread.get());
    m_fileWriter = m_factory->createFileWriter(this, std::move(m_fileWriterParams));
    if (m_fileWriter) {
        m_fileWriter->setObjectName(CVxString::fromLatin1("File writer"));
        m_fileWriter->moveToThread(m_fileWriterThread.get());
    }
    m_fileWriterThread->start(CVxThread::InheritPriority);
    if (m_fileWriter)
        CVxObject::postEvent(m_fileWriter.get(), new CVxEvent(VxEventComponentStartUp));
    return true;
}

void CVxStreamingEngine::reclaimResources(std::int32_t componentMask, std::int32_t kindMask, bool async)
{
    if (!async)
        m_stateManager->stop(0);
    if (componentMask & VxComponentVideoSource)
        reclaimComponent(m_videoSource.get(), kindMask, async);
    if (componentMask & VxComponentAudioSource)
        reclaimComponent(m_audioSource.get(), kindMask, async);
    if (componentMask & VxComponentVideoProcessor) {
        if (kindMask & 4) {
            const std::shared_lock<std::shared_mutex> lock(m_timelinesLock);
            for (const auto& entry : m_timelines) {
                entry.second->forEachEffectContext(
                    [this](IVxEffectContext* context) { postEffectContextCleanup(context, 1); });
            }
        }
        reclaimComponent(m_videoProcessor.get(), kindMask, async);
    }
    if (componentMask & VxComponentFileWriter)
        reclaimComponent(fileWriter(), kindMask, async);
}

void CVxStreamingEngine::reclaimComponent(CVxStreamingComponent* component, std::int32_t kindMask, bool async)
{
    if (!component)
        return;
    if (async) {
        CVxObject::postEvent(
            component, new CVxStreamingSyncRequestEvent(CVxStreamingSyncRequestEvent::Reclaim, kindMask, nullptr));
        return;
    }
    CVxWaitableEvent reply(false, false);
    CVxObject::postEvent(
        component, new CVxStreamingSyncRequestEvent(CVxStreamingSyncRequestEvent::Reclaim, kindMask, &reply));
    waitForReply(&reply, "Unable to reclaim resources for streaming component ", component);
}

void CVxStreamingEngine::stopComponent(CVxStreamingComponent* component, std::int32_t flags)
{
    if (!component)
        return;
    CVxWaitableEvent reply(false, false);
    CVxObject::postEvent(
        component, new CVxStreamingSyncRequestEvent(CVxStreamingSyncRequestEvent::Stop, flags, &reply));
    waitForReply(&reply, "Unable to stop streaming component ", component);
}

void CVxStreamingEngine::waitForReply(CVxWaitableEvent* reply, const char* what, CVxStreamingComponent* component)
{
    if (reply->wait(kComponentWaitMs))
        return;
    CVxMessageLogger().error() << what << component->objectName() << " within "
                               << "5"
                               << " seconds. System may freeze!";
    reply->wait(CVxWaitableEvent::WaitForever);
}

void CVxStreamingEngine::postEffectContextCleanup(IVxEffectContext* context, std::int32_t mode)
{
    if (!context)
        return;
    if (!m_videoProcessor) {
        CVxMessageLogger().error(mode == CVxVideoProcessorCleanupEffectContextEvent::Release
                ? "Failed to release resources from effect context object since video processor is not available!"
                : "Failed to clear cached resources from effect context object since video processor is not "
                  "available!");
        return;
    }
    context->AddRef();
    CVxObject::postEvent(m_videoProcessor.get(),
        new CVxVideoProcessorCleanupEffectContextEvent(mode, CVxComPtr<IVxEffectContext>(context)));
}

void CVxStreamingEngine::releaseEffectContext(IVxEffectContext* context)
{
    postEffectContextCleanup(context, CVxVideoProcessorCleanupEffectContextEvent::Release);
}

void CVxStreamingEngine::retainEffectContext(IVxEffectContext* context)
{
    if (!context)
        return;
    const std::lock_guard<std::mutex> lock(m_effectContextsLock);
    if (m_effectContexts.insert(context).second)
        context->AddRef();
}

void CVxStreamingEngine::registerStreamingObject(CVxStreamingStopListener* object)
{
    if (!object)
        return;
    object->addRef();
    const std::lock_guard<std::mutex> lock(m_registeredObjectsLock);
    m_registeredObjects.emplace_back(object);
}

void CVxStreamingEngine::releaseRegisteredObjects()
{
    std::vector<CVxRefPtr<CVxStreamingStopListener>> registered;
    {
        const std::lock_guard<std::mutex> lock(m_registeredObjectsLock);
        registered.swap(m_registeredObjects);
    }
    // Told outside the lock, so that a listener may register again.
    for (const CVxRefPtr<CVxStreamingStopListener>& object : registered)
        object->onStreamingStopped();
}

void CVxStreamingEngine::setInterrupted(bool interrupted)
{
    m_interruption->setInterruption(interrupted);
}

void CVxStreamingEngine::setWebReaderInterruptMode(bool interrupt)
{
    if (m_webReaderInterrupt)
        m_webReaderInterrupt->setInterruptMode(interrupt);
}
