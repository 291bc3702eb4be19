// The ruler, the needle, the two preview lines, the cursor button and a drag image over a loaded
// timeline, driven by the mouse as a user drives them: a drag on the ruler moves the needle where
// the timeline panel puts it, a drag on the needle seeks between time 0 and the end of the content.
#include "CTNCursorComboBox.h"
#include "CTNRubberWidget.h"
#include "CTNTimeLineRuler.h"
#include "CTNTimelineNeedle.h"
#include "CTNTimelinePreviewLine.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNClipData.h"
#include "TNScreenshots.h"
#include "TimelineEditorTesting.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

class TimelineOverlayRoadTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        loadStartingTimeline();
        // A tenth of a pixel per millisecond: the six seconds of the main track end at x 700.
        state()->setScale(0.1);
        state()->setRulerStep(30);
        state()->setRulerTickSpacing(100);

        host.setGeometry(40, 40, 1000, 300);
        QPalette dark = host.palette();
        dark.setColor(QPalette::Window, QColor(0x27, 0x27, 0x2a));
        host.setPalette(dark);
        host.setAutoFillBackground(true);
        ruler = new CTNTimeLineRuler(&host);
        ruler->setGeometry(0, 0, 1000, 28);
        hover = new CTNTimelinePreviewLine(&host);
        attract = new CTNTimelinePreviewLine(&host);
        attract->m_hoverStyle = false;
        needle = new CTNTimelineNeedle(&host);
        for (CTNTimelinePreviewLine* line : { hover, attract })
            line->setLineHeight(300);
        needle->setNeedleHeight(300);
        cursorButton = new CTNCursorComboBox(&host);
        cursorButton->setGeometry(860, 250, 110, 28);
        // The timeline panel's seek: the needle's centre goes to the ruler's x.
        QObject::connect(ruler, &CTNTimeLineRuler::changeNeedlePos, needle,
            [this](int globalX) { needle->move(host.mapFromGlobal(QPoint(globalX, 0)).x() - 5, needle->y()); });
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    void TearDown() override
    {
        host.hide();
        TimelineEditorTest::TearDown();
    }

    static CTNTimelineWidgetManager* state() { return CTNTimelineWidgetManager::getInstance(); }
    qint64 needleTime() const { return state()->xToTime(needle->x() + 5); }
    QWindow* window() { return host.windowHandle(); }

    // Presses at the point of the widget, moves through the steps and releases at the last.
    void dragThrough(QWidget* widget, QPoint from, const QList<QPoint>& steps)
    {
        QPoint at = widget->mapTo(&host, from);
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, at);
        for (const QPoint& step : steps) {
            at += step;
            QTest::mouseMove(window(), at);
        }
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, at);
    }

    QWidget host;
    CTNTimeLineRuler* ruler = nullptr;
    CTNTimelinePreviewLine* hover = nullptr;
    CTNTimelinePreviewLine* attract = nullptr;
    CTNTimelineNeedle* needle = nullptr;
    CTNCursorComboBox* cursorButton = nullptr;
};

TEST_F(TimelineOverlayRoadTest, DragsOnTheRulerAndTheNeedleSeekWithinTheContent)
{
    ASSERT_FALSE(state()->isAllTracksEmpty());
    EXPECT_EQ(needle->geometry(), QRect(95, 32, 10, 270));
    EXPECT_EQ(hover->height(), 258);

    QSignalSpy rulerMoves(ruler, &CTNTimeLineRuler::changeNeedlePos);
    QSignalSpy rulerStops(ruler, &CTNTimeLineRuler::needleMoveStop);
    dragThrough(ruler, QPoint(150, 14), { QPoint(100, 0), QPoint(150, 3) });
    ASSERT_EQ(rulerMoves.size(), 3);
    EXPECT_EQ(rulerMoves.last().at(0).toInt(), host.mapToGlobal(QPoint(400, 0)).x());
    EXPECT_EQ(rulerStops.size(), 1);
    EXPECT_EQ(needle->x() + 5, 400);
    EXPECT_EQ(needleTime(), 3000);

    QSignalSpy positions(needle, &CTNTimelineNeedle::needlePosChanged);
    QSignalSpy pressed(needle, &CTNTimelineNeedle::signalNeedleMouseisPressed);
    QSignalSpy stops(needle, &CTNTimelineNeedle::needleMoveStop);
    // Right past the end of the content, then back to a time inside it.
    dragThrough(needle, QPoint(5, 100), { QPoint(200, 0), QPoint(300, 0) });
    ASSERT_EQ(positions.size(), 2);
    EXPECT_EQ(positions.at(0).at(0).toInt(), 600);
    EXPECT_EQ(positions.at(1).at(0).toInt(), 700);
    EXPECT_EQ(needleTime(), 6000);
    dragThrough(needle, QPoint(5, 100), { QPoint(-148, 0) });
    EXPECT_EQ(positions.last().at(0).toInt(), 552);
    EXPECT_EQ(needleTime(), 4533);
    // Left of time 0 the needle stops with its centre at the origin less 5.
    dragThrough(needle, QPoint(5, 100), { QPoint(-900, 0) });
    EXPECT_EQ(positions.last().at(0).toInt(), 95);
    EXPECT_EQ(needle->x(), 90);
    ASSERT_EQ(pressed.size(), 6);
    for (int i = 0; i < pressed.size(); ++i)
        EXPECT_EQ(pressed.at(i).at(0).toBool(), i % 2 == 0) << i;
    EXPECT_EQ(stops.size(), 3);

    // A move without a button and a release after no press.
    const int before = positions.size();
    QTest::mouseMove(window(), needle->mapTo(&host, QPoint(5, 80)) + QPoint(40, 0));
    EXPECT_EQ(positions.size(), before);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 80), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(needle, &release);
    EXPECT_EQ(stops.size(), 4);
    EXPECT_FALSE(pressed.last().at(0).toBool());

    // The screenshot: the needle at 3 s, the hover line at 1.5 s, the attract line at 4.5 s and
    // the drag image of a dropped video.
    needle->move(state()->timeToX(3000) - 5, needle->y());
    hover->move(state()->timeToX(1500) - 5, hover->y());
    hover->show();
    attract->move(state()->timeToX(4500) - 5, attract->y());
    attract->show();
    CTNClipData dropped;
    dropped.displayName = QStringLiteral("two-seconds.mp4");
    dropped.mediaLength = 65000;
    dropped.trimOut = 2000;
    dropped.setTimeRange(0, 2000, false);
    auto* image = new CTNRubberWidget(&host);
    image->setDragPreview(&dropped, QPoint(240, 120));
    image->show();
    EXPECT_EQ(image->size(), QSize(200, 70));
    EXPECT_FALSE(saveScreenshot(&host, QStringLiteral("overlay")).isEmpty());
}

TEST_F(TimelineOverlayRoadTest, WithEveryTrackEmptyTheNeedleIsGreyAndStill)
{
    state()->setAllTracksEmpty(true);
    QSignalSpy positions(needle, &CTNTimelineNeedle::needlePosChanged);
    QSignalSpy pressed(needle, &CTNTimelineNeedle::signalNeedleMouseisPressed);
    QSignalSpy stops(needle, &CTNTimelineNeedle::needleMoveStop);
    dragThrough(needle, QPoint(5, 100), { QPoint(200, 0) });
    EXPECT_EQ(needle->x(), 95);
    EXPECT_EQ(positions.size() + pressed.size() + stops.size(), 0);

    const QImage picture = needle->grab().toImage();
    EXPECT_EQ(QColor(picture.pixel(5, 100)), QColor(50, 50, 50));
    EXPECT_FALSE(saveScreenshot(&host, QStringLiteral("empty")).isEmpty());
}

} // namespace
