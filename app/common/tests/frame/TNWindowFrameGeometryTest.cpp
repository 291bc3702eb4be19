#include "TNWindowFrameGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(TNWindowFrameGeometryTest, GrabbedEdgesFollowTheCursorWithinTheSizeLimits)
{
    const QRect frame(100, 100, 400, 300);
    const QSize minimum(200, 150);
    const QSize maximum(800, 500);
    const struct {
        int region;
        QPoint cursor;
        QRect expected;
    } cases[] = {
        { kResizeNone, QPoint(0, 0), frame },
        { kResizeTop, QPoint(0, 80), QRect(QPoint(100, 80), QPoint(499, 399)) },
        { kResizeBottom, QPoint(0, 450), QRect(QPoint(100, 100), QPoint(499, 450)) },
        { kResizeLeft, QPoint(150, 0), QRect(QPoint(150, 100), QPoint(499, 399)) },
        { kResizeRight, QPoint(600, 0), QRect(QPoint(100, 100), QPoint(600, 399)) },
        { kResizeTop | kResizeLeft, QPoint(90, 95), QRect(QPoint(90, 95), QPoint(499, 399)) },
        { kResizeBottom | kResizeRight, QPoint(520, 420), QRect(QPoint(100, 100), QPoint(520, 420)) },
        // At the smallest size an edge goes no further in; at the largest no further out.
        { kResizeTop, QPoint(0, 390), QRect(QPoint(100, 250), QPoint(499, 399)) },
        { kResizeBottom, QPoint(0, 120), QRect(QPoint(100, 100), QPoint(499, 249)) },
        { kResizeLeft, QPoint(480, 0), QRect(QPoint(300, 100), QPoint(499, 399)) },
        { kResizeRight, QPoint(2000, 0), QRect(QPoint(100, 100), QPoint(899, 399)) },
        { kResizeTop, QPoint(0, -400), QRect(QPoint(100, -100), QPoint(499, 399)) },
    };
    for (const auto& row : cases)
        EXPECT_EQ(resizedFrame(frame, row.region, row.cursor, minimum, maximum), row.expected)
            << row.region << " at " << row.cursor.x() << "," << row.cursor.y();
}

TEST(TNWindowFrameGeometryTest, ATitleDragEndingAtAScreenEdgeMaximisesOrIsRemembered)
{
    const struct {
        QPoint cursor;
        TNTitleRelease expected;
    } cases[] = {
        { QPoint(500, 0), TNTitleRelease::Maximise },
        { QPoint(500, 9), TNTitleRelease::Maximise },
        { QPoint(5, 9), TNTitleRelease::Maximise },
        { QPoint(500, 10), TNTitleRelease::Stay },
        { QPoint(9, 300), TNTitleRelease::RememberGeometry },
        { QPoint(10, 300), TNTitleRelease::Stay },
        { QPoint(1910, 300), TNTitleRelease::Stay },
        { QPoint(1911, 300), TNTitleRelease::RememberGeometry },
    };
    for (const auto& row : cases)
        EXPECT_EQ(titleReleaseAt(row.cursor, 1920), row.expected) << row.cursor.x() << "," << row.cursor.y();
}

TEST(TNWindowFrameGeometryTest, ARememberedGeometryNeverStartsAboveOrLeftOfTheOrigin)
{
    EXPECT_EQ(rememberedGeometry(QRect(-30, -5, 640, 480)), QRect(0, 0, 640, 480));
    EXPECT_EQ(rememberedGeometry(QRect(40, -5, 640, 480)), QRect(40, 0, 640, 480));
    EXPECT_EQ(rememberedGeometry(QRect(40, 50, 640, 480)), QRect(40, 50, 640, 480));
}

// A window at (100, 50) of 800 by 600: its right edge is x 899, its bottom y 649.
TEST(TNWindowFrameGeometryTest, TheBorderRegionAndItsCursorFollowTheEdgesNear)
{
    const QRect frame(100, 50, 800, 600);
    const struct {
        QPoint cursor;
        int region;
        Qt::CursorShape shape;
    } cases[] = {
        { { 101, 51 }, 5, Qt::SizeFDiagCursor },
        { { 500, 53 }, 1, Qt::SizeVerCursor },
        { { 898, 50 }, 9, Qt::SizeBDiagCursor },
        { { 100, 648 }, 6, Qt::SizeBDiagCursor },
        { { 500, 646 }, 2, Qt::SizeVerCursor },
        { { 899, 649 }, 10, Qt::SizeFDiagCursor },
        { { 500, 300 }, 0, Qt::ArrowCursor },
        { { 103, 300 }, 4, Qt::SizeHorCursor },
        { { 896, 300 }, 8, Qt::SizeHorCursor },
        // Four pixels in is no longer near.
        { { 104, 54 }, 0, Qt::ArrowCursor },
        { { 895, 645 }, 0, Qt::ArrowCursor },
    };
    for (const auto& c : cases) {
        const int region = resizeRegionAt(c.cursor, frame, 4);
        EXPECT_EQ(region, c.region) << c.cursor.x() << "," << c.cursor.y();
        EXPECT_EQ(resizeCursorFor(region), c.shape) << c.cursor.x() << "," << c.cursor.y();
    }
}

// Top is tested before bottom and left before right.
TEST(TNWindowFrameGeometryTest, OnAThinWindowTopAndLeftWin)
{
    EXPECT_EQ(resizeRegionAt({ 3, 3 }, QRect(0, 0, 6, 6), 4), 5);
    EXPECT_EQ(resizeRegionAt({ 3, 100 }, QRect(0, 0, 6, 600), 4), 4);
}

TEST(TNWindowFrameGeometryTest, TheScreenToFillHoldsHalfTheWindow)
{
    const QList<QRect> screens = { QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024), QRect(3200, 0, 1920, 1080) };
    const struct {
        const char* what;
        QRect window;
        int screen;
    } cases[] = {
        { "on the primary screen", QRect(100, 100, 1000, 700), -1 },
        { "exactly half on the second", QRect(1420, 100, 1000, 700), 1 },
        { "just under half on the second", QRect(1419, 100, 1000, 700), -1 },
        { "mostly on the second", QRect(1500, 100, 1000, 700), 1 },
        { "mostly on the third", QRect(3000, 100, 1000, 700), 2 },
        { "off every screen", QRect(-3000, 100, 1000, 700), -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(screenToFill(c.window, screens), c.screen) << c.what;
    EXPECT_EQ(screenToFill(QRect(2000, 100, 800, 600), { QRect(0, 0, 1920, 1080) }), -1) << "one screen";
}

} // namespace
