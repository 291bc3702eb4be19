/*
 * Works from one stored flag and its negation, so undo needs no record of the track's earlier
 * state.
 */
#include "CTNCmdMute.h"

CTNCmdMute::CTNCmdMute(ITNTimelineEditor* editor, bool muted)
    : m_muted(muted)
    , m_editor(editor)
{
}

CTNCmdMute::~CTNCmdMute() = default;

bool CTNCmdMute::redo()
{
    if (m_undone)
        m_editor->muteMainTrack(m_muted);
    return true;
}

void CTNCmdMute::undo()
{
    m_editor->muteMainTrack(!m_muted);
    m_undone = true;
}
