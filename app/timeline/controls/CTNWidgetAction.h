#pragma once

#include <QWidgetAction>

// A menu action whose entry widget, when it is a CTNMenuAction, greys with the action.
//
// Threads: GUI thread only.
class CTNWidgetAction : public QWidgetAction {
    Q_OBJECT

public:
    explicit CTNWidgetAction(QObject* parent);

    void setEnabled(bool enabled);
};
