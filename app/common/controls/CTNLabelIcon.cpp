#include "CTNLabelIcon.h"

CTNLabelIcon::CTNLabelIcon(QWidget* parent)
    : QLabel(parent)
{
    // The picture of a button or tile: the mouse is meant for what it shows on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignCenter);
}

void CTNLabelIcon::setIconPixmap(const QPixmap& pixmap)
{
    m_original = pixmap;
    showScaled();
}

void CTNLabelIcon::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showScaled();
}

void CTNLabelIcon::showScaled()
{
    if (m_original.isNull()) {
        clear();
        return;
    }
    setPixmap(m_original.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
