// The frameless window's chrome rules: the edges under the cursor and their cursors, the frame a
// border drag gives within the window's limits, a title drag's release, and the screen that takes
// a window placed over it.
#include "TNWindowChrome.h"

#include <gtest/gtest.h>

namespace {

// QRect counts the last pixel as inside, so right() is 499 and bottom() is 399, not 500 and 400.
// The expected edges and frames below rest on this.
const QRect kFrame(100, 100, 400, 300);

TEST(WindowChrome, EdgesNearTheCursorAndTheirCursors)
{
    // The border is 4 pixels deep, counted from the edge pixel itself: y = 103 is still the top
    // edge and 104 no longer is; at the bottom, 396 is still in.
    const struct {
        QPoint at;
        int edges;
        Qt::CursorShape cursor;
    } cases[] = {
        { { 101, 101 }, FrameEdgeTop | FrameEdgeLeft, Qt::SizeFDiagCursor },
        { { 498, 102 }, FrameEdgeTop | FrameEdgeRight, Qt::SizeBDiagCursor },
        { { 300, 103 }, FrameEdgeTop, Qt::SizeVerCursor },
        { { 100, 399 }, FrameEdgeBottom | FrameEdgeLeft, Qt::SizeBDiagCursor },
        { { 499, 399 }, FrameEdgeBottom | FrameEdgeRight, Qt::SizeFDiagCursor },
        { { 300, 396 }, FrameEdgeBottom, Qt::SizeVerCursor },
        { { 103, 250 }, FrameEdgeLeft, Qt::SizeHorCursor },
        { { 496, 250 }, FrameEdgeRight, Qt::SizeHorCursor },
        { { 300, 104 }, 0, Qt::ArrowCursor },
        { { 104, 250 }, 0, Qt::ArrowCursor },
        { { 300, 250 }, 0, Qt::ArrowCursor },
    };
    for (const auto& test : cases) {
        EXPECT_EQ(frameEdgesNear(kFrame, test.at, 4, false), test.edges) << test.at.x() << "," << test.at.y();
        EXPECT_EQ(cursorForEdges(test.edges), test.cursor) << test.edges;
        // With the last argument true, none of the points gives an edge, corners included.
        EXPECT_EQ(frameEdgesNear(kFrame, test.at, 4, true), 0);
    }
    // Thinner than two borders: top and left win.
    EXPECT_EQ(frameEdgesNear(QRect(0, 0, 6, 6), QPoint(3, 3), 4, false), FrameEdgeTop | FrameEdgeLeft);
}

TEST(WindowChrome, ABorderDragMovesItsEdgesWithinTheLimits)
{
    const QSize minimum(200, 150);
    const QSize maximum(600, 500);
    // Only the named edges move; the opposite ones stay. Dragging the top left corner to (450,
    // 380) would leave 50 by 20, so the minimum of 200 by 150 holds it at 499 - 200 + 1 = 300 and
    // 399 - 150 + 1 = 250. The maximum stops the other corner at 100 + 600 - 1 = 699 and 100 + 500
    // - 1 = 599.
    const struct {
        int edges;
        QPoint to;
        QRect frame;
    } cases[] = {
        { FrameEdgeTop, { 0, 80 }, QRect(QPoint(100, 80), QPoint(499, 399)) },
        { FrameEdgeBottom | FrameEdgeRight, { 550, 450 }, QRect(QPoint(100, 100), QPoint(550, 450)) },
        { FrameEdgeLeft, { 50, 0 }, QRect(QPoint(50, 100), QPoint(499, 399)) },
        // Held at the minimum and the maximum.
        { FrameEdgeTop | FrameEdgeLeft, { 450, 380 }, QRect(QPoint(300, 250), QPoint(499, 399)) },
        { FrameEdgeRight | FrameEdgeBottom, { 2000, 2000 }, QRect(QPoint(100, 100), QPoint(699, 599)) },
        { 0, { 0, 0 }, kFrame },
    };
    for (const auto& test : cases)
        EXPECT_EQ(resizedFrame(kFrame, test.edges, test.to, minimum, maximum), test.frame) << test.edges;
}

TEST(WindowChrome, ATitleReleaseAtTheTopMaximisesAndNearTheSidesIsOnlyRemembered)
{
    // Starts at x = 1920, which shows that distances are taken from the work area and not from
    // zero: 1925 is 5 pixels from its left side, while 2500 is near neither side.
    const QRect second(1920, 0, 1280, 1024);
    const struct {
        QPoint at;
        QRect workArea;
        ETNTitleRelease action;
    } cases[] = {
        { { 500, 9 }, QRect(0, 0, 1920, 1040), ETNTitleRelease::Maximise },
        { { 500, 10 }, QRect(0, 0, 1920, 1040), ETNTitleRelease::Stay },
        { { 9, 300 }, QRect(0, 0, 1920, 1040), ETNTitleRelease::RememberOnly },
        { { 1910, 300 }, QRect(0, 0, 1920, 1040), ETNTitleRelease::RememberOnly },
        { { 2500, 300 }, second, ETNTitleRelease::Stay },
        { { 1925, 300 }, second, ETNTitleRelease::RememberOnly },
    };
    for (const auto& test : cases)
        EXPECT_EQ(titleReleaseAction(test.at, test.workArea), test.action) << test.at.x() << "," << test.at.y();
}

TEST(WindowChrome, ASecondScreenTakesAWindowLyingHalfOnIt)
{
    const QList<QRect> screens { QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024), QRect(3200, 0, 800, 600) };
    // Exactly half is enough: the window spans 1620 to 2219, with 300 of its 600 columns on the
    // second screen. From 1500 only 180 are there, and the answer is -1.
    EXPECT_EQ(screenTakingWindow(screens, QRect(1620, 100, 600, 400)), 1);
    EXPECT_EQ(screenTakingWindow(screens, QRect(1621, 100, 600, 400)), 1);
    EXPECT_EQ(screenTakingWindow(screens, QRect(1500, 100, 600, 400)), -1);
    EXPECT_EQ(screenTakingWindow(screens, QRect(3300, 100, 600, 400)), 2);
    // The first screen is never chosen so.
    EXPECT_EQ(screenTakingWindow(screens, QRect(100, 100, 600, 400)), -1);
    EXPECT_EQ(screenTakingWindow({ QRect(0, 0, 1920, 1080) }, QRect(100, 100, 600, 400)), -1);
}

} // namespace
