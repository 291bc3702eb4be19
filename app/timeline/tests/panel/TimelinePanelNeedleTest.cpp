// The needle, the hover preview line and the attract line of the panel over the starting timeline
// (six seconds on the main row): where presses, keys and the track list's notices put them.
#include "CTNClipData.h"
#include "CTNCursorComboBox.h"
#include "CTNIconPushBtn.h"
#include "CTNTimeLineRuler.h"
#include "CTNTimelineNeedle.h"
#include "CTNTimelinePreviewLine.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TimelinePanelTesting.h"

#include <QSignalSpy>

namespace {

class TimelinePanelNeedleTest : public TimelinePanelTest {
protected:
    void SetUp() override
    {
        TimelinePanelTest::SetUp();
        showStartingTimeline();
    }
    CTNTrackWidget* mainRowWidget() const { return list->mainTrackWidget(); }
    std::int64_t needleMs() const { return panel->needleTime() / 1000; }
};

TEST_F(TimelinePanelNeedleTest, RulerPressesStayWithinTheTimeline)
{
    auto* ruler = find<CTNTimeLineRuler>("ruler");
    QSignalSpy seeks(panel.get(), &CTNTimeLineWidget::timelineSeekChange);
    struct SCase {
        int x;
        std::int64_t time;
    };
    const SCase cases[] = { { 20, 0 }, { state()->timeToX(3000), 3000 }, { ruler->width() - 20, 6000 } };
    for (const SCase& test : cases) {
        clickAsUser(ruler, QPoint(test.x, 14));
        EXPECT_EQ(needleMs(), test.time) << test.x;
        ASSERT_FALSE(seeks.isEmpty());
        EXPECT_EQ(seeks.last().at(0).toLongLong(), test.time * 1000) << test.x;
    }
    saveScreenshot(panel.get(), "needle-at-end");
}

TEST_F(TimelinePanelNeedleTest, KeysStepAndJumpAndTrim)
{
    panel->seekTo(6000000);
    panel->stepFrame(true);
    EXPECT_EQ(needleMs(), 6000);
    panel->seekTo(20000);
    panel->stepFrame(false);
    EXPECT_EQ(needleMs(), 0);
    panel->stepFrame(true);
    EXPECT_EQ(state()->m_needleTime, 33);

    // The edges of every row: 0, 0.5 and 1.5 s of the overlay and the sound, the main row's cuts.
    panel->seekTo(500000);
    const std::int64_t jumps[] = { 1500, 2000, 4000, 6000, 6000 };
    for (std::int64_t edge : jumps) {
        panel->jumpToClipEdge(true);
        EXPECT_EQ(state()->m_needleTime, edge);
    }
    panel->jumpToClipEdge(false);
    EXPECT_EQ(state()->m_needleTime, 4000);

    // "[" trims the selected clip's start to the needle; the main row closes up behind it.
    CTNClipData* b = mainRowWidget()->getClipDataByIndex(1);
    state()->addSelectedClipData(b);
    list->setCurrentTrackWidget(mainRowWidget());
    panel->seekTo(2500000);
    panel->trimClipToNeedle(true);
    EXPECT_EQ(mainRowWidget()->getClipDataByIndex(1)->length(), 1500);
    EXPECT_EQ(mainRowWidget()->getClipDataByIndex(1)->trimIn, 500);
    EXPECT_TRUE(rowsAgreeWithModel());
    saveScreenshot(panel.get(), "trimmed-to-needle");
}

TEST_F(TimelinePanelNeedleTest, KeyframeClicksAndAttractLines)
{
    QSignalSpy moved(panel.get(), &CTNTimeLineWidget::signalNeedlePosChanged);
    emit list->signalChagngeNeedle(2500000);
    EXPECT_EQ(needleMs(), 2500);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.last().at(0).toLongLong(), 2500000);

    emit list->signalAttractLineVisibleChanged(true, 4000);
    EXPECT_TRUE(panel->attractLine()->isVisible());
    EXPECT_EQ(panel->attractLine()->x() + 5, state()->timeToX(4000));
    EXPECT_FALSE(panel->needle()->m_attract);
    saveScreenshot(panel.get(), "attract-line");
    emit list->signalAttractLineVisibleChanged(true, 2500);
    EXPECT_FALSE(panel->attractLine()->isVisible());
    EXPECT_TRUE(panel->needle()->m_attract);
    saveScreenshot(panel.get(), "needle-attracts");
    emit list->signalAttractLineVisibleChanged(false, 0);
    EXPECT_FALSE(panel->needle()->m_attract);
    EXPECT_FALSE(panel->attractLine()->isVisible());
}

TEST_F(TimelinePanelNeedleTest, HoverLineFollowsThePointerWhileItsSwitchIsOn)
{
    QSignalSpy previews(panel.get(), &CTNTimeLineWidget::signalPreviewLineSeekCurTime);
    QSignalSpy shown(panel.get(), &CTNTimeLineWidget::previewLineVisibleChanged);
    panel->seekTo(1000000);
    moveMouseAsUser(panel.get(), QPoint(600, 20));
    const QPoint over(state()->timeToX(3000), 100);
    moveMouseAsUser(list->viewport(), over);
    ASSERT_TRUE(panel->previewLine()->isVisible());
    ASSERT_FALSE(previews.isEmpty());
    EXPECT_EQ(previews.last().at(0).toLongLong(), state()->xToTime(over.x()) * 1000);
    EXPECT_EQ(previews.last().at(1).toLongLong(), 1000000);
    saveScreenshot(panel.get(), "hover-line");

    // Leaving the rows hides it and brings the preview back to the needle.
    moveMouseAsUser(panel.get(), QPoint(600, 20));
    EXPECT_FALSE(panel->previewLine()->isVisible());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.last().at(0).toBool());
    EXPECT_EQ(state()->m_needleTime, 1000);

    // Switched off: nothing follows the pointer.
    auto* hoverSwitch = find<CTNIconPushBtn>("btn_hoverLineSwitch");
    clickAsUser(hoverSwitch);
    EXPECT_FALSE(hoverSwitch->isChecked());
    EXPECT_EQ(hoverSwitch->toolTip(), QStringLiteral("open preview line"));
    previews.clear();
    moveMouseAsUser(list->viewport(), over);
    EXPECT_FALSE(panel->previewLine()->isVisible());
    EXPECT_TRUE(previews.isEmpty());
    saveScreenshot(panel.get(), "hover-switched-off");
}

// At the timeline's end and past it there is no frame to show: the line and the time it seeks stop
// at the last moment that has one (the 6 s timeline's frames end at 6000 ms), also on the end itself.
TEST_F(TimelinePanelNeedleTest, TheHoverLineStopsAtTheTimelinesLastFrame)
{
    QSignalSpy previews(panel.get(), &CTNTimeLineWidget::signalPreviewLineSeekCurTime);
    moveMouseAsUser(panel.get(), QPoint(600, 20));
    const double msPerPixel = 1.0 / state()->getScale();
    for (const std::int64_t ms : { 5000, 6000, 6500, 15000 }) {
        moveMouseAsUser(list->viewport(), QPoint(state()->timeToX(ms), 100));
        ASSERT_TRUE(panel->previewLine()->isVisible()) << ms;
        ASSERT_FALSE(previews.isEmpty());
        const std::int64_t shown = std::min<std::int64_t>(ms, 5999);
        EXPECT_EQ(previews.last().at(0).toLongLong(), shown * 1000) << ms;
        EXPECT_NEAR(panel->previewLineTime() / 1000.0, shown, msPerPixel + 1) << ms;
    }
    saveScreenshot(panel.get(), "hover-past-the-end");
}

TEST_F(TimelinePanelNeedleTest, TrimHidesTheHoverLineUntilItEnds)
{
    moveMouseAsUser(panel.get(), QPoint(600, 20));
    moveMouseAsUser(list->viewport(), QPoint(state()->timeToX(3000), 100));
    ASSERT_TRUE(panel->previewLine()->isVisible());
    QSignalSpy seeks(panel.get(), &CTNTimeLineWidget::timelineSeekChange);
    emit list->seekOnClipTriming(4500);
    EXPECT_FALSE(panel->previewLine()->isVisible());
    ASSERT_EQ(seeks.size(), 1);
    EXPECT_EQ(seeks.last().at(0).toLongLong(), 4500000);
    emit list->clipTrimingFinished();
    EXPECT_TRUE(panel->previewLine()->isVisible());
}

TEST_F(TimelinePanelNeedleTest, NeedleDragsSeekAndSnapWithTheMagnet)
{
    QSignalSpy pressed(panel.get(), qOverload<bool, bool>(&CTNTimeLineWidget::signalNeedleMouseisPressed));
    QSignalSpy shows(panel.get(), &CTNTimeLineWidget::setCurrentTimeline);
    const int from = panel->needle()->x();
    // 3 pixels past the cut at 2 s: the needle goes onto the cut, the preview shows the pointer's time.
    const int to = state()->timeToX(2000) + 3;
    dragAsUser(panel->needle(), QPoint(5, 40), QPoint(to - (from + 5), 0));
    EXPECT_EQ(needleMs(), 2000);
    ASSERT_FALSE(shows.isEmpty());
    EXPECT_EQ(shows.last().at(1).toLongLong(), state()->xToTime(to) * 1000);
    ASSERT_FALSE(pressed.isEmpty());
    EXPECT_TRUE(pressed.first().at(0).toBool());
    // Without the magnet it stays under the pointer.
    clickAsUser(find<CTNIconPushBtn>("btn_magnetSwitch"));
    EXPECT_FALSE(state()->m_snapEnabled);
    dragAsUser(panel->needle(), QPoint(5, 40), QPoint(state()->timeToX(4000) + 3 - (panel->needle()->x() + 5), 0));
    EXPECT_EQ(needleMs(), state()->xToTime(state()->timeToX(4000) + 3));
    saveScreenshot(panel.get(), "needle-dragged-without-magnet");
}

TEST_F(TimelinePanelNeedleTest, CursorModeSwitchesThePointer)
{
    panel->onCursorComboBoxIndexChanged(1);
    EXPECT_TRUE(state()->m_toolCursorMode);
    EXPECT_EQ(panel->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(panel->cursor().pixmap().size(), QSize(24, 24));
    panel->onCursorComboBoxIndexChanged(0);
    EXPECT_FALSE(state()->m_toolCursorMode);
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
