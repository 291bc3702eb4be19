#include "CTNCropLabel.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QTest>

namespace {

// A 640 x 360 label whose video fills it, the crop rectangle (100, 100) to (300, 200).
class CTNCropLabelTest : public TNWindowTest {
protected:
    void SetUp() override
    {
        TNWindowTest::SetUp();
        label.setFixedSize(640, 360);
        label.setVideoRect(QRectF(0, 0, 640, 360));
        label.setCropRect(QRectF(100, 100, 200, 100));
        label.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    }
    // A press, moves through the points and a release, as the user drags.
    void dragThrough(QPoint from, std::initializer_list<QPoint> through)
    {
        QTest::mousePress(&label, Qt::LeftButton, Qt::NoModifier, from);
        for (const QPoint& to : through) {
            QMouseEvent move(
                QEvent::MouseMove, to, label.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&label, &move);
        }
        QTest::mouseRelease(&label, Qt::LeftButton, Qt::NoModifier, *(through.end() - 1));
    }

    CTNCropLabel label { &m_window };
};

TEST_F(CTNCropLabelTest, EachRatioPresetsTheLargestCentredRectangle)
{
    const struct {
        QRectF video;
        int code;
        QRectF preset;
    } cases[] = {
        { QRectF(20, 0, 800, 460), 1, QRectF(20, 5, 800, 450) },
        { QRectF(0, 0, 900, 460), 1, QRectF(450 - 460 / 0.5625 / 2, 0, 460 / 0.5625, 460) },
        { QRectF(0, 0, 400, 400), 2, QRectF(0, 50, 400, 300) },
        { QRectF(0, 0, 400, 400), 4, QRectF(50, 0, 300, 400) },
        { QRectF(0, 0, 400, 300), 3, QRectF(50, 0, 300, 300) },
        { QRectF(0, 0, 400, 400), 5, QRectF(87.5, 0, 225, 400) },
        { QRectF(10, 0, 400, 300), 0, QRectF(10, 0, 400, 300) },
        { QRectF(10, 0, 400, 300), 6, QRectF(10, 0, 400, 300) },
        { QRectF(10, 0, 400, 300), 9, QRectF(10, 0, 400, 300) },
    };
    for (const auto& c : cases) {
        label.setVideoRect(c.video);
        label.setRatioMode(c.code);
        const QRectF got = label.cropRect();
        EXPECT_NEAR(got.left(), c.preset.left(), 1e-6) << c.code;
        EXPECT_NEAR(got.top(), c.preset.top(), 1e-6) << c.code;
        EXPECT_NEAR(got.width(), c.preset.width(), 1e-6) << c.code;
        EXPECT_NEAR(got.height(), c.preset.height(), 1e-6) << c.code;
    }
}

// Hovering shows what a press would hold: corners 6 pixels deep, edges 5, x = R on the right edge
// but not its corners.
TEST_F(CTNCropLabelTest, TheCursorShowsTheZoneUnderThePointer)
{
    const struct {
        QPoint at;
        Qt::CursorShape cursor;
    } cases[] = {
        { QPoint(100, 100), Qt::SizeFDiagCursor },
        { QPoint(299, 103), Qt::SizeBDiagCursor },
        { QPoint(300, 103), Qt::SizeHorCursor },
        { QPoint(106, 200), Qt::SizeBDiagCursor },
        { QPoint(299, 200), Qt::SizeFDiagCursor },
        { QPoint(200, 104), Qt::SizeVerCursor },
        { QPoint(200, 196), Qt::SizeVerCursor },
        { QPoint(100, 150), Qt::SizeHorCursor },
        { QPoint(200, 150), Qt::OpenHandCursor },
        { QPoint(50, 50), Qt::ArrowCursor },
    };
    for (const auto& c : cases) {
        moveMouseAsUser(&label, c.at);
        EXPECT_EQ(label.cursor().shape(), c.cursor) << c.at.x() << "," << c.at.y();
    }
}

// A resize below 50 pixels is refused, and the next step is measured from the last accepted one.
TEST_F(CTNCropLabelTest, AResizeNeverGoesBelowFiftyPixels)
{
    dragThrough(QPoint(300, 150), { QPoint(140, 150), QPoint(250, 150) });
    EXPECT_EQ(label.cropRect(), QRectF(100, 100, 150, 100));
    dragThrough(QPoint(200, 104), { QPoint(200, 180) });
    EXPECT_EQ(label.cropRect(), QRectF(100, 100, 150, 100)) << "40 pixels high";
    dragThrough(QPoint(20, 20), { QPoint(200, 150) });
    EXPECT_EQ(label.cropRect(), QRectF(100, 100, 150, 100)) << "a press outside starts nothing";
}

// Against an edge of the video the rectangle stops; moving back moves it by the further
// displacement only.
TEST_F(CTNCropLabelTest, AMoveStopsAtTheVideoEdge)
{
    dragThrough(QPoint(200, 150), { QPoint(-100, 150), QPoint(50, 150) });
    EXPECT_EQ(label.cropRect(), QRectF(50, 100, 200, 100));
    dragThrough(QPoint(150, 150), { QPoint(150, 1000) });
    EXPECT_EQ(label.cropRect(), QRectF(50, 260, 200, 100));
}

// With a ratio lock the top-left corner moves the bottom edge, the top edge the right edge.
TEST_F(CTNCropLabelTest, ALockedRatioMovesTheFarEdges)
{
    label.setRatioMode(1);
    ASSERT_EQ(label.cropRect(), QRectF(0, 0, 640, 360));
    dragThrough(QPoint(2, 2), { QPoint(100, 40) });
    EXPECT_EQ(label.cropRect().topLeft(), QPointF(100, 40));
    EXPECT_NEAR(label.cropRect().height(), 540 / 1.7777777777777777, 1e-9);
    saveScreenshot(&label, QStringLiteral("locked"));

    const QRectF before = label.cropRect();
    dragThrough(QPoint(300, static_cast<int>(before.top()) + 2), { QPoint(300, 100) });
    EXPECT_EQ(label.cropRect().top(), 100);
    EXPECT_NEAR(label.cropRect().width(), (before.bottom() - 100) / 0.5625, 1e-9);
    EXPECT_EQ(label.cropRect().left(), 100);
}

// The shading, the bars beside the video and the handles; a rectangle of no width is a frame only.
TEST_F(CTNCropLabelTest, PaintsShadeBarsAndHandles)
{
    label.setVideoRect(QRectF(80, 0, 480, 360));
    label.setCropRect(QRectF(100, 100, 200, 100));
    QImage shown = label.grab().toImage();
    saveScreenshot(&label, QStringLiteral("painted"));
    EXPECT_EQ(shown.pixelColor(40, 180), QColor(0, 0, 0)) << "the bar left of the video";
    EXPECT_EQ(shown.pixelColor(600, 180), QColor(0, 0, 0)) << "the bar right of it";
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(Qt::white)) << "a corner handle";
    const QColor inside = shown.pixelColor(150, 130);
    const QColor shaded = shown.pixelColor(400, 300);
    EXPECT_LT(shaded.lightness(), inside.lightness());

    label.setCropRect(QRectF(100, 100, 0, 100));
    shown = label.grab().toImage();
    EXPECT_NE(shown.pixelColor(95, 150), QColor(Qt::white)) << "no handle on an empty rectangle";
}

} // namespace
