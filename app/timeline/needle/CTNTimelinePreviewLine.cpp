#include "CTNTimelinePreviewLine.h"

#include <QPainter>

CTNTimelinePreviewLine::CTNTimelinePreviewLine(QWidget* parent)
    : QWidget(parent)
{
    setFixedWidth(10);
    move(95, 30);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void CTNTimelinePreviewLine::setLineHeight(int height)
{
    m_height = height - 42;
    setFixedHeight(m_height);
    m_line = QLine(5, 0, 5, m_height);
    update();
}

void CTNTimelinePreviewLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing);
    painter.setPen(QPen(m_hoverStyle ? QColor(255, 186, 57) : QColor(72, 72, 216), 2.0));
    painter.drawLine(m_line);
}
