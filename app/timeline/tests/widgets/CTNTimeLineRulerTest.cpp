// The ruler's ticks at the editor state's zoom and scroll, what it draws of them, and the needle
// moves its mouse gives.
#include "CTNTimeLineRuler.h"

#include "CTNTimelineWidgetManager.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test gets a ruler of its own, but the zoom and scroll live in the CTNTimelineWidgetManager
// singleton, so that is destroyed before and after each test to keep one test's values out of the
// next.
class CTNTimeLineRulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTNTimelineWidgetManager::destroyInstance();
        ruler.setGeometry(30, 30, 1000, 28);
    }
    void TearDown() override { CTNTimelineWidgetManager::destroyInstance(); }

    void zoom(int framesPerTick, int pixelsPerTick, int scroll = 0)
    {
        // The state is written first and refresh() comes last, so the ticks read afterwards belong
        // to this zoom. The origin is the column of time 0: 100 unscrolled, -150 at a scroll of
        // 250.
        CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
        state->setRulerStep(framesPerTick);
        state->setRulerTickSpacing(pixelsPerTick);
        state->m_scrollValue = scroll;
        state->setOrigin(100 - scroll);
        ruler.refresh();
    }
    // From column 100 on, where time 0 is while the ruler is not scrolled.
    QList<QPair<int, QString>> majors() const
    {
        QList<QPair<int, QString>> found;
        // Kept in the ruler's own order, not sorted, so the tests that index the result also check
        // that major ticks come from left to right.
        for (const CTNTimeLineRuler::STick& tick : ruler.ticks())
            if (tick.major && tick.x >= 100)
                found.append({ tick.x, tick.label });
        return found;
    }
    QList<int> minorsBetween(int from, int to) const
    {
        QList<int> found;
        // Both bounds are exclusive: a caller that wants column 0 passes -1.
        for (const CTNTimeLineRuler::STick& tick : ruler.ticks())
            if (!tick.major && tick.x > from && tick.x < to)
                found.append(tick.x);
        std::sort(found.begin(), found.end());
        return found;
    }

    CTNTimeLineRuler ruler;
};

TEST_F(CTNTimeLineRulerTest, MajorTicksCarryTheirTimesAndMinorTicksDivideThem)
{
    zoom(900, 300);
    // At 30 frames a second 900 frames are 30 seconds, so the labels step by that much every 300
    // pixels, with a minor tick at each tenth.
    EXPECT_EQ(majors().mid(0, 3),
        (QList<QPair<int, QString>> { { 100, "00:00:00" }, { 400, "00:00:30" }, { 700, "00:01:00" } }));
    EXPECT_EQ(minorsBetween(100, 400), (QList<int> { 130, 160, 190, 220, 250, 280, 310, 340, 370 }));

    zoom(2, 50);
    const auto frames = majors();
    ASSERT_GE(frames.size(), 16);
    EXPECT_EQ(frames[1].second, "2f");
    // Tick 14 is frame 28, still short of a second; tick 15 is frame 30 and switches to the time
    // form.
    EXPECT_EQ(frames[14].second, "28f");
    EXPECT_EQ(frames[15].second, "00:00:01");
    EXPECT_EQ(minorsBetween(100, 150), QList<int> { 125 });

    zoom(108000, 100);
    EXPECT_EQ(majors().mid(0, 2), (QList<QPair<int, QString>> { { 100, "00:00:00" }, { 200, "01:00:00" } }));

    zoom(999, 100);
    EXPECT_EQ(majors().first().second, "00:00");
}

TEST_F(CTNTimeLineRulerTest, NothingBeforeTimeZeroIsDrawnUnlessTheRulerIsScrolledPastIt)
{
    ruler.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ruler));
    zoom(900, 300);
    const QColor background(QStringLiteral("#1B1B1C"));
    QImage picture = ruler.grab().toImage();
    // Minor ticks lie 30 pixels apart, so one before time 0 would fall on column 70. majors()
    // drops such columns, hence the look at the pixels; column 130 shows that this row does cross
    // minor ticks.
    EXPECT_EQ(QColor(picture.pixel(70, 7)), background) << "a minor tick before time 0";
    EXPECT_NE(QColor(picture.pixel(130, 7)), background);
    EXPECT_NE(QColor(picture.pixel(100, 12)), background);
    EXPECT_FALSE(saveScreenshot(&ruler, QStringLiteral("unscrolled")).isEmpty());

    zoom(900, 300, 250);
    // Time 0 is now at column -150, so the 30-second tick lands on -150 + 300 = 150 and the
    // columns left of 100 hold real times.
    EXPECT_EQ(majors().first(), (QPair<int, QString>(150, "00:00:30")));
    EXPECT_EQ(minorsBetween(-1, 150), (QList<int> { 0, 30, 60, 90, 120 }));
    picture = ruler.grab().toImage();
    EXPECT_NE(QColor(picture.pixel(30, 7)), background);
    EXPECT_FALSE(saveScreenshot(&ruler, QStringLiteral("scrolled")).isEmpty());
}

TEST_F(CTNTimeLineRulerTest, ALeftDragMovesTheNeedleAndAnyReleaseStopsIt)
{
    zoom(900, 300);
    ruler.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ruler));
    QSignalSpy moves(&ruler, &CTNTimeLineRuler::changeNeedlePos);
    QSignalSpy stops(&ruler, &CTNTimeLineRuler::needleMoveStop);
    dragAsUser(&ruler, QPoint(200, 10), QPoint(60, 0));
    // One move for the press and one for the drag's end, each carrying a global x.
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves.at(0).at(0).toInt(), ruler.mapToGlobal(QPoint(200, 0)).x());
    EXPECT_EQ(moves.at(1).at(0).toInt(), ruler.mapToGlobal(QPoint(260, 0)).x());
    EXPECT_EQ(stops.size(), 1);

    dragAsUser(&ruler, QPoint(200, 10), QPoint(60, 0), Qt::RightButton);
    EXPECT_EQ(moves.size(), 2);
    EXPECT_EQ(stops.size(), 2);
    // With no button held, a plain move must leave the needle alone.
    QTest::mouseMove(ruler.windowHandle(), QPoint(300, 10));
    EXPECT_EQ(moves.size(), 2);
}

} // namespace
