#include "CTNLabelIcon.h"

#include <QPixmapCache>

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
    // Tiles by the hundred show the same few pictures, some of them large: each is scaled once a size.
    const QString key = QStringLiteral("label-icon:%1:%2x%3").arg(m_original.cacheKey()).arg(width()).arg(height());
    QPixmap scaled;
    if (!QPixmapCache::find(key, &scaled)) {
        scaled = m_original.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, scaled);
    }
    setPixmap(scaled);
}
