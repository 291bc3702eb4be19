/*
 * Paints the slider itself and asks the style only for the geometry: first the groove, then the
 * light bar between zero and the handle, then the handle picture on top.
 */
#include "CTNRulerSlider.h"

#include <QPainter>
#include <QStyleOptionSlider>

CTNRulerSlider::CTNRulerSlider(QWidget* parent)
    : QSlider(parent)
    , m_handle(QPixmap(QStringLiteral(":/res/images/timeline/sliderHand.png"))
                   .scaled(10, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation))
    , m_disabledHandle(QPixmap(QStringLiteral(":/res/images/timeline/sliderHand_disable.png"))
                           .scaled(10, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation))
{
}

void CTNRulerSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // Emitted before the base class ends the drag, so a directly connected slot still finds
    // isSliderDown() true after a handle drag.
    emit mouseReleased();
    QSlider::mouseReleaseEvent(event);
}

void CTNRulerSlider::paintEvent(QPaintEvent*)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle
        = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this).adjusted(0, 5, -2, -5);
    const int handleWidth = handle.width();
    const int a = int(handleWidth * 0.5);
    // Leaves a thin bar in the middle: with a widget and a style groove both 20 high, b is 8 and 2
    // pixels remain.
    const int b = int((height() - 4) * 0.5);
    const QRect groove
        = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this).adjusted(a, b, -a - 2, -b - 2);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(groove, QColor(QStringLiteral("#3B3B3C")));

    QStyleOptionSlider plain;
    plain.initFrom(this);
    plain.orientation = orientation();
    const int span = style()->pixelMetric(QStyle::PM_SliderSpaceAvailable, &plain, this);
    // Both values become pixel positions along the span: for a range of -10 to 10 over 100 pixels,
    // 0 maps to 50 and 5 to 75.
    const int zero = QStyle::sliderPositionFromValue(minimum(), maximum(), 0, span);
    const int current = QStyle::sliderPositionFromValue(minimum(), maximum(), value(), span);
    const int g = int(zero + handleWidth * 0.5);
    QRect filled = groove;
    // With a handle 10 wide and zero at 50, g is 55: a current position of 75 fills 55 to 80, and
    // one of 20 fills 21 to 55.
    if (current < g) {
        filled.setLeft(current + 1);
        filled.setRight(g);
    } else {
        filled.setLeft(g);
        filled.setRight(current + 5);
    }
    // At 0 the current position lies half a handle below g, which would leave a small stub of
    // light bar.
    if (value() != 0)
        painter.fillRect(filled, QColor(QStringLiteral("#D4D4D4")));
    painter.drawPixmap(handle, isEnabled() ? m_handle : m_disabledHandle);
}
