/*
 * Runs the title bar's export button and the switch in and out of template edit mode. The export
 * button leads to one of two modal dialogs, chosen by a mode flag that lives in the
 * CTNTimelineWidgetManager singleton rather than in the window. Entering the mode checks timeline
 * and ratio before it changes buttons or flag, so a refused switch leaves the former mode whole.
 * Both directions end in applyTemplateMode. A successful template export also leaves the mode; a
 * failed one does not.
 */
#include "CTNMainEditWindow.h"

#include "CTNBrowserPanel.h"
#include "CTNEngineManager.h"
#include "CTNExportCompileFollower.h"
#include "CTNExportDialog.h"
#include "CTNMsgDialog.h"
#include "CTNPageAsset.h"
#include "CTNPageAudio.h"
#include "CTNPlayerPanel.h"
#include "CTNReminderWidget.h"
#include "CTNTemplateExportDialog.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTitlePushBtn.h"
#include "CVxMessageLogger.h"

#include <QLabel>

namespace {

void showEmptyTimelineMessage(const QString& text, QWidget* parent)
{
    CTNMsgDialog box(CTNMainEditWindow::tr("Timeline is null"), text, parent, false, false);
    // The box lives on the stack, so Qt must not delete it when it closes.
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    box.setFixedSize(380, 190);
    box.exec();
}

bool isTemplateMode()
{
    return CTNTimelineWidgetManager::getInstance()->m_templateEditMode;
}

} // namespace

bool CTNMainEditWindow::refuseEmptyTimeline(const QString& text)
{
    // Without a main timeline the answer is false and no message appears: false means "not
    // refused", not that a timeline exists.
    QSharedPointer<CTNTimeline> main = m_engineManager ? m_engineManager->getMainTimeline() : nullptr;
    // Only clips beyond the background track count as content.
    if (!main || main->getMaxOutPointExceptBackgroundTrack() >= 1)
        return false;
    showEmptyTimelineMessage(text, this);
    return true;
}

void CTNMainEditWindow::saveCurrentRatio()
{
    // Needs m_engineManager; the two title bar slots that lead here test it first. A missing
    // browser page only leaves its list empty, while a missing player or timeline widget skips the
    // save.
    QSharedPointer<CTNTimeline> main = m_engineManager->getMainTimeline();
    if (!main || !m_playerPanel || !m_timelineWidget)
        return;
    const QStringList footages = m_browserPanel && m_browserPanel->assetPage()
        ? m_browserPanel->assetPage()->getAssetList()
        : QStringList();
    const QStringList audio = m_browserPanel && m_browserPanel->audioPage()
        ? m_browserPanel->audioPage()->audioListJson()
        : QStringList();
    m_engineManager->saveRatioTimelineData(
        m_playerPanel->currentRatioName(), main.data(), m_timelineWidget->rulerDuration(), footages, audio);
}

void CTNMainEditWindow::on_exportClicked()
{
    if (!m_engineManager)
        return;
    if (isTemplateMode())
        exportTemplate();
    else
        exportVideo();
}

void CTNMainEditWindow::exportVideo()
{
    if (refuseEmptyTimeline(tr("please import some asset before export")))
        return;
    QSharedPointer<CTNTimeline> main = m_engineManager->getMainTimeline();
    const std::int64_t needle = m_timelineWidget ? m_timelineWidget->needleTime() : 0;
    const QImage cover = m_engineManager->grabImageFromTimeline(main.data(), needle, 1, 1, 1);
    m_exportDialog = new CTNExportDialog(cover, main.data(), this, m_projectNameLabel->text());
    CTNExportDialog* dialog = m_exportDialog;
    // Type 0 stands for no standard ratio, as in enterTemplateMode, and also serves when there is
    // no player panel.
    dialog->standardRatio = m_playerPanel ? m_playerPanel->currentRatioType() : 0;
    connect(dialog, &CTNExportDialog::signalSubmitServer, this, &CTNMainEditWindow::on_submitServer);
    // The dialog hears the engine's notices through the window, which retries a failed hardware
    // attempt in software before the dialog learns of any end.
    m_compileFollower->follow(dialog);
    // Blocks in a nested event loop, so slots of this window still run meanwhile;
    // on_exportTemplateFailed can reach the dialog through m_exportDialog.
    dialog->exec();
    clearRunningExport();
    m_exportDialog = nullptr;
}

void CTNMainEditWindow::exportTemplate()
{
    // The timeline says itself when no clip can be replaced.
    if (!m_timelineWidget || !m_timelineWidget->hasReplaceableClip())
        return;
    // Must come before the dialog, which would otherwise package the ratio on screen without its
    // latest edits.
    saveCurrentRatio();
    m_templateExportDialog = new CTNTemplateExportDialog(this, QString());
    CTNTemplateExportDialog* dialog = m_templateExportDialog;
    dialog->setFixedSize(730, 800);
    connect(dialog, &CTNTemplateExportDialog::finishExport, this, &CTNMainEditWindow::on_exportTemplateSucessed);
    connect(dialog, &CTNTemplateExportDialog::failedExport, this, &CTNMainEditWindow::on_exportTemplateFailed);
    dialog->setExportMode(CTNTemplateExportDialog::TemplateExport);
    dialog->setProjectName(m_projectNameLabel->text());
    // The dialog deletes itself when it closes, which clears the guard.
    dialog->exec();
}

void CTNMainEditWindow::on_btnTemplateClicked()
{
    if (!m_engineManager)
        return;
    // The two title buttons say which way; a call from elsewhere switches the mode over.
    const QObject* button = sender();
    // The leave button always leaves and the template button always enters, whatever the flag
    // says. With any other sender, or none, the flag decides: on leaves, off enters. The null test
    // keeps a missing sender from matching a leave button that was never made.
    const bool leave = (button && button == m_btnExitTemplate) || (button != m_btnTemplate && isTemplateMode());
    if (leave)
        leaveTemplateMode();
    else
        enterTemplateMode();
}

void CTNMainEditWindow::enterTemplateMode()
{
    if (refuseEmptyTimeline(tr("please import some asset before template edit")))
        return;
    // The mode needs a standard ratio. If the player reports 0 but the engine finds, say, 2, the
    // player is switched to 2 and entry goes on; if both give 0, the user is told and nothing
    // changes.
    if (m_playerPanel && m_playerPanel->currentRatioType() == 0) {
        const int type = m_engineManager->getTimelineRatioType(false, true);
        if (type == 0) {
            execShortMessage(tr("Please change to a standard ratio firstly"), this, false);
            return;
        }
        m_playerPanel->selectRatio(type);
    }
    // Follows the possible ratio switch, because the data is stored under the name the player
    // shows now.
    saveCurrentRatio();
    if (m_btnTemplate)
        m_btnTemplate->hide();
    if (m_btnExitTemplate)
        m_btnExitTemplate->show();
    if (m_btnUpload)
        m_btnUpload->setEnabled(false);
    // Set before applyTemplateMode, whose refreshes depend on the new mode.
    CTNTimelineWidgetManager::getInstance()->m_templateEditMode = true;
    QSharedPointer<CTNTimeline> main = m_engineManager->getMainTimeline();
    if (main && main->isPreviewMode())
        endItemPreview();
    applyTemplateMode();
}

void CTNMainEditWindow::leaveTemplateMode()
{
    if (m_btnUpload)
        m_btnUpload->setEnabled(true);
    // The leave button goes first: for a moment both in the title bar would widen a narrow window
    // for good.
    if (m_btnExitTemplate)
        m_btnExitTemplate->hide();
    if (m_btnTemplate)
        m_btnTemplate->show();
    CTNTimelineWidgetManager* editor = CTNTimelineWidgetManager::getInstance();
    editor->clearSelection();
    editor->m_templateEditMode = false;
    applyTemplateMode();
}

void CTNMainEditWindow::applyTemplateMode()
{
    CTNTimelineWidgetManager* editor = CTNTimelineWidgetManager::getInstance();
    editor->clearSelection();
    // A null clip tells the listeners that no clip is selected any more.
    emit editor->signalClipClicked(nullptr);
    if (m_playerPanel)
        m_playerPanel->updateRatioBoxEnabled();
    if (m_timelineWidget)
        m_timelineWidget->update();
}

void CTNMainEditWindow::on_btnExitPreviewReset()
{
    // Goes through the button so that its own connections do the work, with the button as sender;
    // a disabled button ignores the call.
    if (m_btnExitTemplate)
        m_btnExitTemplate->click();
}

void CTNMainEditWindow::on_exportTemplateSucessed()
{
    execShortMessage(tr("Export template successed, check the template in TemplateEditWindow"), this, false);
    leaveTemplateMode();
}

void CTNMainEditWindow::on_exportTemplateFailed(const QString& errorInfo)
{
    CVxMessageLogger().error("export failed!");
    // Only lets go of the pointer; the dialog itself is not deleted here.
    m_publicExportDialog = nullptr;
    // A server render that failed after it started would leave its export dialog waiting.
    if (m_exportDialog)
        m_exportDialog->reject();
    showReminder(errorInfo, this);
    setWindowEnabled(true);
}
