/*
 * Scales a cover once, in setCover, and paints it centred through a rounded clip. The painted size
 * is kept apart from the picture, so setCoverPixmap can swap the picture within the same area; it
 * needs an earlier fitted setCover, as the size starts at 0 and nothing is painted then. The
 * label's own pixmap shows only while default painting is on.
 */
#include "CTNLabelCover.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// What a radius larger than the free room beside the picture would cut off its corners.
int trimmedLength(int length, int room, double radius)
{
    // With radius 4 in a room of 100, a length of 100 becomes 96, 98 also becomes 96, and 90
    // stays.
    const int free = room - length;
    if (free >= 0 && radius > free)
        return length - int(radius - free);
    return length;
}

int roundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

} // namespace

CTNLabelCover::CTNLabelCover(QWidget* parent)
    : QLabel(parent)
{
}

void CTNLabelCover::setCover(const QPixmap& pixmap, double radius, bool fitToLabel, bool ignoreAspect)
{
    if (!fitToLabel) {
        setPixmap(pixmap.scaled(28, 28, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return;
    }
    const QPixmap scaled
        = pixmap.scaled(size(), ignoreAspect ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Only the target size is trimmed; painting squeezes the whole picture into it.
    m_coverWidth = trimmedLength(scaled.width(), width(), radius);
    m_coverHeight = trimmedLength(scaled.height(), height(), radius);
    m_radius = radius;
    m_cover = scaled;
    update();
}

void CTNLabelCover::setCoverPixmap(const QPixmap& pixmap)
{
    m_cover = pixmap;
}

void CTNLabelCover::setDefaultPaint(bool on)
{
    m_defaultPaint = on;
    update();
}

void CTNLabelCover::paintEvent(QPaintEvent* event)
{
    if (m_defaultPaint) {
        QLabel::paintEvent(event);
        return;
    }
    if (m_cover.isNull() || m_coverWidth <= 0 || m_coverHeight <= 0)
        return;
    const int x0 = roundHalfUp((width() - m_coverWidth) * 0.5);
    const int y0 = roundHalfUp((height() - m_coverHeight) * 0.5);
    // With radius 0 a cover filling a 100 pixel label is cut to 96 and drawn at x = 2. The next
    // paint finds 96, skips the cut and computes the same x. coverSize() reports the smaller width
    // from then on.
    if (width() == m_coverWidth)
        m_coverWidth -= 4;
    // Keeps at least two pixels free at the left and top edges.
    const QRect target(x0 < 3 ? 2 : x0, y0 < 3 ? 2 : y0, m_coverWidth, m_coverHeight);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(target, m_radius, m_radius);
    painter.setClipPath(clip);
    painter.drawPixmap(target, m_cover);
}
