/*
 * Applies a snapshot to the item that the selection frame changed. The bound captions are dealt
 * with first, which also yields the view and its row. Then the snapshot goes on, the item is
 * selected, and its panel hears of it last, once the new state is in place.
 */
#include "CTNCmdGraphicsItem.h"

#include "TNClipRestore.h"
#include "TNItemSnapshots.h"

CTNCmdGraphicsItem::CTNCmdGraphicsItem(ITNTimelineEditor* editor, const STNItemPanels& panels,
    const STNPanelEdit& edit, int editOperation, const QSharedPointer<CTNSubCmdCaptionProportyApplyAll>& subCommand)
    : CTNCmdBoundItemEdit(editor, panels, edit, editOperation, subCommand)
{
}

CTNCmdGraphicsItem::~CTNCmdGraphicsItem() = default;

bool CTNCmdGraphicsItem::apply(const STNCopyData& snapshot, bool isAfter)
{
    CTNTrackWidget* row = nullptr;
    const TNClipViewPtr view = followBoundCaptions(isAfter, row);
    if (!view)
        return false;
    CTNClip* clip = nullptr;
    // Only this branch sets the clip, which tellPanel needs for a video clip; for other items it
    // stays null.
    if (view->kind == STNClipViewFields::kVideoClip) {
        clip = TNClipRestore::restoreFromSnapshot(*m_editor, m_edit.row, m_edit.index, snapshot);
        if (!clip)
            return false;
    } else {
        TNItemSnapshots::applyToItem(*view, snapshot);
    }
    TNClipRestore::reselect(*m_editor, row, *view, TNClipRestore::ClickSignal::Always);
    tellPanel(*view, clip);
    return true;
}

// Tries each kind in turn. The first match ends the search even when its panel is null.
void CTNCmdGraphicsItem::tellPanel(const STNClipViewFields& view, CTNClip* clip)
{
    if (CTNTimelineSticker* sticker = TNItemSnapshots::stickerOf(view)) {
        if (m_panels.sticker)
            m_panels.sticker->emitStickerChange(sticker, m_editOperation);
    } else if (CTNTimelineCompoundCaption* compound = TNItemSnapshots::compoundCaptionOf(view)) {
        if (m_panels.compoundCaption)
            m_panels.compoundCaption->emitCaptionChange(compound, m_editOperation);
    } else if (CTNTimelineCaption* caption = TNItemSnapshots::captionOf(view)) {
        if (m_panels.caption)
            m_panels.caption->emitCaptionChange(caption, m_editOperation);
    } else if (clip && m_panels.clip) {
        m_panels.clip->emitClipBoundingChange(clip, m_editOperation);
    }
}
