#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <Qt>

// The geometry rules of the frameless main edit window's own frame, apart from the widgets.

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
