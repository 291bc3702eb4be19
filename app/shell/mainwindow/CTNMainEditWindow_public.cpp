/*
 * Starts publishing a project in one of two ways, a server render or a draft upload, both through
 * exportProjectForPublic and one reusable export dialog. The upload time serves as the key of the
 * task in the task manager. A server render creates and removes its own task, while a draft upload
 * arrives with a task that on_checkUploadConditionReturn removes if the upload does not start. The
 * overwrite choice made there decides whether the dialog receives the current cloud uuid or an
 * empty one.
 */
#include "CTNMainEditWindow.h"

#include "CTNDraftManager.h"
#include "CTNEngineManager.h"
#include "CTNExportDialog.h"
#include "CTNExportTemplateWaitingDlg.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNMsgDialog.h"
#include "CTNPlayerPanel.h"
#include "CTNProjectTaskManager.h"
#include "CTNReminderWidget.h"
#include "CTNTemplateExportDialog.h"
#include "CVxMessageLogger.h"

#include <QDateTime>
#include <QLabel>

void CTNMainEditWindow::on_submitServer(SExportInfo info)
{
    // The export dialog is closed only when the render did not start. Once it runs, the dialog
    // stays, since its cancelTask signal is what cancels the waiting dialog. The 0 is replaced by
    // the current time.
    if (!exportProjectForPublic(true, info, 0) && m_exportDialog)
        m_exportDialog->accept();
}

bool CTNMainEditWindow::exportProjectForPublic(bool serverRender, const SExportInfo& info, std::int64_t uploadTime)
{
    if (!m_engineManager || !m_playerPanel)
        return false;
    if (refuseEmptyTimeline(tr("please import some asset before template edit")))
        return false;
    if (m_playerPanel->currentRatioType() == 0) {
        execShortMessage(tr("Please change to a standard ratio firstly"), this, false);
        return false;
    }
    saveCurrentRatio();

    // After "both" the package is a new cloud project: the dialog makes its uuid.
    const QString uuid = m_overwriteChoice != 0 ? QString() : m_engineManager->getCurrentCloudProjectUuid();
    // The signals are connected only on creation, so reusing the dialog does not connect them
    // twice.
    if (m_publicExportDialog) {
        m_publicExportDialog->resetForExport(uuid);
    } else {
        m_publicExportDialog = new CTNTemplateExportDialog(this, uuid);
        connect(m_publicExportDialog, &CTNTemplateExportDialog::failedExport, this,
            &CTNMainEditWindow::on_exportTemplateFailed);
        connect(m_publicExportDialog, &CTNTemplateExportDialog::resetEditStatus, this,
            [this] { setWindowEnabled(true); });
    }
    CTNTemplateExportDialog* dialog = m_publicExportDialog;

    CTNProjectTaskManager* tasks = CTNProjectTaskManager::getInstance();
    if (serverRender) {
        uploadTime = QDateTime::currentMSecsSinceEpoch();
        // If the task is refused, the member is cleared so that the next export builds a new
        // dialog.
        if (!tasks->addUploadTask(uploadTime)) {
            m_publicExportDialog = nullptr;
            return false;
        }
        tasks->startUploadTask(uploadTime);
    }

    auto* waiting = new CTNExportTemplateWaitingDlg(this);
    // A server render is cancelled from the export dialog, so the waiting dialog shows its own
    // cancel button only for a draft upload.
    waiting->setCancelVisible(!serverRender);
    if (serverRender && m_exportDialog)
        connect(m_exportDialog, &CTNExportDialog::cancelTask, waiting, &CTNExportTemplateWaitingDlg::cancelTask);

    dialog->setExportMode(serverRender ? CTNTemplateExportDialog::ServerRender : CTNTemplateExportDialog::DraftUpload);
    dialog->setWaitingDialog(waiting);
    const QString projectName = m_projectNameLabel->text();
    CVxMessageLogger().info("project name:%s", qUtf8Printable(projectName));
    dialog->setProjectName(projectName);
    dialog->setExportInfo(info);
    dialog->setUploadTime(uploadTime);

    // Mode, waiting dialog, name, export info and upload time must all be set before either call,
    // which starts the work with them.
    const bool started = serverRender ? dialog->compileTimelineForPublic() : dialog->exportDraftForPublic();
    if (!started) {
        m_publicExportDialog = nullptr;
        // The render's task is this window's own: left behind, it would count as an upload that
        // runs. A draft upload's task belongs to its caller, which removes it.
        if (serverRender)
            tasks->removeUploadTask(uploadTime, true);
    }
    return started;
}

void CTNMainEditWindow::on_checkUploadConditionReturn(int64_t uploadTime, bool success, QMap<QString, int64_t> map)
{
    CTNProjectTaskManager* tasks = CTNProjectTaskManager::getInstance();
    // Each exit without a started upload goes through here: the task is removed and the window
    // enabled again.
    const auto giveUp = [&] {
        tasks->removeUploadTask(uploadTime, true);
        setWindowEnabled(true);
    };
    if (!success) {
        showReminder(tr("No user permission!"), this);
        giveUp();
        return;
    }
    if (!m_engineManager) {
        giveUp();
        return;
    }
    QString uuid = m_engineManager->getCurrentCloudProjectUuid();
    QString id = m_engineManager->getCloudProjectId(uuid);
    // The account's own record of this draft's cloud project comes first.
    const STNDraftInfo record = CTNDraftManager::getInstance()->getDraftInfo(
        CTNHttpGetEffectManager::getInstance()->getAccountOnlyId(), m_engineManager->getDraftId());
    if (!record.id.isEmpty()) {
        uuid = record.cloudProuuid;
        id = record.cloudProid;
        // exportProjectForPublic reads the uuid from the engine manager, so the record's ids have
        // to be stored there first.
        m_engineManager->setCloudProjectIds(uuid, id);
    }

    // Reset on each run, or an earlier "both" would give this upload an empty uuid as well.
    m_overwriteChoice = 0;
    if (!uuid.isEmpty() && map.contains(id)) {
        CTNMsgDialog question(tr("Do you overwrite cloud drafts?"),
            tr("This draft already exists cloud draft. Are you sure you want to overwrite it?"), this, true, true);
        // The dialog lives on the stack and is asked for isThirdClicked after it closes, so it
        // must not delete itself.
        question.setAttribute(Qt::WA_DeleteOnClose, false);
        question.setFixedSize(420, 180);
        if (question.exec() == QDialog::Rejected) {
            giveUp();
            return;
        }
        m_overwriteChoice = question.isThirdClicked() ? 1 : 0;
    }
    // Passes on the caller's own upload time, so giveUp removes the same task if the start fails.
    if (!exportProjectForPublic(false, SExportInfo { QString(), 720, QString() }, uploadTime))
        giveUp();
}
