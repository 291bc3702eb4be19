#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The geometry rules of the main edit window's frameless frame, apart from the events that use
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
