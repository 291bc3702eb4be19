/*
 * Rebuilds the clip from the snapshot, reselects and refreshes its view, then tells the panel
 * which animation kind is in force.
 */
#include "CTNCmdApplyClipAnimation.h"

#include "TNClipRestore.h"

CTNCmdApplyClipAnimation::CTNCmdApplyClipAnimation(ITNTimelineEditor* editor, ITNClipEditPanel* panel,
    const STNPanelEdit& edit, int oldKind, int newKind)
    : CTNCmdSnapshotEdit(editor, edit)
    , m_oldKind(oldKind)
    , m_newKind(newKind)
    , m_panel(panel)
{
}

CTNCmdApplyClipAnimation::~CTNCmdApplyClipAnimation() = default;

bool CTNCmdApplyClipAnimation::apply(const STNCopyData& snapshot, bool isAfter)
{
    // For an animation put on a bare clip (old kind 4, new kind 5) a redo reports 5 and an undo 4.
    const int kind = isAfter ? m_newKind : m_oldKind;
    CTNClip* clip = TNClipRestore::restoreFromSnapshot(*m_editor, m_edit.row, m_edit.index, snapshot);
    if (!clip)
        return false;
    CTNTrackWidget* row = m_editor->trackWidgetAt(m_edit.row);
    const TNClipViewPtr view = m_editor->getClipDataByIndex(row, m_edit.index);
    TNClipRestore::reselect(*m_editor, row, *view, TNClipRestore::ClickSignal::WhenNewlySelected);
    m_editor->updateClipData(row, *view);
    // Without a panel the clip and its view still change; only the page return and the reports are
    // dropped.
    if (m_panel) {
        m_panel->returnToPages(m_edit.page, m_edit.subPage);
        m_panel->onClipAnimationCommand(kind);
        m_panel->emitClipAnimationChange(clip, kind);
    }
    return true;
}
