/*
 * Paints the translucent bar and its label; setDuration prepares the text and asks for the repaint
 * in which paintEvent draws it.
 */
#include "CTNClipTrimHoverWidget.h"

#include <QPainter>

CTNClipTrimHoverWidget::CTNClipTrimHoverWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("CTNClipTrimHoverWidget"));
}

void CTNClipTrimHoverWidget::setDuration(int64_t duration)
{
    m_duration = duration;
    // One decimal is kept: 2500 gives "2.5s", while 40 gives "0.0s".
    m_text = QString::number(float(duration) / 1000.0f, 'f', 1) + QLatin1Char('s');
    update();
}

void CTNClipTrimHoverWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), QColor(72, 72, 216, 125));
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}
