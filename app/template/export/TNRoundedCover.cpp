/*
 * Scales a picture for a label, draws it through a rounded clip onto a transparent pixmap and
 * hands that to the label. The label's current size is used, so it must be laid out first; a null
 * label or picture changes nothing.
 */
#include "TNRoundedCover.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

void setRoundedCover(QLabel* label, const QImage& image)
{
    if (!label || image.isNull())
        return;
    const int labelWidth = label->width();
    const int labelHeight = label->height();
    QImage scaled;
    int width = labelWidth;
    // The label is wider in proportion than the picture, so the pixmap takes the picture's width:
    // a square picture in a 260 x 146 label gives 146 x 146.
    if (float(labelWidth) / float(labelHeight) > float(image.width()) / float(image.height())) {
        scaled = image.scaledToHeight(labelHeight, Qt::SmoothTransformation);
        width = scaled.width();
    } else {
        scaled = image.scaled(labelWidth, labelHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap pixmap(width, labelHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath rounded;
    rounded.addRoundedRect(0, 0, width, labelHeight, 4, 4);
    painter.setClipPath(rounded);
    painter.drawImage(QRect(0, 0, width, labelHeight), scaled);
    // Painting must be finished before the pixmap is handed on.
    painter.end();
    label->setPixmap(pixmap);
}
