// The ruler's trim window as the user moves it: dragged along the ruler, placed by a click beside
// it, held when it is as long as the material.
#include "CTNTemplateRuler.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A ruler of 1000 pixels for 10 s with a 2-s trim window, in a holder as the monitor keeps it.
class TemplateRulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qRegisterMetaType<int64_t>("int64_t");
        window.resize(1100, 80);
        auto* holder = new QWidget(&window);
        holder->setGeometry(0, 0, 1100, 46);
        ruler = new CTNTemplateRuler(holder);
        ruler->setFixedHeight(28);
        ruler->setTicksAtBottom(true);
        ruler->setPixelsPerMs(0.1);
        ruler->setClipHolderDuration(2000);
        ruler->setDuration(10000);
        ruler->setVisibleRightEdge(QPoint(0, 0), QPoint(1100, 0));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget* marker() const { return ruler->trimMarker(); }

    QWidget window;
    CTNTemplateRuler* ruler = nullptr;
};

TEST_F(TemplateRulerTest, DraggingTheTrimWindowReportsTheTimeAtItsLeftEdge)
{
    ASSERT_EQ(ruler->width(), 1000);
    ASSERT_EQ(marker()->size(), QSize(200, 14));
    EXPECT_EQ(marker()->y(), ruler->height() - 14);
    QSignalSpy moves(ruler, &CTNClipMonitorRuler::signal_posChanged);
    dragAsUser(marker(), QPoint(100, 7), QPoint(300, 0));
    EXPECT_EQ(marker()->x(), 300);
    ASSERT_EQ(moves.count(), 2);
    EXPECT_EQ(moves[0].at(2).toLongLong(), 3000);
    EXPECT_FALSE(moves[0].at(3).toBool());
    EXPECT_EQ(moves[1].at(0).toPoint(), QPoint(300, ruler->height() - 14));
    EXPECT_EQ(moves[1].at(2).toLongLong(), 3000);
    EXPECT_TRUE(moves[1].at(3).toBool());
    saveScreenshot(&window, "dragged");

    // Past either end the window stops flush with it.
    dragAsUser(marker(), QPoint(100, 7), QPoint(900, 0));
    EXPECT_EQ(marker()->x(), 800);
    dragAsUser(marker(), QPoint(100, 7), QPoint(-950, 0));
    EXPECT_EQ(marker()->x(), 0);
    // A move shorter than the start-drag distance leaves it.
    dragAsUser(marker(), QPoint(100, 7), QPoint(1, 0));
    EXPECT_EQ(marker()->x(), 0);
}

TEST_F(TemplateRulerTest, AClickBesideTheTrimWindowCentresItThereWithinTheRuler)
{
    QSignalSpy moves(ruler, &CTNClipMonitorRuler::signal_posChanged);
    clickAsUser(ruler, QPoint(500, 20));
    EXPECT_EQ(marker()->x(), 400);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves[0].at(2).toLongLong(), 4000);
    EXPECT_TRUE(moves[0].at(3).toBool());
    clickAsUser(ruler, QPoint(990, 20));
    EXPECT_EQ(marker()->x(), 800);
}

TEST_F(TemplateRulerTest, ATrimWindowAsLongAsTheMaterialStaysWhereItIs)
{
    // Drawn at half the ruler's scale, the window covers half of it.
    ruler->setPixelsPerMs(0.05);
    ruler->setClipHolderDuration(10000);
    ASSERT_EQ(marker()->width(), 500);
    QSignalSpy moves(ruler, &CTNClipMonitorRuler::signal_posChanged);
    dragAsUser(marker(), QPoint(100, 7), QPoint(300, 0));
    clickAsUser(ruler, QPoint(800, 5));
    EXPECT_EQ(marker()->x(), 0);
    EXPECT_EQ(moves.count(), 0);
}

TEST_F(TemplateRulerTest, ResetRestoresTheDefaultsAndKeepsTheWindowOnTheBottomEdge)
{
    ruler->setTickSpacing(150);
    ruler->setLabelMode(300);
    ruler->setLabelFrameStep(10);
    ruler->moveTrimMarkerToTime(5000);
    EXPECT_EQ(marker()->x(), 500);
    ruler->reset();
    EXPECT_EQ(ruler->tickSpacing(), 100);
    EXPECT_EQ(ruler->labelMode(), 15);
    EXPECT_EQ(ruler->labelFrameStep(), 15);
    EXPECT_EQ(ruler->pixelsPerMs(), 1.0);
    EXPECT_EQ(ruler->clipHolderDuration(), 0);
    EXPECT_EQ(ruler->duration(), 0);
    EXPECT_EQ(marker()->pos(), QPoint(0, ruler->height() - 14));
}

// A conversion gives back what the one before it lost, so the needle does not creep when a time
// goes to a pixel and back; a new scale forgets the fractions.
TEST(TemplateRulerConversionTest, ConversionsAddBackTheFractionTheOtherDirectionLost)
{
    CTNTemplateRuler ruler;
    ruler.resize(1000, 28);
    const int origin = ruler.mapToGlobal(QPoint(0, 0)).x();

    ruler.setPixelsPerMs(0.3);
    EXPECT_EQ(ruler.localPositionToTime(150), 500);
    EXPECT_EQ(ruler.timeToPosition(500) - origin, 150);

    ruler.setPixelsPerMs(0.7);
    EXPECT_EQ(ruler.timeToPosition(231) - origin, 161);
    // 231 x 0.7 = 161.7; the 0.7 kept in single precision lies just below 0.7, so the way back
    // ends a hair short of 231.
    EXPECT_EQ(ruler.localPositionToTime(161), 230);
    EXPECT_EQ(ruler.positionToTime(origin + 161), 230);

    // Without the fraction (a fresh scale) pixel 161 is 230 ms as well, but 230 ms then comes back
    // as pixel 161 through the fraction this conversion kept.
    ruler.setPixelsPerMs(0.5);
    ruler.setPixelsPerMs(0.7);
    EXPECT_EQ(ruler.localPositionToTime(161), 230);
    EXPECT_EQ(ruler.timeToPosition(230) - origin, 161);
}

TEST(TemplateRulerConversionTest, TheTemplateTimelineScaleCutsTheDurationToWholeFrames)
{
    CTNTemplateRuler ruler;
    ruler.resize(600, 28);
    const struct {
        std::int64_t duration;
        std::int64_t kept;
    } cases[] = { { 1000, 1000 }, { 1010, 1000 }, { 1033, 1000 }, { 1034, 1033 }, { 33, 0 } };
    for (const auto& c : cases) {
        ruler.setScale(c.duration, 30, 120, 0.6);
        EXPECT_EQ(ruler.duration(), c.kept) << c.duration;
    }
    EXPECT_TRUE(ruler.ticks().isEmpty());
    ruler.setScale(1000, 30, 120, 0.6);
    EXPECT_EQ(ruler.labelMode(), 30);
    EXPECT_EQ(ruler.tickSpacing(), 120);
    EXPECT_EQ(ruler.pixelsPerMs(), 0.6);
    // The ticks cover the ruler's own width, a second a labelled tick.
    int labelled = 0;
    for (const STNRulerTick& tick : ruler.ticks())
        labelled += tick.labelled;
    EXPECT_EQ(labelled, 6);
    ASSERT_TRUE(ruler.ticks().back().labelled);
    EXPECT_EQ(ruler.ticks().back().x, 600);
    EXPECT_EQ(ruler.ticks().back().label, QStringLiteral("00:00:05"));
}

TEST_F(TemplateRulerTest, PressingAndDraggingOnTheRulerAsksForTheNeedleWithinIt)
{
    QSignalSpy needle(ruler, &CTNTemplateRuler::changeNeedlePos);
    const int origin = ruler->mapToGlobal(QPoint(0, 0)).x();
    clickAsUser(ruler, QPoint(250, 5));
    ASSERT_GE(needle.count(), 1);
    EXPECT_EQ(needle.first().at(0).toInt(), origin + 250);
    needle.clear();
    dragAsUser(ruler, QPoint(900, 5), QPoint(150, 0));
    ASSERT_GE(needle.count(), 2);
    EXPECT_EQ(needle.first().at(0).toInt(), origin + 900);
    // Past the end the needle stays at it.
    EXPECT_EQ(needle.last().at(0).toInt(), origin + 1000);
}

} // namespace
