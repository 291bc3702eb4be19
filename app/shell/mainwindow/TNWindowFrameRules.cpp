#include "TNWindowFrameRules.h"

#include <cstdlib>

int resizeRegionAt(QPoint cursor, const QRect& frame, int border)
{
    const bool top = std::abs(cursor.y() - frame.top()) < border;
    const bool bottom = !top && std::abs(frame.bottom() - cursor.y()) < border;
    const bool left = std::abs(cursor.x() - frame.left()) < border;
    const bool right = !left && std::abs(frame.right() - cursor.x()) < border;
    return (top ? 1 : 0) | (bottom ? 2 : 0) | (left ? 4 : 0) | (right ? 8 : 0);
}

Qt::CursorShape resizeCursorFor(int region)
{
    switch (region) {
    case 1:
    case 2:
        return Qt::SizeVerCursor;
    case 4:
    case 8:
        return Qt::SizeHorCursor;
    case 5:
    case 10:
        return Qt::SizeFDiagCursor;
    case 6:
    case 9:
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
