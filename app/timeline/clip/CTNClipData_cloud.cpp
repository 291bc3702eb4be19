// A cloud clip view's thumbnails and waveform: local files beside the clip, named after it and
// the server's record, read on a worker, or downloaded there first.
#include "CTNClipData.h"

#include "CTNHttpGetEffectManager.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNWorkerJob.h"
#include "TNCloudFileNames.h"
#include "TNThumbnailPicture.h"
#include "TNWaveformChannelFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <memory>

namespace {

struct SClipFolder {
    QString folder; // D
    QString base; // B
};

SClipFolder clipFolderOf(const QString& path)
{
    const QFileInfo file(path);
    // Cuts at the first dot, so "clip.v2.mp4" gives "clip". A name that starts with a dot gives an
    // empty base, which both callers refuse.
    return { file.absolutePath(), file.fileName().section(QLatin1Char('.'), 0, 0) };
}

} // namespace

void CTNClipData::loadThumbnailFile(std::int64_t key, const QString& file)
{
    // Shared by the worker, which fills it, and the completion step, which reads it. The worker's
    // part captures only this image and the file name, so it never touches the view's members.
    auto thumbnail = std::make_shared<QImage>();
    auto* job = new CTNWorkerJob([file, thumbnail] { *thumbnail = readThumbnailPicture(file); });
    job->whenDone(this, [this, key, file, thumbnail] {
        // A file that gives no picture leaves the tile map as it was and its time still in
        // pendingThumbnails.
        if (thumbnail->isNull())
            return;
        thumbnails.insert(key, SThumbnail { 0, *thumbnail });
        pendingThumbnails.removeAll(key);
        if (ownerTrack)
            ownerTrack->update(thumbnailRepaintRect());
        // The picture at time 0 also serves as the cover of this media file in the browser.
        if (key == 0)
            emit CTNTimelineWidgetManager::getInstance()->signal_updateBrowserItemCoverImage(filePath, file);
    });
    job->start();
}

bool CTNClipData::getThumbnailForPublic(const QString& path, const QString& key, std::int64_t time)
{
    if (path.isEmpty() || key.isEmpty() || time < 0)
        return false;
    CTNHttpGetEffectManager* network = CTNHttpGetEffectManager::getInstance();
    const SResourceInfo info = network->getCachedResourceInfo(key);
    QString suffix = info.thumbnailExtension;
    // The extension counts only together with a url prefix. Failing that, the suffix is derived
    // from the first listed thumbnail, and a record with neither ends the attempt.
    if (info.thumbnailUrlPrefix.isEmpty() || info.thumbnailExtension.isEmpty()) {
        if (info.thumbnails.isEmpty())
            return false;
        suffix = info.thumbnails.first();
    }
    suffix = safeCloudSuffix(suffix);
    const SClipFolder clip = clipFolderOf(path);
    const QString folder = clip.folder + QLatin1Char('/') + clip.base;
    if (suffix.isEmpty() || clip.base.isEmpty() || !QDir().mkpath(folder)) {
        qWarning() << "getThumbnailForPublic: no usable local name for" << key;
        return false;
    }
    // For "/m/clip.mp4" at 2000000 microseconds with suffix jpg this is "/m/clip/2000000.jpg". The
    // time in the name lets a later call find the picture on disk without a download.
    const QString file = folder + QLatin1Char('/') + QString::number(time) + QLatin1Char('.') + suffix;
    if (!isInsideFolder(file, folder))
        return false;
    if (QFileInfo::exists(file)) {
        loadThumbnailFile(time, file);
        return true;
    }
    // The server is asked by whole seconds, while the file and the task keep the exact time.
    // 1500000 rounds to 2, so it asks for the same second as 2000000 but is stored as its own
    // tile.
    const qint64 seconds = std::llround(time / 1000000.0);
    const QString url = network->getResourceThumbnailUrl(key, seconds);
    if (url.isEmpty())
        return false;
    qDebug() << "thumbnail url:" << time << "-->" << url;
    // Recorded before the download starts, so that onDownloadFileFinished knows the task however
    // soon it ends.
    thumbnailDownloads.insert(time, file);
    if (!network->downLoadFile(QString::number(time), file, url, false)) {
        qWarning() << "getThumbnailForPublic::downLoadFile failed!";
        return false;
    }
    return true;
}

bool CTNClipData::getWaveDataFromLocalFile(const QString& path, bool left)
{
    if (path.isEmpty() || !QFileInfo(path).isReadable())
        return false;
    // Two shared results, because an opened file and a parsed one are different things: when
    // opening fails in the worker, the completion step leaves the samples and counts untouched.
    auto channel = std::make_shared<STNWaveformChannel>();
    auto opened = std::make_shared<bool>(false);
    auto* job = new CTNWorkerJob([path, channel, opened] {
        QFile file(path);
        *opened = file.open(QIODevice::ReadOnly);
        if (*opened)
            *channel = readWaveformChannel(file.readAll());
    });
    job->whenDone(this, [this, channel, opened, left] {
        if (!*opened)
            return;
        (left ? leftSamples : rightSamples) = std::move(channel->values);
        audioSampleCount = channel->sampleCount;
        samplesPerGroup = STNWaveformChannel::kSamplesPerGroup;
        // One channel is enough to settle the waveform: no engine request is due any more, and the
        // id returns to 0, the value for no request.
        waveformNeedsRequest = false;
        waveformRequestId = 0;
        repaintRowList();
    });
    job->start();
    return true;
}

void CTNClipData::repaintRowList()
{
    if (!ownerTrack)
        return;
    // Updates the whole parent widget rather than this row alone; a row without a parent updates
    // itself.
    if (QWidget* list = ownerTrack->parentWidget())
        list->update();
    else
        ownerTrack->update();
}

bool CTNClipData::getWaveDataForPublic()
{
    if (filePath.isEmpty() || resourceUrl.isEmpty())
        return false;
    CTNHttpGetEffectManager* network = CTNHttpGetEffectManager::getInstance();
    const SResourceInfo info = network->getCachedResourceInfo(resourceUrl);
    if (info.leftChannelUrl.isEmpty() && info.rightChannelUrl.isEmpty()) {
        qWarning() << "leftChannelFile and rightChannelFile url is empty!";
        return false;
    }
    const SClipFolder clip = clipFolderOf(filePath);
    if (clip.base.isEmpty() || !QDir().mkpath(clip.folder))
        return false;
    const struct {
        bool left;
        QString url;
        const char* side;
    } channels[] = { { true, info.leftChannelUrl, "left" }, { false, info.rightChannelUrl, "right" } };
    // Left goes first, and the first failure returns at once. A false result can therefore leave
    // the left channel's read or download running, and its samples still arrive.
    for (const auto& channel : channels) {
        const QString suffix = safeCloudSuffix(channel.url);
        if (suffix.isEmpty()) {
            qWarning() << "getWaveDataForPublic::downLoadFile[" << channel.side << "] failed!";
            return false;
        }
        // For "clip.mp4" the ids are "clip_left" and "clip_right". The ending matters beyond the
        // file name, as onDownloadFileFinished tells the channel from it.
        const QString taskId = clip.base + QLatin1Char('_') + QLatin1String(channel.side);
        const QString file = clip.folder + QLatin1Char('/') + taskId + QLatin1Char('.') + suffix;
        if (!isInsideFolder(file, clip.folder))
            return false;
        if (QFileInfo::exists(file)) {
            if (!getWaveDataFromLocalFile(file, channel.left)) {
                qWarning() << "getWaveDataForPublic::getWaveDataFromLocalFile[" << channel.side << "] failed!";
                return false;
            }
            continue;
        }
        waveformDownloads.insert(taskId, file);
        if (!network->downLoadFile(taskId, file, channel.url, false)) {
            qWarning() << "getWaveDataForPublic::downLoadFile[" << channel.side << "] failed!";
            return false;
        }
    }
    return true;
}

void CTNClipData::onDownloadFileFinished(QString taskId, bool success, QString message)
{
    if (taskId.isEmpty() || !success || !message.isEmpty())
        return;
    // A thumbnail's task id is its time in digits. An id such as "clip_left" is no number and
    // converts to 0, which is also the key of the first picture, so an entry is taken only once
    // its file exists.
    const std::int64_t key = taskId.toLongLong();
    const QString thumbnailFile = thumbnailDownloads.value(key);
    if (thumbnailDownloads.contains(key) && !thumbnailFile.isEmpty() && QFileInfo::exists(thumbnailFile)) {
        // Dropped before loading, so a second report of the same task does not read the file
        // again.
        thumbnailDownloads.remove(key);
        loadThumbnailFile(key, thumbnailFile);
    }
    const QString channelFile = waveformDownloads.value(taskId);
    if (!waveformDownloads.contains(taskId) || channelFile.isEmpty() || !QFileInfo::exists(channelFile))
        return;
    waveformDownloads.remove(taskId);
    const bool left = taskId.endsWith(QLatin1String("_left"));
    if ((left || taskId.endsWith(QLatin1String("_right"))) && !getWaveDataFromLocalFile(channelFile, left))
        qWarning() << "onDownloadFileFinished::getWaveDataFromLocalFile failed!";
}
