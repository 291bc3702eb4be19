#include "CVxStreamingEngine.h"

#include "CVxHostAudioSamplesAllocator.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLContext.h"
#include "CVxStreamingEngineStateManager.h"
#include "CVxWebReaderManager.h"
#include "IVxStreamingEngineCallback.h"
#include "IVxVideoFrame.h"
#include "SVxEngineGpuSetup_p.h"
#include "VxEnginePoolBudget.h"
#include "VxStreamingComponentEvents.h"

#include <cstdlib>

namespace {

// As atoi reads it, but into 64 bits: a pool may be larger than 2 GiB.
std::int64_t poolSizeFromEnvironment()
{
    const char* text = std::getenv("VX_ENGINE_POOL_SIZE_IN_BYTE");
    if (!text)
        return 0;
    const long long value = std::strtoll(text, nullptr, 10);
    return value > 0 ? value : 0;
}

std::unique_ptr<CVxThread> makeComponentThread(const char* name)
{
    auto thread = std::make_unique<CVxThread>();
    thread->setObjectName(CVxString::fromLatin1(name));
    return thread;
}

} // namespace

std::unique_ptr<CVxStreamingEngine> CVxStreamingEngine::create(
    std::uint32_t flags, std::unique_ptr<IVxStreamingComponentFactory> factory)
{
    SVxEngineGpuSetup setup;
    if (!setup.createDeviceAndContexts())
        return nullptr;
    const SVxEngineGpuInfo info = setup.queryDeviceInfo();
    return std::unique_ptr<CVxStreamingEngine>(new CVxStreamingEngine(flags, std::move(factory), setup, info));
}

CVxStreamingEngine::CVxStreamingEngine(std::uint32_t flags, std::unique_ptr<IVxStreamingComponentFactory> factory,
    SVxEngineGpuSetup& setup, const SVxEngineGpuInfo& info)
    : CVxPlatformEventHandler(0)
    , m_flags(flags)
    , m_factory(std::move(factory))
    , m_gpuInfo(info)
    // Made before the components, which may ask for it as soon as they start.
    , m_interruption(new CVxInterruptionRefObject())
{
    IVxAudioSamplesAllocator* allocator = nullptr;
    if (VxCreateHostAudioSamplesAllocator(nullptr, &allocator) == VxResultSuccess)
        m_audioAllocator.reset(allocator);
    m_webReaderManager = std::make_unique<CVxWebReaderManager>(this);
    m_webReaderInterrupt = m_webReaderManager.get();
    m_poolSize = poolSizeFromEnvironment();
    createCaptureTables();

    m_synchronizerParams = setup.makeParams(
        setup.videoSource->glContext, "Failed to create OpenGL context for video frame synchronizer!");

    startVideoSource(std::move(setup.videoSource));
    startVideoProcessor(std::move(setup.videoProcessor));
    m_fileWriterParams = std::move(setup.fileWriter);
    startAudioSource();
    m_audioDevice = m_factory->defaultAudioOutputDevice();
    startOutput();
    m_stateManager = std::make_unique<CVxStreamingEngineStateManager>(this);
}

void CVxStreamingEngine::startVideoSource(std::unique_ptr<SQelOglContextInitParams> gpu)
{
    m_videoSourceThread = makeComponentThread("Video Source Thread");
    gpu->glContext->moveToThread(m_videoSourceThread.get());
    m_videoSource = m_factory->createVideoSource(this, std::move(gpu));
    if (m_videoSource) {
        m_videoSource->setObjectName(CVxString::fromLatin1("video source"));
        m_videoSource->moveToThread(m_videoSourceThread.get());
    }
    m_videoSourceThread->start(CVxThread::InheritPriority);
    if (m_videoSource)
        CVxObject::postEvent(m_videoSource.get(), new CVxEvent(VxEventComponentStartUp));
}

void CVxStreamingEngine::startVideoProcessor(std::unique_ptr<SQelOglContextInitParams> gpu)
{
    m_videoProcessorThread = makeComponentThread("Video Processor Thread");
    m_videoProcessorThread->createQEventLoop = true;
    gpu->glContext->moveToThread(m_videoProcessorThread.get());
    m_videoProcessor = m_factory->createVideoProcessor(this, std::move(gpu));
    if (m_videoProcessor) {
        m_videoProcessor->setObjectName(CVxString::fromLatin1("video processor"));
        m_videoProcessor->moveToThread(m_videoProcessorThread.get());
    }
    m_videoProcessorThread->start(CVxThread::InheritPriority);
    if (m_videoProcessor)
        CVxObject::postEvent(m_videoProcessor.get(), new CVxEvent(VxEventComponentStartUp));
}

void CVxStreamingEngine::startAudioSource()
{
    m_audioSource = m_factory->createAudioSource(this);
    if (m_audioSource)
        m_audioSource->setObjectName(CVxString::fromLatin1("audio source"));
    m_audioSourceThread = makeComponentThread("Audio Source Thread");
    if (m_audioSource)
        m_audioSource->moveToThread(m_audioSourceThread.get());
    m_audioSourceThread->start(CVxThread::InheritPriority);
    if (m_audioSource)
        CVxObject::postEvent(m_audioSource.get(), new CVxEvent(VxEventAudioSourceStartUp));
}

void CVxStreamingEngine::startOutput()
{
    m_output = m_factory->createOutput(this);
    if (!m_output)
        return;
    m_output->setObjectName(CVxString::fromLatin1("Output Thread"));
    m_output->start(CVxThread::TimeCriticalPriority);
}

CVxStreamingEngine::~CVxStreamingEngine()
{
    m_stateManager->stop(0);
    releaseTimelines();
    m_stateManager.reset();

    reclaimComponent(m_videoSource.get(), 4, false);
    retireComponent(std::move(m_videoSource), std::move(m_videoSourceThread));
    reclaimComponent(m_videoProcessor.get(), 4, false);
    retireComponent(std::move(m_videoProcessor), std::move(m_videoProcessorThread));
    reclaimComponent(m_audioSource.get(), 4, false);
    retireComponent(std::move(m_audioSource), std::move(m_audioSourceThread));
    if (m_output) {
        m_output->shutDown();
        m_output->wait(CVxThread::WaitForever);
        m_output.reset();
    }
    std::unique_ptr<IVxEngineFileWriter> writer;
    std::unique_ptr<CVxThread> writerThread;
    {
        const std::lock_guard<std::mutex> lock(m_fileWriterLock);
        writer = std::move(m_fileWriter);
        writerThread = std::move(m_fileWriterThread);
    }
    reclaimComponent(writer.get(), 4, false);
    retireComponent(std::move(writer), std::move(writerThread));
    m_fileWriterParams.reset();
    m_synchronizerParams.reset();
    // After the components, whose web readers use it.
    m_webReaderInterrupt = nullptr;
    m_webReaderManager.reset();

    const std::lock_guard<std::mutex> lock(m_effectContextsLock);
    for (IVxEffectContext* context : m_effectContexts)
        context->Release();
    m_effectContexts.clear();
}

void CVxStreamingEngine::retireComponent(
    std::unique_ptr<CVxStreamingComponent> component, std::unique_ptr<CVxThread> thread)
{
    if (!thread)
        return;
    // Deleted on its own thread, which the quit below lets finish first.
    if (component)
        component.release()->deleteLater();
    thread->quit();
    thread->wait(CVxThread::WaitForever);
}

std::unique_ptr<SQelOglContextInitParams> CVxStreamingEngine::takeSynchronizerContextParams()
{
    return std::move(m_synchronizerParams);
}

void CVxStreamingEngine::setEngineCallback(IVxStreamingEngineCallback* callback)
{
    m_stateManager->stop(0);
    m_callback = callback;
}

std::int32_t CVxStreamingEngine::getState(std::int32_t* substate) const
{
    const std::int32_t word = m_stateWord.load(std::memory_order_acquire);
    if (substate)
        *substate = word >> 16;
    return word & 0xFFFF;
}

void CVxStreamingEngine::setState(std::int32_t state, std::int32_t substate, bool notify)
{
    const std::int32_t word = static_cast<std::int32_t>(static_cast<std::uint32_t>(substate) << 16) | (state & 0xFFFF);
    const std::int32_t previous = m_stateWord.exchange(word, std::memory_order_acq_rel);
    if ((previous & 0xFFFF) == (state & 0xFFFF) || !notify || !m_callback)
        return;
    m_callback->onStreamingEngineStateChanged(state);
}

void CVxStreamingEngine::notifyWaitingStatusChanged(bool isVideo, bool waiting)
{
    if (m_callback)
        m_callback->onWaitingStatusChanged(isVideo, waiting);
}

void CVxStreamingEngine::stop(std::int32_t flags)
{
    m_stateManager->stop(flags);
}

void CVxStreamingEngine::getPoolBudget(std::int32_t kind, std::int64_t* primary, std::int64_t* secondary) const
{
    const SVxEnginePoolBudget budget = VxEnginePoolBudget(m_flags, m_poolSize, kind);
    if (primary)
        *primary = budget.primary;
    if (secondary)
        *secondary = budget.secondary;
}
