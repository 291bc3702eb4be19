/*
 * Passes the action's enabled state on to the look of its entry widget.
 */
#include "CTNWidgetAction.h"

#include "CTNMenuAction.h"

CTNWidgetAction::CTNWidgetAction(QObject* parent)
    : QWidgetAction(parent)
{
}

// Hides a base method that is not virtual, so a call through a QAction pointer does not restyle
// the entry.
void CTNWidgetAction::setEnabled(bool enabled)
{
    QWidgetAction::setEnabled(enabled);
    if (auto* entry = qobject_cast<CTNMenuAction*>(defaultWidget()))
        entry->restyle(enabled);
}
