#pragma once

#include <QMenu>

// A menu that a mouse release on its own area neither triggers nor closes; the keyboard still
// activates its entries.
//
// Threads: GUI thread only.
class CTNMenu : public QMenu {
    Q_OBJECT

public:
    using QMenu::QMenu;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
