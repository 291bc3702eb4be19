#pragma once

#include <QListWidget>

class QScrollBar;

// A list widget whose vertical scroll bar floats over the content 20 pixels from its right edge
// instead of taking a column: a bar of its own ("hover_scrollbar") mirrors the list's hidden one and
// shows whenever the content does not fit.
//
// Threads: GUI thread only.
class CTNListWidgetHoverScrollbar : public QListWidget {
    Q_OBJECT

public:
    explicit CTNListWidgetHoverScrollbar(QWidget* parent = nullptr);

    QScrollBar* hoverScrollBar() const { return m_hoverBar; }

private slots:
    void on_baseRangeChanged(int min, int max);
    void on_baseValueChanged(int value);
    void on_valueChanged(int value);

private:
    QScrollBar* m_hoverBar = nullptr;
    QScrollBar* m_baseBar = nullptr;
};
