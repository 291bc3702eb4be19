/*
 * Sets a filter's intensity to the old or new value and has the panel follow.
 */
#include "CTNCmdFilterEdit.h"

#include "CTNFilter.h"
#include "ITNFilterEditPanel.h"

CTNCmdFilterEdit::CTNCmdFilterEdit(ITNTimelineEditor* editor, int row, int index, float oldValue, float newValue,
    const QString& title, ITNFilterEditPanel* panel)
    : m_index(index)
    , m_row(row)
    , m_oldValue(oldValue)
    , m_newValue(newValue)
    , m_title(title)
    , m_panel(panel)
    , m_editor(editor)
{
}

CTNCmdFilterEdit::~CTNCmdFilterEdit() = default;

bool CTNCmdFilterEdit::redo()
{
    // Until the first undo the filter already has the new value, so nothing is looked up.
    return !m_undone || applyIntensity(m_newValue);
}

void CTNCmdFilterEdit::undo()
{
    applyIntensity(m_oldValue);
    m_undone = true;
}

bool CTNCmdFilterEdit::applyIntensity(float value)
{
    CTNTrackWidget* row = m_editor->trackWidgetAt(m_row);
    const TNClipViewPtr view = row ? m_editor->getClipDataByIndex(row, m_index) : nullptr;
    // Only the view's first model object counts. A missing row, view or filter gives false before
    // the panel is told anything.
    auto* filter
        = view && !view->modelObjects.isEmpty() ? qobject_cast<CTNFilter*>(view->modelObjects.first()) : nullptr;
    if (!filter)
        return false;
    filter->setFilterIntensity(value);
    if (m_panel) {
        m_panel->showFilterIntensity(filter, m_title);
        m_panel->emitFilterParamChange();
    }
    return true;
}
