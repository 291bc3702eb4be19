/*
 * Puts a snapshot back on a media clip or an adjustment and then steers the edit panel to where
 * the edit was made. The view's kind decides how the snapshot is applied, while the object names
 * of page and sub-page decide which signals go out. Selection comes first, then the return to the
 * pages, then the signals, so listeners find the item already selected and the page already asked
 * to refresh.
 */
#include "CTNCmdClipEdit.h"

#include "CTNEngineManager.h"
#include "CTNTimelineFilter.h"
#include "TNClipRestore.h"

#include <vector>

namespace {

bool isNamed(const QObject* page, const char* name)
{
    return page && page->objectName() == QLatin1String(name);
}

} // namespace

CTNCmdClipEdit::CTNCmdClipEdit(ITNTimelineEditor* editor, ITNClipEditPanel* panel, const STNPanelEdit& edit,
    int editOperation, int oldMaskType, int newMaskType)
    : CTNCmdSnapshotEdit(editor, edit)
    , m_editOperation(editOperation)
    , m_oldMaskType(oldMaskType)
    , m_newMaskType(newMaskType)
    , m_panel(panel)
{
}

CTNCmdClipEdit::~CTNCmdClipEdit() = default;

bool CTNCmdClipEdit::apply(const STNCopyData& snapshot, bool isAfter)
{
    CTNTrackWidget* row = m_editor->trackWidgetAt(m_edit.row);
    const TNClipViewPtr view = row ? m_editor->getClipDataByIndex(row, m_edit.index) : nullptr;
    if (!view)
        return false;
    // Stays null for an item that is not a media clip, and is handed to tellPages as it is.
    CTNClip* clip = nullptr;
    if (view->isClip()) {
        clip = TNClipRestore::restoreFromSnapshot(*m_editor, m_edit.row, m_edit.index, snapshot);
        if (!clip)
            return false;
    } else if (view->kind == STNClipViewFields::kAdjustment) {
        std::vector<CTNTimelineFilter*> fxs;
        // The pointers are guarded: an object deleted in the meantime reads as null and drops out
        // at the cast, as does one of another type.
        for (const QPointer<QObject>& object : qAsConst(view->modelObjects))
            if (auto* fx = qobject_cast<CTNTimelineFilter*>(object.data()))
                fxs.push_back(fx);
        CTNEngineManager::instance()->applyTimelineFxCopyData(&snapshot, fxs);
    }
    TNClipRestore::reselect(*m_editor, row, *view, TNClipRestore::ClickSignal::Always);
    if (m_panel) {
        m_panel->returnToPages(m_edit.page, m_edit.subPage);
        tellPages(clip, isAfter);
    }
    return true;
}

void CTNCmdClipEdit::tellPages(CTNClip* clip, bool isAfter)
{
    QObject* page = m_edit.page;
    QObject* subPage = m_edit.subPage;
    if (isNamed(page, "pageFrame")) {
        // The frame page refreshes its sub-page, where the other pages below refresh themselves.
        m_panel->refreshPage(subPage);
        if (isNamed(subPage, "pageFrame_Base"))
            m_panel->emitClipBoundingChange(clip, m_editOperation);
        else if (isNamed(subPage, "pageFrame_Mask"))
            m_editor->emitMaskChange(isAfter ? m_newMaskType : m_oldMaskType);
        else if (isNamed(subPage, "pageFrame_Matting") || isNamed(subPage, "pageFrame_Background"))
            m_panel->emitBaseChange();
        return;
    }
    if (isNamed(page, "pageAudio")) {
        m_panel->refreshPage(page);
        // An audio edit announces the speed as well, whereas a speed edit announces only itself.
        m_panel->emitAudioChange();
        m_panel->emitSpeedChange();
    } else if (isNamed(page, "pageSpeed")) {
        m_panel->refreshPage(page);
        m_panel->emitSpeedChange();
    } else if (isNamed(page, "pageFace")) {
        m_panel->refreshPage(page);
        m_panel->emitFxFaceChange();
    } else if (isNamed(page, "pageAdjust")) {
        m_panel->refreshPage(page);
        m_panel->emitAdjustChange();
    }
}
