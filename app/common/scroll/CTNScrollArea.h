#pragma once

#include <QScrollArea>

class QScrollBar;

// A scroll area whose vertical bar ("hover_scrollbar") floats at its right edge and shows only
// while the pointer is over the area and the content does not fit. The owning panels clear
// hoverAllowed to keep the bar away.
//
// Threads: GUI thread only.
class CTNScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit CTNScrollArea(QWidget* parent = nullptr);

    QScrollBar* hoverScrollBar() const { return m_hoverBar; }
    bool hoverAllowed = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_baseRangeChanged(int min, int max);
    void on_baseValueChanged(int value);
    void on_valueChanged(int value);

private:
    QScrollBar* m_hoverBar = nullptr;
    QScrollBar* m_baseBar = nullptr;
    bool m_hasRange = false;
};
