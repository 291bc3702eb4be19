/*
 * Applies a snapshot to a clip or sticker found by row and index on each run. A clip is written
 * through the engine manager and a sticker through the snapshot helpers; an item of another kind
 * keeps its values but is still selected again.
 */
#include "CTNCmdClipEditBaseFx.h"

#include "CTNEngineManager.h"
#include "TNClipRestore.h"
#include "TNItemSnapshots.h"

CTNCmdClipEditBaseFx::CTNCmdClipEditBaseFx(
    ITNTimelineEditor* editor, ITNStickerEditPanel* panel, const STNPanelEdit& edit, int editOperation)
    : CTNCmdSnapshotEdit(editor, edit)
    , m_editOperation(editOperation)
    , m_panel(panel)
{
}

CTNCmdClipEditBaseFx::~CTNCmdClipEditBaseFx() = default;

bool CTNCmdClipEditBaseFx::apply(const STNCopyData& snapshot, bool)
{
    CTNTrackWidget* row = m_editor->trackWidgetAt(m_edit.row);
    const TNClipViewPtr view = row ? m_editor->getClipDataByIndex(row, m_edit.index) : nullptr;
    if (!view)
        return false;
    if (view->isClip()) {
        CTNClip* clip = m_editor->modelClipOf(*view);
        if (!clip)
            return false;
        CTNEngineManager::instance()->applyClipCopyData(&snapshot, clip);
    } else if (view->kind == STNClipViewFields::kSticker) {
        TNItemSnapshots::applyToItem(*view, snapshot);
    }
    TNClipRestore::reselect(*m_editor, row, *view, TNClipRestore::ClickSignal::Always);
    // The panel is told last, when the snapshot has been applied and the item selected again.
    if (CTNTimelineSticker* sticker = TNItemSnapshots::stickerOf(*view); sticker && m_panel)
        m_panel->emitStickerChange(sticker, m_editOperation);
    return true;
}
