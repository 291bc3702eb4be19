#pragma once

#include <QScrollArea>

class QScrollBar;

// A scroll area with floating bars in both directions (each "hover_scrollbar"), mirroring its
// hidden real ones and shown whenever the content does not fit that way.
//
// Threads: GUI thread only.
class CTNScrollareHoverScrollbar : public QScrollArea {
    Q_OBJECT

public:
    explicit CTNScrollareHoverScrollbar(QWidget* parent = nullptr);

    QScrollBar* horizontalHoverBar() const { return m_hoverH; }
    QScrollBar* verticalHoverBar() const { return m_hoverV; }

private slots:
    void on_baseHRangeChanged(int min, int max);
    void on_baseVRangeChanged(int min, int max);
    void on_baseHValueChanged(int value);
    void on_baseVValueChanged(int value);
    void on_valueHChanged(int value);
    void on_valueVChanged(int value);

private:
    static void mirrorRange(QScrollBar* hover, const QScrollBar* base, int min, int max);

    QScrollBar* m_hoverH = nullptr;
    QScrollBar* m_hoverV = nullptr;
    QScrollBar* m_baseH = nullptr;
    QScrollBar* m_baseV = nullptr;
};
