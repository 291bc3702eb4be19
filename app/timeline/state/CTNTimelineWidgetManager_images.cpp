// Thumbnails of image files: counted on the GUI thread, loaded, turned and scaled on a worker.
#include "CTNEngineManager.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNWorkerJob.h"
#include "SVxAVFileInfo.h"
#include "TNThumbnailPicture.h"

#include <cstring>
#include <memory>

void CTNTimelineWidgetManager::addImageThumbnail(const QString& path)
{
    auto entry = m_imageThumbnails.find(path);
    if (entry != m_imageThumbnails.end()) {
        ++entry->useCount;
        return;
    }
    CTNEngineManager* bridge = CTNEngineManager::instance();
    SVxAVFileInfo info;
    std::memset(&info, 0, sizeof info);
    // A path that is not an image leaves no entry, so a later add probes it again and its release
    // does nothing.
    if (!bridge || !bridge->getAVFileInfo(path, &info) || info.avFileType != VxAVFileTypeImage)
        return;
    // Entered before the load starts, so that further adds just raise the count and
    // storeImageThumbnail() finds an entry to fill.
    m_imageThumbnails.insert(path, SImageThumbnail { 1, QImage() });
    const int rotation = info.videoStreamCount > 0 ? info.videoStreamInfo.displayRotation : 0;
    auto thumbnail = std::make_shared<QImage>();
    auto* job = new CTNWorkerJob([path, rotation, thumbnail] { *thumbnail = readThumbnailPicture(path, rotation); });
    // Both functors share one image: the worker writes it, and this thread reads it once the job
    // is done. Connected before start(), so the end cannot be missed; if the manager goes first,
    // the callback is not run.
    job->whenDone(this, [this, path, thumbnail] { storeImageThumbnail(path, *thumbnail); });
    job->start();
}

void CTNTimelineWidgetManager::storeImageThumbnail(const QString& path, const QImage& thumbnail)
{
    // Looked up afresh: the last user may have released the path during the load, and the result
    // is then dropped.
    auto entry = m_imageThumbnails.find(path);
    if (entry == m_imageThumbnails.end())
        return;
    entry->thumbnail = thumbnail;
    emit imageThumbnailReady(path);
}

void CTNTimelineWidgetManager::releaseImageThumbnail(const QString& path)
{
    auto entry = m_imageThumbnails.find(path);
    // At 0 the entry goes with its picture, and the next add loads the file anew.
    if (entry != m_imageThumbnails.end() && --entry->useCount <= 0)
        m_imageThumbnails.erase(entry);
}

QImage CTNTimelineWidgetManager::getImageThumbnail(const QString& path) const
{
    return m_imageThumbnails.value(path).thumbnail;
}
