/*
 * Runs the bound captions' sub-command in the direction of the item's own edit, then looks the
 * item up by its place.
 */
#include "CTNCmdBoundItemEdit.h"

CTNCmdBoundItemEdit::CTNCmdBoundItemEdit(ITNTimelineEditor* editor, const STNItemPanels& panels,
    const STNPanelEdit& edit, int editOperation, const QSharedPointer<CTNSubCmdCaptionProportyApplyAll>& subCommand)
    : CTNCmdSnapshotEdit(editor, edit)
    , m_editOperation(editOperation)
    , m_panels(panels)
    , m_subCommand(subCommand)
{
}

CTNCmdBoundItemEdit::~CTNCmdBoundItemEdit() = default;

TNClipViewPtr CTNCmdBoundItemEdit::followBoundCaptions(bool isAfter, CTNTrackWidget*& row)
{
    if (m_subCommand && isAfter)
        m_subCommand->redo();
    else if (m_subCommand)
        m_subCommand->undo();
    // The row goes out through the reference even when it is null, so callers must check it as
    // well as the view.
    row = m_editor->trackWidgetAt(m_edit.row);
    return row ? m_editor->getClipDataByIndex(row, m_edit.index) : nullptr;
}
