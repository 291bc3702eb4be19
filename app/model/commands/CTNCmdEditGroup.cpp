#include "CTNCmdEditGroup.h"

#include <utility>

CTNCmdEditGroup::CTNCmdEditGroup(ITNTimelineEditor* editor, QList<EditMaker> makers)
    : m_editor(editor)
    , m_makers(std::move(makers))
{
}

CTNCmdEditGroup::~CTNCmdEditGroup() = default;

bool CTNCmdEditGroup::redo()
{
    const CTNEditGroupScope group(*m_editor);
    m_failed = false;
    // Rows left empty before (a draft may bring them) go first, as the first edit that empties a
    // row would take them along: every edit then finds the rows numbered as when it was made, and
    // the undo of each puts its item back where it was.
    m_emptyRows = m_editor->takeEmptyRows();
    if (!m_makers.isEmpty())
        return makeEdits();
    for (int done = 0; done < m_edits.size(); ++done) {
        if (m_edits[done]->redo())
            continue;
        m_failed = true;
        undoFirst(done);
        return false;
    }
    if (m_edits.isEmpty())
        undoFirst(0);
    return !m_edits.isEmpty();
}

void CTNCmdEditGroup::undo()
{
    const CTNEditGroupScope group(*m_editor);
    undoFirst(m_edits.size());
}

bool CTNCmdEditGroup::makeEdits()
{
    const QList<EditMaker> makers = std::exchange(m_makers, {});
    for (const EditMaker& make : makers) {
        const QSharedPointer<CTNCommand> edit = make();
        if (!edit)
            continue;
        if (!edit->redo()) {
            m_failed = true;
            undoFirst(m_edits.size());
            m_edits.clear();
            return false;
        }
        m_edits.append(edit);
    }
    if (m_edits.isEmpty())
        undoFirst(0);
    return !m_edits.isEmpty();
}

void CTNCmdEditGroup::undoFirst(int count)
{
    while (count-- > 0)
        m_edits[count]->undo();
    m_editor->restoreEmptyRows(std::exchange(m_emptyRows, {}));
}
