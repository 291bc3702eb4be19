#pragma once

#include <QColor>
#include <QFrame>

// A rounded frame with a dashed grey border around a fill colour.
//
// Threads: GUI thread only.
class CTNDashedBorderWidget : public QFrame {
    Q_OBJECT

public:
    explicit CTNDashedBorderWidget(QWidget* parent = nullptr);

    // Takes effect on the next paint.
    void setBackgroundColor(const QColor& colour) { m_fill = colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill = QColor(39, 39, 42, 255);
};
