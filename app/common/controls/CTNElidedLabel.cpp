/*
 * Shortens the text only while painting, to the width the label has at that moment, so the stored
 * text stays whole.
 */
#include "CTNElidedLabel.h"

#include <QPainter>
#include <QStyle>

CTNElidedLabel::CTNElidedLabel(const QString& text, QWidget* parent, Qt::TextElideMode mode)
    : QLabel(text, parent)
    , m_mode(mode)
{
}

void CTNElidedLabel::paintEvent(QPaintEvent* event)
{
    // QLabel's own painting would draw the full text beneath.
    QFrame::paintEvent(event);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), m_mode, room.width());
    QPainter painter(this);
    style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
        isEnabled(), shown, foregroundRole());
}
