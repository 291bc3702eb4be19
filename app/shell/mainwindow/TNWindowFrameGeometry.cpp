/*
 * Works out frame rectangles and drag outcomes from plain positions and sizes, with no state kept
 * between calls.
 */
#include "TNWindowFrameGeometry.h"

#include <QtGlobal>

QRect resizedFrame(const QRect& frame, int region, const QPoint& cursor, const QSize& minimum, const QSize& maximum)
{
    int top = frame.top();
    int bottom = frame.bottom();
    int left = frame.left();
    int right = frame.right();
    // A QRect's bottom is top + height - 1, hence the ones: with bottom 599 and a minimum height
    // of 400, top stops at 200.
    if (region & kResizeTop)
        top = qBound(bottom - maximum.height() + 1, cursor.y(), bottom - minimum.height() + 1);
    if (region & kResizeBottom)
        bottom = qBound(top + minimum.height() - 1, cursor.y(), top + maximum.height() - 1);
    if (region & kResizeLeft)
        left = qBound(right - maximum.width() + 1, cursor.x(), right - minimum.width() + 1);
    if (region & kResizeRight)
        right = qBound(left + minimum.width() - 1, cursor.x(), left + maximum.width() - 1);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

TNTitleRelease titleReleaseAt(const QPoint& cursor, int screenWidth)
{
    if (cursor.y() <= 9)
        return TNTitleRelease::Maximise;
    // The top is tested before this, so a release in an upper corner maximises.
    if (cursor.x() < 10 || cursor.x() > screenWidth - 10)
        return TNTitleRelease::RememberGeometry;
    return TNTitleRelease::Stay;
}

QRect rememberedGeometry(const QRect& geometry)
{
    QRect remembered = geometry;
    // Only the position moves: (-20, 50) becomes (0, 50) at the same size.
    remembered.moveTo(qMax(0, geometry.x()), qMax(0, geometry.y()));
    return remembered;
}
