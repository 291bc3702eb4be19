// Thumbnails of image files: counted on the GUI thread, loaded, turned and scaled on a worker.
#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNTimelineWidgetManager.h"
#include "SVxAVFileInfo.h"

#include <QImageReader>
#include <QPointer>
#include <QThreadPool>
#include <QTransform>

#include <cstring>

namespace {

QImage loadImageThumbnail(const QString& path, int rotation)
{
    QImage image = QImageReader(path).read();
    if (image.isNull())
        return image;
    if (rotation == 1 || rotation == 3)
        image = image.transformed(QTransform().rotate(rotation == 1 ? 90 : 270), Qt::SmoothTransformation);
    return CTNClipData::scaleThumbnail(image, 60, 34);
}

} // namespace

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
    if (!bridge || !bridge->getAVFileInfo(path, &info) || info.avFileType != VxAVFileTypeImage)
        return;
    m_imageThumbnails.insert(path, SImageThumbnail { 1, QImage() });
    const int rotation = info.videoStreamCount > 0 ? info.videoStreamInfo.displayRotation : 0;
    QPointer<CTNTimelineWidgetManager> receiver(this);
    QThreadPool::globalInstance()->start([receiver, path, rotation] {
        const QImage thumbnail = loadImageThumbnail(path, rotation);
        // The state may be gone by now: the queued call then lands nowhere.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [receiver, path, thumbnail] {
                if (receiver)
                    receiver->storeImageThumbnail(path, thumbnail);
            },
            Qt::QueuedConnection);
    });
}

void CTNTimelineWidgetManager::storeImageThumbnail(const QString& path, const QImage& thumbnail)
{
    auto entry = m_imageThumbnails.find(path);
    if (entry == m_imageThumbnails.end())
        return;
    entry->thumbnail = thumbnail;
    emit imageThumbnailReady(path);
}

void CTNTimelineWidgetManager::releaseImageThumbnail(const QString& path)
{
    auto entry = m_imageThumbnails.find(path);
    if (entry != m_imageThumbnails.end() && --entry->useCount <= 0)
        m_imageThumbnails.erase(entry);
}

QImage CTNTimelineWidgetManager::getImageThumbnail(const QString& path) const
{
    return m_imageThumbnails.value(path).thumbnail;
}
