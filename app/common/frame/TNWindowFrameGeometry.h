#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

// The geometry rules of the edit windows' frameless frames, apart from the events that use
// them. Positions and rectangles are global (screen) coordinates.

// The border regions a press can grab, as bits: a corner is the sum of its two edges.
enum TNResizeRegion : int {
    kResizeNone = 0,
    kResizeTop = 1,
    kResizeBottom = 2,
    kResizeLeft = 4,
    kResizeRight = 8,
};

// The frame after the grabbed edges followed the cursor: each edge follows as far as the size stays
// between the smallest and the largest, where it stops.
QRect resizedFrame(const QRect& frame, int region, const QPoint& cursor, const QSize& minimum, const QSize& maximum);

// What releasing a title drag at the position does: at the top of the screen the window is
// maximised; at its left or right edge it is remembered, so that the next drag first restores it.
enum class TNTitleRelease { Stay, Maximise, RememberGeometry };
TNTitleRelease titleReleaseAt(const QPoint& cursor, int screenWidth);

// The window's geometry as it is remembered for a restore: never above or left of the origin.
QRect rememberedGeometry(const QRect& geometry);

// The border region under the cursor, as TNResizeRegion bits: an edge, or a corner's two edges. A
// cursor is near an edge closer than `border` to it; top wins over bottom and left over right on a
// window thinner than two borders.
int resizeRegionAt(QPoint cursor, const QRect& frame, int border);
// The resize arrow that the region shows.
Qt::CursorShape resizeCursorFor(int region);

// The screen a maximised window should fill when it has no remembered screen: the first screen
// after the primary one (the first of the list) that holds at least half of the window's width;
// -1 keeps the window where it is.
int screenToFill(const QRect& window, const QList<QRect>& screens);
