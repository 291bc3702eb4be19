#include "CTNElidedLabel.h"

#include <QPainter>
#include <QStyle>

CTNElidedLabel::CTNElidedLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
}

void CTNElidedLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    QPainter painter(this);
    style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
        isEnabled(), shown, foregroundRole());
}
