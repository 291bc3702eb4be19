#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QSlider>

// The application's painted slider: a thin groove, the part from zero to the value filled, white
// ticks where it snaps, an optional gradient groove, and a handle picture. A press or drag anywhere
// puts the value under the pointer; the wheel changes nothing (and scrolls nothing around it).
//
// Threads: GUI thread only.
class CTNSlider : public QSlider {
    Q_OBJECT

public:
    // snapToStep: every value is rounded to a multiple of the page step, and ticks are painted.
    CTNSlider(QWidget* parent, bool snapToStep);

    void setSnapToStep(bool snap) { m_snapToStep = snap; }
    // For good: the groove shows the gradient from then on.
    void setGradient(const QLinearGradient& gradient);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onValueChanged(int value);

private:
    void jumpToPointer(const QPoint& position);

    bool m_snapToStep;
    QColor m_grooveColor { QStringLiteral("#56565A") };
    QColor m_fillColor { QStringLiteral("#EDEDED") };
    bool m_gradientEnabled = false;
    QLinearGradient m_gradient;
};
