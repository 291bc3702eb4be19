#include "TNReverseLocalFile.h"

#include "CTNEngineManager.h"
#include "CTNLocalReverseJob.h"
#include "CTNReverseDialog.h"
#include "SVxAVFileInfo.h"

#include <QDateTime>
#include <QDir>
#include <QPointer>

STNReverseLocalFile TNReverseLocalFile(QWidget* parent, const QString& sourcePath, const QString& folder)
{
    STNReverseLocalFile result;
    CTNEngineManager* bridge = CTNEngineManager::instance();
    CVxMediaFileConvertor* convertor = bridge->getMediaFileConvertor();
    SVxAVFileInfo info {};
    if (!convertor || !bridge->getAVFileInfo(sourcePath, &info) || info.avFileType != VxAVFileTypeAudioVideo
        || info.videoStreamCount < 1 || !QDir().mkpath(folder))
        return result;
    const QString output = CTNLocalReverseJob::freeOutputPath(
        folder, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")), QStringLiteral(".mp4"));
    // The reversed copy is cut at a whole number of 30-microsecond steps.
    const std::int64_t end = info.duration / 30 * 30;
    // The wait runs an event loop of its own, in which the parent may go: with it goes the dialog.
    const QPointer<QWidget> owner(parent);
    const QPointer<CTNReverseDialog> dialog = new CTNReverseDialog(parent);
    CTNLocalReverseJob job;
    bool finished = false;
    bool completed = false;
    QObject::connect(&job, &CTNLocalReverseJob::progressed, dialog,
        [dialog](float done) { dialog->setReverseProgress(int(done * 100)); });
    QObject::connect(&job, &CTNLocalReverseJob::finished, dialog, [dialog, &finished, &completed](bool ok) {
        finished = true;
        completed = ok;
        // A failed conversion ends the wait at once: the caller reports it.
        ok ? dialog->accept() : dialog->reject();
    });
    if (!job.start(convertor, sourcePath, output, end, CTNLocalReverseJob::settingsFor(info))) {
        delete dialog.data();
        return result;
    }
    dialog->exec();
    delete dialog.data();
    if (!owner || !finished) {
        job.cancel();
        result.outcome = STNReverseLocalFile::Cancelled;
        return result;
    }
    result.outcome = completed ? STNReverseLocalFile::Completed : STNReverseLocalFile::Failed;
    if (completed)
        result.outputPath = output;
    return result;
}
