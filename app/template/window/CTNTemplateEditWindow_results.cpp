// What a filled template becomes: a video file through the export dialog, or a draft that the
// main edit window goes on with.
#include "CTNTemplateEditWindow.h"

#include "CTNEngineManager.h"
#include "CTNExportCompileFollower.h"
#include "CTNExportDialog.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNMsgDialog.h"
#include "CTNTemplateEditPanel.h"
#include "CTNTimeline.h"
#include "CVxMessageLogger.h"
#include "TNDraftSave.h"

namespace {

void showTemplateWindowMessage(const QString& title, const QString& text, QSize size, QWidget* parent)
{
    CTNMsgDialog box(title, text, parent, false, false);
    // The box lives on the stack. If closing it also deleted it, the delete would hit memory that
    // never came from the heap.
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    box.setFixedSize(size);
    box.exec();
}

// What the filled template holds beyond its background track.
std::int64_t templateContentDuration(const QSharedPointer<CTNTimeline>& timeline)
{
    // A missing timeline counts as 0, so callers can treat it like an empty one.
    return timeline ? timeline->getMaxOutPointExceptBackgroundTrack() : 0;
}

} // namespace

void CTNTemplateEditWindow::on_exportClicked()
{
    const QSharedPointer<CTNTimeline> filled = CTNEngineManager::instance()->getTemplateTimeline();
    // An existing but empty timeline gets its own message. A missing one falls through to the next
    // check and is reported as unfilled footage.
    if (filled && templateContentDuration(filled) <= 0) {
        showTemplateWindowMessage(
            tr("Timeline is null"), tr("please import some asset before export"), QSize(380, 190), this);
        return;
    }
    if (!filled || !m_editPanel->allFootagesFilled()) {
        showTemplateWindowMessage(QString(), tr("please fill all the footages"), QSize(310, 140), this);
        return;
    }
    const QImage cover = CTNEngineManager::instance()->grabImageFromTimeline(filled.data(), 0, 1, 1, 1);
    // The dialog gets a raw pointer; the local shared pointer keeps the timeline alive until exec
    // has returned.
    m_exportDialog = new CTNExportDialog(cover, filled.data(), this, QStringLiteral("proName"));
    CTNExportDialog* dialog = m_exportDialog;
    connect(dialog, &CTNExportDialog::signalExportFinished, this, &CTNTemplateEditWindow::onTExportFinished);
    // Must come before exec, which returns when the dialog closes: the compile notices arrive
    // while it runs.
    m_compileFollower->follow(dialog);
    dialog->exec();
    // A notice that comes after this no longer finds the closed dialog.
    m_compileFollower->clearRunningExport();
    m_exportDialog = nullptr;
}

void CTNTemplateEditWindow::onTExportFinished()
{
    // The panel still knows which template was applied, and its id is what gets reported.
    if (m_editPanel)
        CTNHttpGetEffectManager::getInstance()->templateInteraction(m_editPanel->templateId);
}

bool CTNTemplateEditWindow::refuseReedit()
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    // Also catches a missing timeline, so the questions to the bridge below are asked with a
    // template in place.
    if (templateContentDuration(bridge->getTemplateTimeline()) <= 0) {
        showTemplateWindowMessage(
            tr("Timeline is null"), tr("please import some asset before export"), QSize(380, 190), this);
        return true;
    }
    QString refusal;
    // Just the first reason that applies is told. The two limits of the template itself come
    // before the unfilled slots, so the user is not sent to fill a template that would be refused
    // afterwards.
    if (bridge->getTimelineRatioType(true, false) == 0)
        refusal = tr("this ratio of draft editing is not currently supported");
    else if (bridge->templateTimelineHasTimelineClip())
        refusal = tr("timeline has multi sequence so not supported");
    else if (!m_editPanel->allFootagesFilled())
        refusal = tr("please fill all the footages");
    if (refusal.isEmpty())
        return false;
    showTemplateWindowMessage(QString(), refusal, QSize(340, 160), this);
    return true;
}

void CTNTemplateEditWindow::on_templateReEditClicked()
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    const QSharedPointer<CTNTimeline> filled = bridge->getTemplateTimeline();
    if (!filled || !m_editPanel || refuseReedit())
        return;
    CVxMessageLogger log;
    // Comes after the refusals, so a refused re-edit leaves the template timeline untouched. From
    // here on, a failed step ends the re-edit with the window still open and no draft announced.
    if (!bridge->prepareTemplateTimelineForReedit()) {
        log.error("reset template timeline failed!");
        return;
    }
    QStringList footageList = m_editPanel->getFootageJsonList();
    if (footageList.isEmpty())
        return;
    QList<STNFootageResInfo> footages;
    // The list is turned from JSON into structures so that the fixed footages can be appended, and
    // then back into JSON for the draft.
    if (!CTNEngineManager::getFootageInfoByJsonStr(footageList, footages, true)) {
        log.error("getFootageInfoByJsonStr failed!");
        return;
    }
    // The template's own pictures and clips stay in the draft's media list.
    QList<STNFootageResInfo> fixed;
    if (!bridge->getAllCannotReplaceFootages(m_editPanel->templateId, fixed)) {
        log.error("getAllCannotReplaceFootages failed!");
        return;
    }
    footages.append(fixed);
    footageList = CTNEngineManager::getJsonStrByFootageInfo(footages, false);
    // The ratio is empty until a template has been applied through on_btnApplyTClicked.
    if (footageList.isEmpty() || m_aspectRatio.isEmpty())
        return;
    // Measured after the preparation above, so that it fits the timeline as it will be saved.
    const std::int64_t duration = templateContentDuration(filled);
    // The draft is of the ratio the template was applied in, as a draft of the editor is of its
    // default one.
    bridge->setDefaultRatio(m_aspectRatio);
    // Has to precede saveDraft, whose request carries the timeline and the footages but not the
    // ratio.
    bridge->saveRatioTimelineData(m_aspectRatio, filled.data(), duration, footageList, QStringList());
    STNDraftSaveRequest request;
    request.projectName = m_templateName;
    request.timeline = filled.data();
    request.rulerDuration = duration;
    request.footages = footageList;
    request.withCover = true;
    if (!saveDraft(*bridge, request)) {
        log.error("CTNTemplateEditWindow::saveDraft failed!");
        return;
    }
    // Hidden and not closed: closing would delete the window and with it the bridge that the next
    // line asks for the draft's id. Being hidden also lets a later close pass without the question
    // about lost fills.
    hide();
    emit openReeditWindow(bridge->getDraftId());
}
