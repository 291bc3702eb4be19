/*
 * Creates the streaming engine on first need and runs the live windows' frame synchronizer on a
 * thread of its own. EnsureStreamingEngine makes the engine once, registers the context for its
 * callbacks and then starts the synchronizer. A component factory has to be set before that, since
 * creation uses it up. stopFrameSynchronizer takes the synchronizer and its thread down again.
 */
#include "CVxStreamingContext.h"

#include "CVxOpenGLContext.h"
#include "CVxStreamingComponentFactory.h"
#include "CVxStreamingEngine.h"
#include "CVxStreamingImageGrabberCallbackBase.h"
#include "CVxThread.h"
#include "IVxLiveWindowFactory.h"
#include "VxStreamingContextFlags.h"

// Refused once the engine exists, because the factory is read during creation. Before that, a
// second factory replaces the first.
bool CVxStreamingContext::setStreamingComponentFactory(std::unique_ptr<IVxStreamingComponentFactory> factory)
{
    if (m_engine || !factory)
        return false;
    m_componentFactory = std::move(factory);
    return true;
}

bool CVxStreamingContext::EnsureStreamingEngine()
{
    if (m_engine)
        return true;
    // Moved out even if creation then fails, so a later attempt falls back to the default factory.
    std::unique_ptr<IVxStreamingComponentFactory> factory = std::move(m_componentFactory);
    if (!factory)
        factory = std::make_unique<CVxStreamingComponentFactory>();
    m_engine
        = CVxStreamingEngine::create(std::uint32_t(VxEngineFlagsFromContextFlags(m_creationFlags)), std::move(factory));
    if (!m_engine)
        return false;
    m_engine->setEngineCallback(this);
    m_engine->setCapturedFrameCallback(this);
    m_engine->setCapturedAudioCallback(this);
    startFrameSynchronizer();
    return true;
}

void CVxStreamingContext::startFrameSynchronizer()
{
    const std::shared_ptr<IVxLiveWindowFactory> liveWindows = VxLiveWindowFactory();
    if (!liveWindows)
        return;
    std::unique_ptr<SQelOglContextInitParams> gpu = m_engine->takeSynchronizerContextParams();
    if (!gpu)
        return;
    auto thread = std::make_unique<CVxThread>();
    thread->setObjectName(CVxString::fromLatin1("live window handler"));
    // The context is moved while gpu still owns the parameters; the next statement gives them
    // away. Both moves come before the thread starts.
    gpu->glContext->moveToThread(thread.get());
    m_frameSynchronizer = liveWindows->createFrameSynchronizer(this, std::move(gpu));
    if (!m_frameSynchronizer)
        return;
    m_frameSynchronizer->moveToThread(thread.get());
    thread->start(CVxThread::InheritPriority);
    m_liveWindowThread = std::move(thread);
}

void CVxStreamingContext::stopFrameSynchronizer()
{
    if (!m_frameSynchronizer)
        return;
    // Deleted on its thread, where its GPU context lives; the quit lets that happen first.
    m_frameSynchronizer.release()->deleteLater();
    m_liveWindowThread->quit();
    // The thread object may be destroyed only after its run has ended.
    m_liveWindowThread->wait(CVxThread::WaitForever);
    m_liveWindowThread.reset();
}

void CVxStreamingContext::stop(std::int32_t flags)
{
    // The caller's lowest three bits pass and 0x8 is added each time: 0x15 becomes 0xD.
    if (m_engine)
        m_engine->stop((flags & 0x7) | 0x8);
}

std::int32_t CVxStreamingContext::getStreamingEngineState() const
{
    return m_engine ? m_engine->getState() : 0;
}

void CVxStreamingContext::setImageGrabberCallback(CVxStreamingImageGrabberCallbackBase* callback)
{
    if (!EnsureStreamingEngine())
        return;
    m_engine->setImageGrabberCallback(callback);
    // Counted before the member lets go of its old callback, so setting the same one again does
    // not drop its last reference.
    if (callback)
        callback->addRef();
    m_imageGrabber.reset(callback);
}
