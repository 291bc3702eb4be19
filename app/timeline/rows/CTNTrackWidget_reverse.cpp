#include "CTNTrackWidget.h"

#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpGetReverseResource.h"
#include "CTNReminderWidget.h"
#include "CTNReverseDialog.h"
#include "TNDraftFiles.h"
#include "TNReverseLocalFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

QString CTNTrackWidget::reverseLocalClip(const QString& sourcePath)
{
    // The reversed copy belongs to the draft, in its folder: no clean-up of the cache takes it, and
    // it goes when the draft goes. A new project gets its id now, as its first save would give it.
    CTNEngineManager* bridge = CTNEngineManager::instance();
    if (!isDraftId(bridge->getDraftId()))
        bridge->setDraftId(newDraftId());
    const STNReverseLocalFile reversed = TNReverseLocalFile(this, sourcePath, draftFolder(bridge->getDraftId()));
    return reversed.outcome == STNReverseLocalFile::Completed ? reversed.outputPath : QString();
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
    // A job with a parent stays on its parent's thread: this one runs on the row's, so that its
    // progress is never sent from another thread while the row, and the dialog with it, go. Qt
    // loses a queued call's slot when its receiver goes on one thread as the signal is sent on
    // another.
    QObject jobOwner;
    CTNHttpGetReverseResource job(&jobOwner);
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
