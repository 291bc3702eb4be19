#include "TNWindowFrameGeometry.h"

#include <QtGlobal>

#include <cstdlib>

QRect resizedFrame(const QRect& frame, int region, const QPoint& cursor, const QSize& minimum, const QSize& maximum)
{
    int top = frame.top();
    int bottom = frame.bottom();
    int left = frame.left();
    int right = frame.right();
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
    if (cursor.x() < 10 || cursor.x() > screenWidth - 10)
        return TNTitleRelease::RememberGeometry;
    return TNTitleRelease::Stay;
}

QRect rememberedGeometry(const QRect& geometry)
{
    QRect remembered = geometry;
    remembered.moveTo(qMax(0, geometry.x()), qMax(0, geometry.y()));
    return remembered;
}

int resizeRegionAt(QPoint cursor, const QRect& frame, int border)
{
    const bool top = std::abs(cursor.y() - frame.top()) < border;
    const bool bottom = !top && std::abs(frame.bottom() - cursor.y()) < border;
    const bool left = std::abs(cursor.x() - frame.left()) < border;
    const bool right = !left && std::abs(frame.right() - cursor.x()) < border;
    return (top ? kResizeTop : kResizeNone) | (bottom ? kResizeBottom : kResizeNone)
        | (left ? kResizeLeft : kResizeNone) | (right ? kResizeRight : kResizeNone);
}

Qt::CursorShape resizeCursorFor(int region)
{
    switch (region) {
    case kResizeTop:
    case kResizeBottom:
        return Qt::SizeVerCursor;
    case kResizeLeft:
    case kResizeRight:
        return Qt::SizeHorCursor;
    case kResizeTop | kResizeLeft:
    case kResizeBottom | kResizeRight:
        return Qt::SizeFDiagCursor;
    case kResizeBottom | kResizeLeft:
    case kResizeTop | kResizeRight:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

int screenToFill(const QRect& window, const QList<QRect>& screens)
{
    for (int i = 1; i < screens.size(); ++i) {
        const QRect shared = screens[i].intersected(window);
        if (!shared.isEmpty() && shared.width() >= window.width() / 2)
            return i;
    }
    return -1;
}
