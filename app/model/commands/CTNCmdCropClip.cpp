#include "CTNCmdCropClip.h"

#include "TNClipRestore.h"

CTNCmdCropClip::CTNCmdCropClip(
    ITNTimelineEditor* editor, int row, int index, const STNCopyData& before, const STNCopyData& after)
    : m_index(index)
    , m_row(row)
    , m_before(before)
    , m_after(after)
    , m_editor(editor)
{
}

CTNCmdCropClip::~CTNCmdCropClip() = default;

bool CTNCmdCropClip::redo()
{
    return !m_undone || restore(m_after);
}

void CTNCmdCropClip::undo()
{
    restore(m_before);
    m_undone = true;
}

bool CTNCmdCropClip::restore(const STNCopyData& snapshot)
{
    if (!TNClipRestore::restoreFromSnapshot(*m_editor, m_row, m_index, snapshot))
        return false;
    m_editor->emitUpdateTrack();
    return true;
}
