/*
 * Turns a cursor position into edge bits, those bits into a cursor shape, and a window into the
 * index of a screen to fill, all without state.
 */
#include "TNWindowFrameRules.h"

#include "TNWindowFrameGeometry.h"

#include <cstdlib>

int resizeRegionAt(QPoint cursor, const QRect& frame, int border)
{
    const bool top = std::abs(cursor.y() - frame.top()) < border;
    // Opposite edges exclude each other, so the result is one of the nine regions
    // resizeCursorFor() handles; with border 5, a distance of 4 grabs and 5 does not.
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
        // The half is an integer: a window 1001 wide needs 500 shared columns.
        const QRect shared = screens[i].intersected(window);
        if (!shared.isEmpty() && shared.width() >= window.width() / 2)
            return i;
    }
    return -1;
}
