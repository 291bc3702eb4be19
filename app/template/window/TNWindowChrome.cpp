/*
 * Plain geometry for a window that draws its own border: each function takes rectangles and global
 * points, returns a value and keeps no state between calls. The or-ed flags from frameEdgesNear
 * link the resize steps, since cursorForEdges turns them into a cursor and resizedFrame into a new
 * rectangle. The last two functions judge the whole window instead, when a title drag ends or when
 * it lies over another screen.
 */
#include "TNWindowChrome.h"

#include <algorithm>

int frameEdgesNear(const QRect& frame, const QPoint& global, int borderWidth, bool maximised)
{
    if (maximised)
        return 0;
    int edges = 0;
    // The distance is signed, so a point above the frame counts as top too. With top 100 and a
    // border of 5, y 104 is a hit and y 105 is not.
    if (global.y() - frame.top() < borderWidth)
        edges |= FrameEdgeTop;
    else if (frame.bottom() - global.y() < borderWidth)
        edges |= FrameEdgeBottom;
    if (global.x() - frame.left() < borderWidth)
        edges |= FrameEdgeLeft;
    else if (frame.right() - global.x() < borderWidth)
        edges |= FrameEdgeRight;
    return edges;
}

Qt::CursorShape cursorForEdges(int edges)
{
    switch (edges) {
    case FrameEdgeTop | FrameEdgeLeft:
    case FrameEdgeBottom | FrameEdgeRight:
        return Qt::SizeFDiagCursor;
    case FrameEdgeTop | FrameEdgeRight:
    case FrameEdgeBottom | FrameEdgeLeft:
        return Qt::SizeBDiagCursor;
    case FrameEdgeTop:
    case FrameEdgeBottom:
        return Qt::SizeVerCursor;
    case FrameEdgeLeft:
    case FrameEdgeRight:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

QRect resizedFrame(const QRect& frame, int edges, const QPoint& global, const QSize& minimum, const QSize& maximum)
{
    int left = frame.left();
    int top = frame.top();
    int right = frame.right();
    int bottom = frame.bottom();
    // Sizes count both edges' pixels.
    if (edges & FrameEdgeTop)
        top = std::clamp(global.y(), bottom + 1 - maximum.height(), bottom + 1 - minimum.height());
    else if (edges & FrameEdgeBottom)
        bottom = std::clamp(global.y(), top - 1 + minimum.height(), top - 1 + maximum.height());
    // With right at 499 and a minimum width of 200, left stops at 300, since 300 to 499 is 200
    // pixels. std::clamp needs minimum no larger than maximum.
    if (edges & FrameEdgeLeft)
        left = std::clamp(global.x(), right + 1 - maximum.width(), right + 1 - minimum.width());
    else if (edges & FrameEdgeRight)
        right = std::clamp(global.x(), left - 1 + minimum.width(), left - 1 + maximum.width());
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

ETNTitleRelease titleReleaseAction(const QPoint& global, const QRect& workArea)
{
    if (global.y() <= 9)
        return ETNTitleRelease::Maximise;
    // Ten columns on each side: for a work area from 0 to 1919 these are 0 to 9 and 1910 to 1919.
    // The top test comes first, so a release in an upper corner maximises.
    if (global.x() < workArea.left() + 10 || global.x() > workArea.right() - 10)
        return ETNTitleRelease::RememberOnly;
    return ETNTitleRelease::Stay;
}

int screenTakingWindow(const QList<QRect>& screens, const QRect& window)
{
    // An overlap of 400 columns takes a window 800 wide, 399 does not. The test for a width above
    // 0 keeps an empty window from matching with 0 >= 0.
    for (int index = 1; index < screens.size(); ++index)
        if (screens.at(index).intersected(window).width() * 2 >= window.width() && window.width() > 0)
            return index;
    return -1;
}
