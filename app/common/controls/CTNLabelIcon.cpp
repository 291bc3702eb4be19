#include "CTNLabelIcon.h"

CTNLabelIcon::CTNLabelIcon(QWidget* parent)
    : QLabel(parent)
{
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
