#include "CVxIconEngineWorker_p.h"

#include "CVxFFmpegVideoReaderFactory.h"
#include "CVxHostVideoFrameAllocator.h"
#include "CVxIconCache_p.h"
#include "CVxIconEngineEvents_p.h"
#include "CVxIconRequestQueue_p.h"
#include "CVxMessageLogger.h"
#include "CVxPlatformEventHandler.h"
#include "IVxAVFileExtraInfo.h"
#include "IVxVideoEffectResourceManager.h"
#include "SVxAVFileInfo.h"
#include "VxAVFileType.h"
#include "VxGetAVFileInfo.h"
#include "VxIconCropAndScale_p.h"
#include "VxIconSizes_p.h"
#include "VxImageReading.h"

#include <QTransform>

#include <algorithm>

namespace {

constexpr std::int64_t kFrameTolerance = 10000;

CVxSettingsMap readerSettingsFor(const CVxString& path)
{
    CVxSettingsMap settings;
    settings.emplace(CVxString::fromLatin1("icon-reader"), CVxVariant(true));
    IVxAVFileExtraInfo* made = nullptr;
    if (!VxGetAVFileExtraInfo(path, false, &made)) {
        CVxMessageLogger().error("Failed to get file extra info");
        return settings;
    }
    const CVxComPtr<IVxAVFileExtraInfo> extra(made);
    const int interval = extra->getMaxKeyframeInterval();
    if (interval > 0)
        settings.emplace(CVxString::fromLatin1("key-interval"), CVxVariant(interval));
    return settings;
}

} // namespace

CVxIconEngineWorker::CVxIconEngineWorker(CVxPlatformEventHandler* engine, CVxIconRequestQueue* queue,
    CVxIconCache* cache, CVxInterruptionRefObject* interrupt, int iconSize, int readerLimit)
    : m_engine(engine)
    , m_queue(queue)
    , m_cache(cache)
    , m_interrupt([interrupt] {
        interrupt->addRef();
        return CVxRefPtr<CVxInterruptionRefObject>(interrupt);
    }())
    , m_iconSize(iconSize)
    , m_readers(readerLimit)
{
}

CVxIconEngineWorker::~CVxIconEngineWorker()
{
    m_readers.clear();
    m_factory.reset();
    VxcReleaseScaleContext(&m_scaling);
}

void CVxIconEngineWorker::customEvent(CVxEvent* event)
{
    if (event->type() == VxIconEventWork) {
        processNextRequest();
        return;
    }
    if (event->type() == VxIconEventCommand) {
        auto* request = static_cast<CVxWorkerCommandEvent*>(event);
        runCommand(request->command);
        request->reply();
    }
}

void CVxIconEngineWorker::runCommand(int command)
{
    if (command != VxIconCommandReleaseReaders)
        return;
    m_readers.clear();
    VxcReleaseScaleContext(&m_scaling);
}

void CVxIconEngineWorker::processNextRequest()
{
    std::unique_ptr<SVxIconRequest> request = m_queue->takePending();
    if (!request)
        return;
    // The rows of a reopened timeline and the tiles ask for the same thumbnails through receivers of
    // their own, before any of them is delivered.
    request->result = m_cache->find(request->path, request->time, request->flags);
    if (!request->result) {
        request->result = makeThumbnail(*request);
        if (request->result)
            m_cache->store(request->path, request->time, request->flags, request->result);
    }
    if (m_queue->addFinished(std::move(request)))
        m_engine->postEvent(new CVxEvent(VxIconEventResultsReady));
    // One request per event, so that cancelling and clearing take effect between requests.
    if (m_queue->pendingCount() > 0)
        CVxObject::postEvent(this, new CVxEvent(VxIconEventWork));
}

CVxRefPtr<SVxIcon> CVxIconEngineWorker::makeThumbnail(const SVxIconRequest& request)
{
    if (VxGetAVFileTypeFromPath(request.path) == VxAVFileTypeImage)
        return makePictureThumbnail(request);
    return makeVideoThumbnail(request);
}

CVxRefPtr<SVxIcon> CVxIconEngineWorker::makePictureThumbnail(const SVxIconRequest& request) const
{
    // Read at the size whose shorter side is the icon size, the EXIF orientation applied.
    QImage picture = VxReadImageFromFile(request.path, true, QSize(m_iconSize, m_iconSize), VxImageScaleCover);
    if (picture.isNull())
        return nullptr;
    return CVxRefPtr<SVxIcon>(new SVxIcon(std::move(picture), request.time));
}

CVxRefPtr<SVxIcon> CVxIconEngineWorker::makeVideoThumbnail(const SVxIconRequest& request)
{
    const CVxComPtr<IVxVideoFrame> frame = readFrame(request);
    if (!frame)
        return nullptr;
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    const QSize size = VxVideoThumbnailSize(int(position.width), int(position.height), m_iconSize);
    QImage thumbnail(size, QImage::Format_RGBA8888_Premultiplied);
    if (thumbnail.isNull() || !VxIconCropAndScale(frame.get(), &thumbnail, &m_scaling))
        return nullptr;
    const int rotation = frame->GetDisplayRotation();
    if (rotation != 0)
        thumbnail = thumbnail.transformed(QTransform().rotate(90.0 * rotation), Qt::FastTransformation);
    return CVxRefPtr<SVxIcon>(new SVxIcon(std::move(thumbnail), request.time));
}

CVxComPtr<IVxVideoFrame> CVxIconEngineWorker::readFrame(const SVxIconRequest& request)
{
    const CVxComPtr<IVxVideoFileReader> reader = getReader(request.path);
    if (!reader || reader->getVideoStreamCount() < 1)
        return nullptr;
    SVxVideoStreamInfo info {};
    if (reader->getVideoStreamInfo(0, &info) != VxResultSuccess)
        return nullptr;
    if (info.width == 0 || info.height == 0) {
        CVxMessageLogger().error() << "Invalid width and/or height for video file " << request.path;
        return nullptr;
    }
    const std::int64_t time = std::clamp<std::int64_t>(request.time, 0, std::max<std::int64_t>(0, info.duration));
    SVxVideoReadRequest options;
    if (request.flags & CVxIconCache::kKeyFrameFlag)
        options.flags = SVxVideoReadRequest::KeyFramesOnly;
    IVxVideoFrame* frame = nullptr;
    if (reader->getVideoFrameAtTime(time, kFrameTolerance, SVxVideoResolution {}, 0, &options, &frame) < 0)
        return nullptr;
    return CVxComPtr<IVxVideoFrame>(frame);
}

CVxComPtr<IVxVideoFileReader> CVxIconEngineWorker::getReader(const CVxString& path)
{
    if (!ensureFactory())
        return nullptr;
    if (CVxComPtr<IVxVideoFileReader> kept = m_readers.find(path))
        return kept;
    IVxVideoFileReader* made = nullptr;
    if (m_factory->createReader(path, readerSettingsFor(path), 0, nullptr, &made) < 0 || !made) {
        CVxMessageLogger().error() << "Failed to create icon video file reader for " << path;
        return nullptr;
    }
    CVxComPtr<IVxVideoFileReader> reader(made);
    m_readers.insert(path, reader);
    return reader;
}

bool CVxIconEngineWorker::ensureFactory()
{
    if (m_factory)
        return true;
    if (m_factoryFailed)
        return false;
    m_factoryFailed = true;
    IVxVideoFrameAllocator* allocator = nullptr;
    if (VxCreateHostVideoFrameAllocator(nullptr, 0, &allocator) != VxResultSuccess)
        return false;
    const CVxComPtr<IVxVideoFrameAllocator> heldAllocator(allocator);
    IVxVideoEffectResourceManager* manager = nullptr;
    if (CreateVideoEffectResourceManager(allocator, nullptr, nullptr, true, &manager) != VxResultSuccess)
        return false;
    const CVxComPtr<IVxVideoEffectResourceManager> heldManager(manager);
    IVxVideoFileReaderFactory* factory = nullptr;
    if (CreateFFmpegVideoReaderFactory(manager, 0, m_interrupt.get(), &factory) != VxResultSuccess) {
        CVxMessageLogger().warning("Failed to create ffmpeg video file reader factory!");
        return false;
    }
    m_factory.reset(factory);
    m_factoryFailed = false;
    return true;
}
