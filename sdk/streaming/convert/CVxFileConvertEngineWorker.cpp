#include "CVxFileConvertEngineWorker_p.h"

#include "CVxFFmpegAudioReaderFactory.h"
#include "CVxFFmpegVideoReaderFactory.h"
#include "CVxFileConvertEngine.h"
#include "CVxFileConvertEngineReaderWorker_p.h"
#include "CVxFileConvertEngineWriter_p.h"
#include "CVxHostAudioSamplesAllocator.h"
#include "CVxHostVideoFrameAllocator.h"
#include "CVxMessageLogger.h"
#include "SVxFileConvertTask_p.h"
#include "VxFileConvertCacheFolder_p.h"
#include "VxFileConvertEvents_p.h"
#include "VxFileConvertThreads_p.h"

namespace {

constexpr int kVideoFrameLineAlignment = 16;

} // namespace

CVxFileConvertEngineWorker::CVxFileConvertEngineWorker(CVxFileConvertEngine* owner, const CVxString& cacheLocation)
    : m_owner(owner)
    , m_cacheFolder(VxFileConvertCacheFolder(cacheLocation))
    , m_reverse(this)
    , m_videoReader(std::make_unique<CVxFileConvertEngineReaderWorker>(this, CVxFileConvertEngineReaderWorker::Video))
    , m_videoReaderThread(std::make_unique<CVxThread>())
    , m_audioReader(std::make_unique<CVxFileConvertEngineReaderWorker>(this, CVxFileConvertEngineReaderWorker::Audio))
    , m_audioReaderThread(std::make_unique<CVxThread>())
    , m_writer(std::make_unique<CVxFileConvertEngineWriter>(this))
    , m_writerThread(std::make_unique<CVxThread>())
{
    IVxAudioSamplesAllocator* audioAllocator = nullptr;
    VxCreateHostAudioSamplesAllocator(nullptr, &audioAllocator);
    m_audioAllocator.reset(audioAllocator);
    IVxVideoFrameAllocator* videoAllocator = nullptr;
    VxCreateHostVideoFrameAllocator(nullptr, kVideoFrameLineAlignment, &videoAllocator);
    m_videoAllocator.reset(videoAllocator);
    VxStartOnThread(m_videoReader.get(), m_videoReaderThread.get(), "video file reader", "Video File Reader Thread");
    VxStartOnThread(m_audioReader.get(), m_audioReaderThread.get(), "audio file reader", "Audio File Reader Thread");
    VxStartOnThread(m_writer.get(), m_writerThread.get(), "file writer", "File Writer Thread");
    if (m_cacheFolder.isEmpty())
        CVxMessageLogger().error("File convert: no cache location, reversed conversions cannot run!");
    VxClearFileConvertCacheFolderOnce(m_cacheFolder);
}

CVxFileConvertEngineWorker::~CVxFileConvertEngineWorker()
{
    VxSendConvertRequest(m_videoReader.get(), CVxFileConvertEngineRequest::BarrierBeforeCleanup,
        "Unable to clean up video file reader worker");
    VxRetireOnThread(std::move(m_videoReader), std::move(m_videoReaderThread));
    VxSendConvertRequest(m_audioReader.get(), CVxFileConvertEngineRequest::BarrierBeforeCleanup,
        "Unable to clean up audio file reader worker");
    VxRetireOnThread(std::move(m_audioReader), std::move(m_audioReaderThread));
    VxRetireOnThread(std::move(m_writer), std::move(m_writerThread));
    m_reverse.clear();
    VxcReleaseScaleContext(&m_scaleContext);
}

void CVxFileConvertEngineWorker::customEvent(CVxEvent* event)
{
    switch (event->type()) {
    case VxConvertEventTakeNextTask:
        onTakeNextTask();
        break;
    case VxConvertEventRunEnded: {
        const auto* ended = static_cast<CVxFileConvertEvent*>(event);
        onRunEnded(std::int32_t(ended->code), ended->value);
        break;
    }
    case VxConvertEventRestartTask:
        onRestartTask(std::int32_t(static_cast<CVxFileConvertEvent*>(event)->code));
        break;
    case VxConvertEventCancelTask:
        onCancelTask(static_cast<CVxFileConvertEvent*>(event)->value);
        break;
    case VxConvertEventRequest:
        onStopRequest(static_cast<CVxFileConvertEngineRequest*>(event));
        break;
    case VxConvertEventVideoFrame: {
        const auto* video = static_cast<CVxFileConvertVideoFrameEvent*>(event);
        onVideoFrame(video->frame.get(), video->time, video->firstFrame);
        break;
    }
    case VxConvertEventAudioSamples: {
        const auto* audio = static_cast<CVxFileConvertAudioSamplesEvent*>(event);
        onAudioSamples(audio->samples.get(), audio->time);
        break;
    }
    default:
        break;
    }
}

bool CVxFileConvertEngineWorker::takeCredit(std::atomic<std::int32_t>* credits)
{
    if (credits->fetch_sub(1, std::memory_order_acq_rel) >= 1)
        return true;
    credits->fetch_add(1, std::memory_order_acq_rel);
    return false;
}

void CVxFileConvertEngineWorker::returnVideoCredit(bool readOn)
{
    m_videoCredits.fetch_add(1, std::memory_order_acq_rel);
    if (readOn)
        CVxObject::postEvent(m_videoReader.get(), new CVxEvent(VxConvertEventReadNext));
}

void CVxFileConvertEngineWorker::returnAudioCredit(bool readOn)
{
    m_audioCredits.fetch_add(1, std::memory_order_acq_rel);
    if (readOn)
        CVxObject::postEvent(m_audioReader.get(), new CVxEvent(VxConvertEventReadNext));
}

CVxComPtr<IVxVideoFileReader> CVxFileConvertEngineWorker::createVideoReader(const CVxString& path, bool highBitDepth)
{
    const CVxMessageLogger log;
    if (!m_videoReaderFactory && !m_videoReaderFactoryFailed) {
        IVxVideoEffectResourceManager* resources = nullptr;
        IVxVideoFileReaderFactory* factory = nullptr;
        if (CreateVideoEffectResourceManager(m_videoAllocator.get(), nullptr, nullptr, true, &resources) >= 0)
            m_videoResources.reset(resources);
        if (m_videoResources && CreateFFmpegVideoReaderFactory(m_videoResources.get(), 0, nullptr, &factory) >= 0)
            m_videoReaderFactory.reset(factory);
        m_videoReaderFactoryFailed = !m_videoReaderFactory;
        if (m_videoReaderFactoryFailed)
            log.error("Failed to create ffmpeg video file reader factory!");
    }
    if (!m_videoReaderFactory)
        return nullptr;
    CVxSettingsMap settings;
    settings.emplace(CVxString::fromLatin1("icon-reader"), CVxVariant(true));
    if (highBitDepth)
        settings.emplace(CVxString::fromLatin1("reader-enable-high-bit-depth-video-frame"), CVxVariant(true));
    IVxVideoFileReader* reader = nullptr;
    m_videoReaderFactory->createReader(path, settings, 0, nullptr, &reader);
    if (!reader)
        log.error() << "Failed to create icon video file reader for " << path;
    return CVxComPtr<IVxVideoFileReader>(reader);
}

CVxComPtr<IVxAudioFileReader> CVxFileConvertEngineWorker::createAudioReader(const CVxString& path)
{
    const CVxMessageLogger log;
    if (!m_audioReaderFactory && !m_audioReaderFactoryFailed) {
        IVxAudioFileReaderFactory* factory = nullptr;
        if (CreateFFmpegAudioReaderFactory(nullptr, &factory) >= 0)
            m_audioReaderFactory.reset(factory);
        m_audioReaderFactoryFailed = !m_audioReaderFactory;
        if (m_audioReaderFactoryFailed)
            log.error("CreateFFmpegAudioReaderFactory() failed!");
    }
    if (!m_audioReaderFactory)
        return nullptr;
    IVxAudioFileReader* reader = nullptr;
    m_audioReaderFactory->createReader(path, nullptr, -1, &reader);
    if (!reader)
        log.error() << "Failed to create audio file reader for " << path;
    return CVxComPtr<IVxAudioFileReader>(reader);
}
