#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

// The rules of a frameless window's own chrome, apart from the widgets: which frame edges lie
// under the cursor, the frame a border drag gives, where a title drag's release takes the window
// and which screen takes a window placed over it. Any thread.

enum ETNFrameEdge { FrameEdgeTop = 1, FrameEdgeBottom = 2, FrameEdgeLeft = 4, FrameEdgeRight = 8 };

// The edges (or-ed) less than borderWidth from the global point: top before bottom, left before
// right, so a frame thinner than two borders reports only one of each pair. None when maximised.
int frameEdgesNear(const QRect& frame, const QPoint& global, int borderWidth, bool maximised);
Qt::CursorShape cursorForEdges(int edges);
// The frame with the dragged edges at the global point, its size kept within minimum and maximum
// by holding the dragged edge back.
QRect resizedFrame(const QRect& frame, int edges, const QPoint& global, const QSize& minimum, const QSize& maximum);

enum class ETNTitleRelease { Stay, Maximise, RememberOnly };
// A title drag released at the global point: at the top of the screen the window is maximised;
// within 10 pixels of the work area's left or right side its frame is only remembered.
ETNTitleRelease titleReleaseAction(const QPoint& global, const QRect& workArea);

// The index of the first screen after the first whose geometry covers at least half the window's
// width; -1 when none does (the first screen is never chosen so).
int screenTakingWindow(const QList<QRect>& screens, const QRect& window);
