#pragma once

#include <QFrame>

class QLabel;

// The widget of one entry of the timeline's and the start window's menus: its text on a frame
// that lights up under the mouse, greyed while the entry is disabled.
//
// Threads: GUI thread only.
class CTNMenuAction : public QFrame {
    Q_OBJECT

public:
    explicit CTNMenuAction(const QString& text, QWidget* parent = nullptr);

    void restyle(bool enabled);
    QLabel* label() const { return m_label; }

private:
    QLabel* m_label;
};
