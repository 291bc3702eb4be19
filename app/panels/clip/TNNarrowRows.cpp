/*
 * Lays out form rows side by side or with the label above, and changes form when the page's width
 * crosses the limit. addRow records a row and places it in the current form; the event filter
 * places the recorded rows again when a resize changes that form.
 */
#include "TNNarrowRows.h"

#include <QEvent>
#include <QGridLayout>
#include <QWidget>

namespace {

// The columns of a row: label, control, a gap, the button.
constexpr int kColumns = 4;
constexpr int kButtonColumn = 3;

} // namespace

TNNarrowRows::TNNarrowRows(QWidget* page, int narrowBelow)
    : QObject(page)
    , m_page(page)
    , m_narrowBelow(narrowBelow)
{
    page->installEventFilter(this);
}

void TNNarrowRows::addRow(
    QGridLayout* grid, QWidget* label, QWidget* control, QWidget* button, Qt::Alignment controlAlignment)
{
    int index = 0;
    for (const SRow& row : qAsConst(m_rows))
        index += row.grid == grid;
    m_rows.append({ grid, index, label, control, button, controlAlignment });
    place(m_rows.last());
}

void TNNarrowRows::place(const SRow& row) const
{
    // Each row owns two grid lines: the wide form leaves the second empty, which takes no room.
    const int line = row.index * 2;
    // Taken out first, since a widget placed before would otherwise be added to the grid a second
    // time.
    for (QWidget* widget : { row.label, row.control, row.button })
        if (widget)
            row.grid->removeWidget(widget);
    if (!row.label) {
        row.grid->addWidget(row.control, line, 0, 1, row.button ? kButtonColumn : kColumns, row.controlAlignment);
    } else if (m_narrow) {
        row.grid->addWidget(row.label, line, 0, 1, kColumns);
        row.grid->addWidget(row.control, line + 1, 0, 1, kButtonColumn, row.controlAlignment);
    } else {
        row.grid->addWidget(row.label, line, 0);
        row.grid->addWidget(row.control, line, 1, row.controlAlignment);
    }
    if (row.button)
        row.grid->addWidget(row.button, m_narrow && row.label ? line + 1 : line, kButtonColumn);
}

bool TNNarrowRows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_page && event->type() == QEvent::Resize) {
        const bool narrow = m_page->width() < m_narrowBelow;
        // Moving from 300 to 270 with a limit of 260 changes nothing; 259 switches.
        if (narrow != m_narrow) {
            m_narrow = narrow;
            for (const SRow& row : qAsConst(m_rows))
                place(row);
        }
    }
    return QObject::eventFilter(watched, event);
}
