/*
 * Runs the single adds in drag order and takes them back in reverse, so each undo meets the rows
 * and indexes its own add left behind.
 */
#include "CTNCmdAddClips.h"

CTNCmdAddClips::CTNCmdAddClips(ITNTimelineEditor* editor)
    : m_editor(editor)
{
}

CTNCmdAddClips::~CTNCmdAddClips() = default;

void CTNCmdAddClips::appendItem(const QSharedPointer<CTNCmdAddClip>& item)
{
    item->keepRowNumber();
    m_items.append(item);
}

bool CTNCmdAddClips::redo()
{
    if (m_items.isEmpty())
        return false;
    for (int done = 0; done < m_items.size(); ++done) {
        if (m_items[done]->redo())
            continue;
        // With item 2 failing, done steps to 1 and then 0, so items 1 and 0 are undone, newest
        // first.
        while (done-- > 0)
            m_items[done]->undo();
        return false;
    }
    m_editor->clearSelection();
    m_editor->emitAddClipFinished();
    m_editor->emitClipClicked(nullptr);
    return true;
}

void CTNCmdAddClips::undo()
{
    m_editor->resetGestureState();
    for (int index = m_items.size() - 1; index >= 0; --index)
        m_items[index]->undo();
}
