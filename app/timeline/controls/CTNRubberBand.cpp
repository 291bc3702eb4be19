/*
 * Paints its whole area as one rounded block, 40 by 70 pixels until it is resized.
 */
#include "CTNRubberBand.h"

#include <QPainter>

CTNRubberBand::CTNRubberBand(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(40, 70);
}

void CTNRubberBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Alpha 125 of 255 lets about half of what lies beneath show through.
    painter.setBrush(QColor(255, 255, 255, 125));
    painter.drawRoundedRect(rect(), 2, 2);
}
