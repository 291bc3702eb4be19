/*
 * Reads a picture file on a pool thread, turns and scales it, and leaves the result for the job's
 * own thread. start() queues run(), which writes m_thumbnail, raises m_done and then emits
 * `loaded`; until m_done is seen, thumbnail() gives a null image.
 */
#include "CTNImageThumbnailJob.h"

#include "CTNClipData.h"

#include <QImageReader>
#include <QThreadPool>
#include <QTransform>

CTNImageThumbnailJob::CTNImageThumbnailJob(const QString& path, int rotation)
    : m_path(path)
    , m_rotation(rotation)
{
    connect(this, &CTNImageThumbnailJob::loaded, this, &QObject::deleteLater, Qt::QueuedConnection);
}

void CTNImageThumbnailJob::start()
{
    m_started.store(1, std::memory_order_release);
    QThreadPool::globalInstance()->start([this] { run(); });
}

void CTNImageThumbnailJob::run()
{
    m_started.load(std::memory_order_acquire);
    QImage image = QImageReader(m_path).read();
    // Turned before it is scaled, so that the thumbnail box is fitted to the picture as displayed:
    // 400x100 with rotation 1 becomes 100x400 first.
    if (!image.isNull() && (m_rotation == 1 || m_rotation == 3))
        image = image.transformed(QTransform().rotate(m_rotation == 1 ? 90 : 270), Qt::SmoothTransformation);
    m_thumbnail = CTNClipData::scaleThumbnail(image, CTNClipData::kThumbnailWidth, CTNClipData::kThumbnailHeight);
    // Must follow the write of m_thumbnail: the release pairs with the acquire in thumbnail().
    m_done.store(1, std::memory_order_release);
    // Queued to the job's own thread.
    emit loaded();
}

QImage CTNImageThumbnailJob::thumbnail() const
{
    return m_done.load(std::memory_order_acquire) ? m_thumbnail : QImage();
}
