/*
 * Leaves the item to the subclass's apply: undo ignores its answer, while a later redo passes it
 * on.
 */
#include "CTNCmdSnapshotEdit.h"

CTNCmdSnapshotEdit::CTNCmdSnapshotEdit(ITNTimelineEditor* editor, const STNPanelEdit& edit)
    : m_edit(edit)
    , m_editor(editor)
{
}

CTNCmdSnapshotEdit::~CTNCmdSnapshotEdit() = default;

bool CTNCmdSnapshotEdit::redo()
{
    return !m_undone || apply(m_edit.after, true);
}

void CTNCmdSnapshotEdit::undo()
{
    apply(m_edit.before, false);
    m_undone = true;
}
