/*
 * Puts back one of two lists of footage marks, those before or after the click, in list order.
 */
#include "CTNCmdFootageMarks.h"

CTNCmdFootageMarks::CTNCmdFootageMarks(
    ITNTimelineEditor* editor, QList<STNFootageMark> before, QList<STNFootageMark> after)
    : m_before(std::move(before))
    , m_after(std::move(after))
    , m_editor(editor)
{
}

CTNCmdFootageMarks::~CTNCmdFootageMarks() = default;

bool CTNCmdFootageMarks::redo()
{
    if (m_undone)
        apply(m_after);
    return true;
}

void CTNCmdFootageMarks::undo()
{
    apply(m_before);
    // From here on a redo has marks to put back.
    m_undone = true;
}

void CTNCmdFootageMarks::apply(const QList<STNFootageMark>& marks)
{
    for (const STNFootageMark& mark : marks)
        m_editor->setFootageMark(mark);
}
