// Downloads of cloud projects into local drafts, their progress rows and those of the server's
// jobs, and stopping them.
#include "CTNCloudDraftList.h"

#include "CTNListWidgetHoverScrollbar.h"
#include "CTNListWidgetItemDraft.h"
#include "CTNMsgDialog.h"
#include "CTNProjectDownloadTask.h"
#include "CTNProjectProgressWidget.h"
#include "CTNProjectTaskManager.h"
#include "CTNReminderWidget.h"
#include "CVxMessageLogger.h"
#include "TNDraftFiles.h"
#include "VxHandOffAnnotations.h"

#include <QListWidget>
#include <QListWidgetItem>
#include <QPixmap>
#include <QTimer>

namespace {

const char* const kDownloadDialogStyle = "QLabel#labelTitleInfo{font-size: 16px;color: #FFFFFF;} "
                                         "QLabel#labelDetailInfo{font-size: 12px;color: #707070;}";
constexpr int kProgressRowHeight = 100;
constexpr int kProgressRowMargin = 60;

// The user's answer to a question about a download.
enum class EDownloadAnswer { Cancel, Ok, Third };

// Blocks in the dialog's own event loop, during which lists and tiles can change. Third needs an
// accepted box whose third button was clicked; closing or refusing the box is Cancel.
EDownloadAnswer askDownload(const QString& title, const QString& text, QWidget* parent, bool offerThird)
{
    CTNMsgDialog box(title, text, parent, true, offerThird);
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    box.setFixedSize(400, 185);
    box.setTitleDetailStyle(QLatin1String(kDownloadDialogStyle));
    if (box.exec() != QDialog::Accepted)
        return EDownloadAnswer::Cancel;
    return box.isThirdClicked() ? EDownloadAnswer::Third : EDownloadAnswer::Ok;
}

// Text that is no number, or one too large for 64 bits, gives -1, for which startDownload makes no
// task.
qint64 cloudProjectNumber(const QString& projectId)
{
    bool isNumber = false;
    const qint64 id = projectId.toLongLong(&isNumber);
    return isNumber ? id : -1;
}

} // namespace

void CTNCloudDraftList::on_itemDownload(QListWidgetItem* item, int)
{
    askAndDownload(item, false);
}

void CTNCloudDraftList::on_listWidgetItemClicked(QListWidgetItem* item, int)
{
    askAndDownload(item, true);
}

void CTNCloudDraftList::askAndDownload(QListWidgetItem* item, bool goLocal)
{
    auto* tile = qobject_cast<CTNListWidgetItemDraft*>(m_tileList->itemWidget(item));
    // A second click while the download runs is ignored.
    if (!tile || tile->isDownloading())
        return;
    // Worked on as a copy, so that a cancelled question leaves the tile's record as it was.
    SProjectInfo record = tile->projectInfo();
    if (record.multiProjectUrl.isEmpty()) {
        showReminder(tr("Cloud draft missing"), this);
        return;
    }
    const SLocalDraft local = findLocalDraft(record.uuid);
    // Opening is offered for a click on the tile, not for its download button, and when both times
    // agree in units of 1000: 5400 and 5999 match, 6000 does not. Either answer ends here, so this
    // branch leads to no download.
    if (local.tile && goLocal && local.modifyTime / 1000 == record.modifyAt / 1000) {
        if (askDownload(tr("Go to Local Edit?"), tr("The draft has been downloaded to the local PC?"), this, false)
            != EDownloadAnswer::Cancel)
            emit local.tile->itemClicked(local.item, 0);
        return;
    }
    EDownloadAnswer answer = EDownloadAnswer::Cancel;
    if (local.tile) {
        // Keeping the local draft's id makes the download replace that draft.
        record.draftUuid = local.draftId;
        answer = askDownload(tr("Whether local drafts are overwritten"),
            tr("This draft already exists in a local draft. Are you sure you want to overwrite it?"), this, true);
    } else {
        record.draftUuid = newDraftId();
        answer = askDownload(tr("Make sure to download it locally?"),
            tr("Are you sure you want to download the draft to your local draft?"), this, false);
    }
    if (answer == EDownloadAnswer::Cancel)
        return;
    // Third is offered when a local draft exists and asks for a separate copy, so the id taken
    // from that draft gives way to a new one; with the old id the copy would overwrite it.
    record.isSaveAs = answer == EDownloadAnswer::Third;
    if (record.isSaveAs)
        record.draftUuid = newDraftId();
    // The dialog ran an event loop: the tile may be gone.
    tile = findCloudTile(record.projectId);
    if (!tile)
        return;
    tile->setProjectInfo(record);
    const qint64 id = cloudProjectNumber(record.projectId);
    tile->setDownloading(true);
    // The project already has a task: the tile is set to downloading and no second task is
    // started.
    if (id >= 0 && CTNProjectTaskManager::getInstance()->getDownloadTask(id))
        return;
    if (!startDownload(record))
        tile->setDownloadStateVisible(false);
}

bool CTNCloudDraftList::startDownload(const SProjectInfo& record)
{
    const qint64 id = cloudProjectNumber(record.projectId);
    CTNProjectDownloadTask* task = id < 0 ? nullptr : CTNProjectTaskManager::getInstance()->addDownloadTask(id);
    if (!task)
        return false;
    // Connected before the start so that no early report is lost, and queued so that the slots run
    // on this widget's thread whichever thread emits.
    connect(task, &CTNProjectDownloadTask::signalDownloadTaskProgress, this, &CTNCloudDraftList::on_DownloadTaskProgress,
        Qt::QueuedConnection);
    connect(task, &CTNProjectDownloadTask::signalUpdateDownloadStatu, this, &CTNCloudDraftList::on_DownloadTaskStatu,
        Qt::QueuedConnection);
    task->setProjectInfo(record);
    CTNProjectTaskManager::getInstance()->startDownloadTask(id);
    return true;
}

void CTNCloudDraftList::on_DownloadTaskProgress(SProjectInfo info, float progress, qint64 cur, qint64 total)
{
    VxAcceptHandOff(sender());
    showDownloadProgress(info, cur, total, progress);
}

void CTNCloudDraftList::showDownloadProgress(const SProjectInfo& info, qint64 cur, qint64 total, float fraction)
{
    if (!m_downloadList)
        return;
    // A fraction of 0.5 becomes 50; 1.0 becomes 100, the value at which an existing row is removed
    // and no new one is made.
    const float percent = fraction * 100;
    if (m_downloadRows.contains(info.projectId))
        updateProgressItem(info.projectId, cur, total, true, percent);
    else
        addProgressItem(info, cur, total, true, percent);
}

void CTNCloudDraftList::on_DownloadTaskStatu(SProjectInfo info, bool isfailed, bool isfinish, QString msg)
{
    VxAcceptHandOff(sender());
    CTNListWidgetItemDraft* tile = findCloudTile(info.projectId);
    const qint64 id = cloudProjectNumber(info.projectId);
    // A download whose tile has gone ends here like a failed one: its task and row are removed,
    // and the host is not told of a draft.
    if (!tile || isfailed) {
        CVxMessageLogger().error("proid %s is invalid!", qPrintable(info.projectId));
        showReminder(msg, this);
        CTNProjectTaskManager::getInstance()->removeDownloadTask(id);
        // A failed download has no more progress to show.
        removeProgressRow(info.projectId, true);
        if (tile)
            tile->setDownloadStateVisible(false);
        return;
    }
    tile->setProjectInfo(info);
    if (!isfinish)
        return;
    CTNProjectTaskManager::getInstance()->removeDownloadTask(id);
    tile->setDownloading(false);
    // A separate copy leaves the tile telling what it told before: whether the draft bound to the
    // project is current.
    const SLocalDraft local = findLocalDraft(info.uuid);
    tile->setDownloadStateVisible(!info.isSaveAs || (local.tile && local.modifyTime / 1000 == info.modifyAt / 1000));
    // Full values end the row: updateProgressItem removes the one there is, and without one
    // addProgressItem makes none.
    showDownloadProgress(tile->projectInfo(), 100, 100, 1.0f);
    // The signal passes a reference, so it is given a copy that a listener may change without
    // touching the tile.
    SProjectInfo done = tile->projectInfo();
    emit signalCloudProDownLoadFinish(done);
}

void CTNCloudDraftList::on_UplpadJobProgress(
    QString taskid, HTTP::CTNHttpJobProgressOutput progress, QString msg, ETNUPLOADTYPE type)
{
    // The poll's task id is the project's id: a reply that could not be read, which carries no
    // project id, still ends its job.
    if (type != UPLOADTYPE_CLOUD_PROJECT || !m_jobs.contains(taskid))
        return;
    const SProjectInfo record = m_jobs.value(taskid);
    if (progress.status == 2) {
        CVxMessageLogger().error(
            "msg: %s taskid %s project %d", qPrintable(msg), qPrintable(taskid), progress.projectId);
        // Answers to polls still under way are dropped once the job has left m_jobs, so the error
        // is shown once.
        stopJobTimer(taskid);
        m_jobs.remove(taskid);
        removeProgressRow(taskid, false);
        showReminder(tr("Error uploading draft"), this);
    } else if (progress.status == 1 || progress.progress == 100) {
        stopJobTimer(taskid);
        // At 100 this removes the row if there is one and creates none; the tile takes its place.
        // The project was already in the page the server sent, so m_total is not raised.
        showUploadProgress(record, -1, -1, 100);
        addCloudTile(record);
        m_jobs.remove(taskid);
        emit signalupdatelistItemCount(m_tileList, m_total);
    } else if (progress.status == 0 || progress.status == 5) {
        // No byte counts are known for a job, so -1 is passed for both and the percentage alone
        // moves the row. Another status below 100 changes nothing, and the polling goes on.
        showUploadProgress(record, -1, -1, float(progress.progress));
    }
}

void CTNCloudDraftList::stopJobTimer(const QString& projectId)
{
    // take removes the entry and gives null when the project has none, so a second call does
    // nothing.
    if (QTimer* timer = m_jobTimers.take(projectId)) {
        timer->stop();
        timer->deleteLater();
    }
}

void CTNCloudDraftList::showUploadProgress(const SProjectInfo& info, qint64 cur, qint64 total, float percent)
{
    if (!m_uploadList)
        return;
    if (m_uploadRows.contains(info.projectId))
        updateProgressItem(info.projectId, cur, total, false, percent);
    else
        addProgressItem(info, cur, total, false, percent);
}

QMap<QString, CTNProjectProgressWidget*>& CTNCloudDraftList::rowsOf(bool isDownload)
{
    return isDownload ? m_downloadRows : m_uploadRows;
}

QListWidget* CTNCloudDraftList::progressListOf(bool isDownload) const
{
    return isDownload ? m_downloadList : m_uploadList;
}

void CTNCloudDraftList::addProgressItem(
    const SProjectInfo& info, qint64 cur, qint64 total, bool isDownload, float percent)
{
    QListWidget* list = progressListOf(isDownload);
    // Finished work gets no row. Asking for cur above 0 keeps a job's -1 and -1 from passing as
    // complete: at 40 percent it gets a row, at 100 it does not.
    if (!list || (cur > 0 && cur == total) || percent == 100)
        return;
    auto* item = new QListWidgetItem;
    item->setData(Qt::UserRole, info.projectId);
    item->setSizeHint(QSize(list->width() - kProgressRowMargin, kProgressRowHeight));
    list->insertItem(0, item);
    auto* row = new CTNProjectProgressWidget(list);
    row->setSizeIncrement(QSize(list->width() - kProgressRowMargin, kProgressRowHeight));
    row->setCover(QPixmap(coverPathOf(info)));
    row->setProgress(cur, total, percent);
    row->setTitle(info.title);
    row->taskId = info.projectId;
    row->isDownload = isDownload;
    list->setItemWidget(item, row);
    connect(row, &CTNProjectProgressWidget::signalStopTask, this, &CTNCloudDraftList::on_stopDownloadTask);
    rowsOf(isDownload).insert(info.projectId, row);
    emit signalupdatelistItemCount(list, 0);
}

void CTNCloudDraftList::updateProgressItem(
    const QString& projectId, qint64 cur, qint64 total, bool isDownload, float percent)
{
    CTNProjectProgressWidget* row = rowsOf(isDownload).value(projectId);
    if (!row)
        return;
    row->setProgress(cur, total, percent);
    // Either measure can complete the row: 2048 of 2048 removes it, while a job's -1 of -1 does
    // not and waits for 100 percent.
    if ((cur == total && total != -1) || percent == 100)
        removeProgressRow(projectId, isDownload);
}

void CTNCloudDraftList::removeProgressRow(const QString& projectId, bool isDownload)
{
    // Taken out of the map first, so that later progress no longer reaches a row about to be
    // deleted.
    CTNProjectProgressWidget* row = rowsOf(isDownload).take(projectId);
    QListWidget* list = progressListOf(isDownload);
    QListWidgetItem* item = findProgressItem(projectId, isDownload);
    if (!row || !list || !item)
        return;
    delete list->takeItem(list->row(item));
    // Its own stop button may be what is being handled.
    row->hide();
    row->deleteLater();
    emit signalupdatelistItemCount(list, 0);
}

QListWidgetItem* CTNCloudDraftList::findProgressItem(const QString& projectId, bool isDownload) const
{
    QListWidget* list = progressListOf(isDownload);
    // Rows are found by the project id that addProgressItem stored under UserRole; a list that was
    // not set ends the loop at once and gives null.
    for (int i = 0; list && i < list->count(); ++i) {
        if (list->item(i)->data(Qt::UserRole).toString() == projectId)
            return list->item(i);
    }
    return nullptr;
}

void CTNCloudDraftList::on_stopDownloadTask(QString proid, bool bisDownload)
{
    // A repeated stop finds no row and skips the removal. For a download the task and the tile's
    // mark go too; for an upload nothing is sent to the server here, and what ends is the polling.
    if (rowsOf(bisDownload).contains(proid)) {
        removeProgressRow(proid, bisDownload);
        if (bisDownload) {
            CTNProjectTaskManager::getInstance()->removeDownloadTask(cloudProjectNumber(proid));
            if (CTNListWidgetItemDraft* tile = findCloudTile(proid))
                tile->setDownloadStateVisible(false);
        }
    }
    // Called for both kinds, as an id without a timer is ignored.
    stopJobTimer(proid);
}
