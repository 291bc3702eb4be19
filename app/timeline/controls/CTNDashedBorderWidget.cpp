/*
 * Paints a rounded rectangle with a dashed outline one pixel wide over the fill colour.
 */
#include "CTNDashedBorderWidget.h"

#include <QPainter>

CTNDashedBorderWidget::CTNDashedBorderWidget(QWidget* parent)
    : QFrame(parent)
{
}

void CTNDashedBorderWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing);
    QPen pen(QColor(54, 54, 54, 255), 1);
    pen.setDashPattern({ 4, 4 });
    painter.setPen(pen);
    painter.setBrush(m_fill);
    // Drawn one pixel in from each edge so that the outline is not clipped by the widget.
    painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 4, 4);
}
