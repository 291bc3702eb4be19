#include "CTNTrackWidget.h"

#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpGetReverseResource.h"
#include "CTNLocalReverseJob.h"
#include "CTNReminderWidget.h"
#include "CTNReverseDialog.h"
#include "CTNSDKCommonInterface.h"
#include "SVxAVFileInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

QString CTNTrackWidget::reverseLocalClip(const QString& sourcePath)
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    CVxMediaFileConvertor* convertor = bridge->getMediaFileConvertor();
    SVxAVFileInfo info {};
    if (!convertor || !bridge->getAVFileInfo(sourcePath, &info) || info.avFileType != VxAVFileTypeAudioVideo
        || info.videoStreamCount < 1)
        return QString();
    const QString folder = CTNSDKCommonInterface::getCacheDir() + QStringLiteral("reverse");
    if (!QDir().mkpath(folder))
        return QString();
    const QString output = CTNLocalReverseJob::freeOutputPath(
        folder, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")), QStringLiteral(".mp4"));
    // The reversed copy is cut at a whole number of 30-microsecond steps.
    const std::int64_t end = info.duration / 30 * 30;
    // The wait runs an event loop of its own, in which the row may go: with it goes its dialog, and
    // nothing of the row is touched after.
    const QPointer<CTNTrackWidget> self(this);
    const QPointer<CTNReverseDialog> dialog = new CTNReverseDialog(this);
    CTNLocalReverseJob job;
    bool completed = false;
    connect(&job, &CTNLocalReverseJob::progressed, dialog,
        [dialog](float done) { dialog->setReverseProgress(int(done * 100)); });
    connect(&job, &CTNLocalReverseJob::finished, dialog, [dialog, &completed](bool ok) {
        completed = ok;
        // A failed conversion ends the wait at once: the caller reports it.
        ok ? dialog->accept() : dialog->reject();
    });
    if (!job.start(convertor, sourcePath, output, end, CTNLocalReverseJob::settingsFor(info))) {
        delete dialog.data();
        return QString();
    }
    dialog->exec();
    delete dialog.data();
    if (!self || !completed) {
        job.cancel();
        return QString();
    }
    return output;
}

QString CTNTrackWidget::reverseNetClip(const QString& sourcePath)
{
    CTNHttpGetEffectManager* service = CTNHttpGetEffectManager::getInstance();
    const QString address = service->resourceAddresses().value(sourcePath);
    const SResourceInfo resource = service->getCachedResourceInfo(address);
    // A resource the server does not know is not reversed: the caller reports the failure.
    const qulonglong resourceId = resource.id.toULongLong();
    if (sourcePath.isEmpty() || resourceId == 0)
        return QString();
    // The job looks for the server's playlist beside the clip's own.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    const QPointer<CTNTrackWidget> self(this);
    const QPointer<CTNReverseDialog> dialog = new CTNReverseDialog(this);
    CTNHttpGetReverseResource job;
    // 1 once the reversed playlist is there, -1 once the reverse failed; a failure may come at once.
    int outcome = 0;
    connect(&job, &CTNHttpGetReverseResource::signalReverseProgress, dialog, [this, dialog, &outcome](float value) {
        if (value < 0) {
            outcome = -1;
            dialog->reject();
            showReminder(tr("net reverse failed!"), this);
        } else if (value >= 100) {
            outcome = 1;
            dialog->accept();
        } else {
            dialog->setReverseProgress(int(value));
        }
    });
    job.setReverseResource(resourceId, QFileInfo(sourcePath).dir().filePath(stamp + QStringLiteral(".m3u8")));
    job.beginReverse();
    if (outcome == 0)
        dialog->exec();
    delete dialog.data();
    if (!self || outcome != 1) {
        job.cancelReverse();
        return QString();
    }
    SResourceInfo reversed = job.reverseResourceInfo();
    reversed.resType = resource.isPublic ? QStringLiteral("publicRes") : QStringLiteral("myRes");
    if (reversed.url.isEmpty())
        reversed.url = address.left(address.size() - 5);
    service->setResourceInfo(reversed.m3u8Url, reversed);
    service->setResourceAddress(job.localPath(), reversed.m3u8Url);
    emit service->signalResetFootageInfoAfterReverse(reversed);
    return job.localPath();
}
