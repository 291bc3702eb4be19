/*
 * Makes a cropped clip again from the snapshot it is handed and asks for the rows to be updated,
 * without touching the selection or a panel.
 */
#include "CTNCmdCropClip.h"

#include "TNClipRestore.h"

CTNCmdCropClip::CTNCmdCropClip(
    ITNTimelineEditor* editor, int row, int index, const STNCopyData& before, const STNCopyData& after)
    : CTNCmdSnapshotEdit(editor, { row, index, before, after, nullptr, nullptr })
{
}

CTNCmdCropClip::~CTNCmdCropClip() = default;

bool CTNCmdCropClip::apply(const STNCopyData& snapshot, bool)
{
    if (!TNClipRestore::restoreFromSnapshot(*m_editor, m_edit.row, m_edit.index, snapshot))
        return false;
    m_editor->emitUpdateTrack();
    return true;
}
