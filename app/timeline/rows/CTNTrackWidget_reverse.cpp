#include "CTNTrackWidget.h"

#include "CTNEngineManager.h"
#include "CTNLocalReverseJob.h"
#include "CTNReverseDialog.h"
#include "CTNSDKCommonInterface.h"
#include "SVxAVFileInfo.h"

#include <QDateTime>
#include <QDir>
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
    CTNReverseDialog dialog(this);
    CTNLocalReverseJob job;
    bool completed = false;
    connect(&job, &CTNLocalReverseJob::progressed, &dialog,
        [&dialog](float done) { dialog.setReverseProgress(int(done * 100)); });
    connect(&job, &CTNLocalReverseJob::finished, &dialog, [&dialog, &completed](bool ok) {
        completed = ok;
        // A failed conversion ends the wait at once: the caller reports it.
        ok ? dialog.accept() : dialog.reject();
    });
    if (!job.start(convertor, sourcePath, output, end, CTNLocalReverseJob::settingsFor(info)))
        return QString();
    if (dialog.exec() != QDialog::Accepted || !completed) {
        job.cancel();
        return QString();
    }
    return output;
}

QString CTNTrackWidget::reverseNetClip(const QString&)
{
    // No server reverses cloud media here: the reverse fails at once and the clip stays forward.
    return QString();
}
