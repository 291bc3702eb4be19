#include "CTNCmdGraphicsItem.h"

#include "TNClipRestore.h"
#include "TNItemSnapshots.h"

CTNCmdGraphicsItem::CTNCmdGraphicsItem(ITNTimelineEditor* editor, const STNItemPanels& panels,
    const STNPanelEdit& edit, int editOperation, const QSharedPointer<CTNSubCmdCaptionProportyApplyAll>& subCommand)
    : m_edit(edit)
    , m_editOperation(editOperation)
    , m_editor(editor)
    , m_panels(panels)
    , m_subCommand(subCommand)
{
}

CTNCmdGraphicsItem::~CTNCmdGraphicsItem() = default;

bool CTNCmdGraphicsItem::redo()
{
    if (!m_undone)
        return true;
    if (m_subCommand)
        m_subCommand->redo();
    return apply(m_edit.after);
}

void CTNCmdGraphicsItem::undo()
{
    if (m_subCommand)
        m_subCommand->undo();
    apply(m_edit.before);
    m_undone = true;
}

bool CTNCmdGraphicsItem::apply(const STNCopyData& snapshot)
{
    CTNTrackWidget* row = m_editor->trackWidgetAt(m_edit.row);
    const TNClipViewPtr view = row ? m_editor->getClipDataByIndex(row, m_edit.index) : nullptr;
    if (!view)
        return false;
    CTNClip* clip = nullptr;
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
