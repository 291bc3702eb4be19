/*
 * Copies opaque blocks of up to 4096 pixels a side from pixmaps that QPixmapCache keeps by colour
 * and size, and rasterises a block only when its pixmap is missing.
 */
#include "TNRoundedBlocks.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

void drawRoundedBlock(QPainter* painter, const QRect& block, const QColor& colour)
{
    constexpr int kLongestKept = 4096;
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    if (colour.alpha() != 255 || block.width() > kLongestKept || block.height() > kLongestKept) {
        painter->drawRoundedRect(block, 5, 5);
        return;
    }
    // The position is left out, so equal blocks share one pixmap: opaque red at 40 by 20 gives
    // roundedBlock-ffff0000-40x20.
    const QString key
        = QStringLiteral("roundedBlock-%1-%2x%3").arg(colour.rgba(), 0, 16).arg(block.width()).arg(block.height());
    QPixmap pixels;
    if (!QPixmapCache::find(key, &pixels)) {
        // A pixel of room around the block for whatever the outline's fill reaches.
        QImage image(block.size() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter blockPainter(&image);
        blockPainter.setPen(Qt::NoPen);
        blockPainter.setBrush(colour);
        blockPainter.drawRoundedRect(QRect(QPoint(1, 1), block.size()), 5, 5);
        blockPainter.end();
        pixels = QPixmap::fromImage(image);
        QPixmapCache::insert(key, pixels);
    }
    // Undoes the margin: for a block at (10, 5) the pixmap goes to (9, 4).
    painter->drawPixmap(block.topLeft() - QPoint(1, 1), pixels);
}
