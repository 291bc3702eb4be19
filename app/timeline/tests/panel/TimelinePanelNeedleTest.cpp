// The needle, the hover preview line and the attract line of the panel over the starting timeline
// (six seconds on the main row): where presses, keys and the track list's notices put them.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNCursorComboBox.h"
#include "CTNIconPushBtn.h"
#include "CTNTimeLineRuler.h"
#include "CTNTimelineNeedle.h"
#include "CTNTimelinePreviewLine.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TimelinePanelTesting.h"

#include <QSignalSpy>
#include <QSlider>

#include <functional>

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
    // The main row's clip at the index, as the model (and so the saved draft) holds it.
    CTNClip* modelClip(int index) const { return timeline->getVideoTrackByIndex(1)->getClipByIndex(index); }
    void selectOnMainRow(int index)
    {
        state()->clearSelection();
        state()->addSelectedClipData(mainRowWidget()->getClipDataByIndex(index));
        list->setCurrentTrackWidget(mainRowWidget());
    }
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

// The needle's time is the one the monitor was sought to, whatever pixel stands for it at the zoom:
// "[" and "]", B and the needle a draft saves take it, at the zooms a user has (the whole ruler, as a
// draft opens, the timeline fitted, in between and the closest), for times on the editor's frames
// and between two (where playback of a 25 fps draft stops, a keyframe click). Hovering over the rows
// and leaving them gives the needle back unchanged.
TEST_F(TimelinePanelNeedleTest, TrimsSplitsAndTheSavedNeedleTakeTheNeedlesTimeAtEveryZoom)
{
    auto* slider = find<QSlider>("rulerSlider");
    const auto sliderAt = [slider](double part) {
        return [slider, part] {
            slider->setValue(slider->minimum() + int((slider->maximum() - slider->minimum()) * part));
        };
    };
    const struct {
        const char* name;
        std::function<void()> zoom;
    } zooms[] = {
        { "the whole ruler", sliderAt(0) },
        { "the timeline fitted", [&] { panel->fitZoomToDuration(); } },
        { "a tenth in", sliderAt(0.1) },
        { "half way in", sliderAt(0.5) },
        { "the closest", sliderAt(1) },
    };
    // Inside clip b, which runs from 2 s to 4 s, far enough from its ends for a split.
    const std::int64_t needles[] = { 2133, 2466, 3500, 3866, 2140, 2250, 3010, 3890 };
    QSignalSpy shown(panel.get(), &CTNTimeLineWidget::setCurrentTimeline);
    for (const auto& zoom : zooms) {
        zoom.zoom();
        for (const std::int64_t needle : needles) {
            SCOPED_TRACE(::testing::Message() << zoom.name << ", the needle at " << needle << " ms");
            panel->seekTo(needle * 1000);
            ASSERT_EQ(state()->m_needleTime, needle);
            EXPECT_EQ(panel->needleTime(), needle * 1000) << "the needle a draft saves";

            selectOnMainRow(1);
            panel->trimClipToNeedle(true);
            EXPECT_EQ(modelClip(1)->getTrimIn(), (needle - 2000) * 1000) << "[";
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_EQ(shown.last().at(1).toLongLong(), needle * 1000) << "the monitor after [";
            ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);

            selectOnMainRow(1);
            panel->trimClipToNeedle(false);
            EXPECT_EQ(modelClip(1)->getOutPoint(), needle * 1000) << "]";
            ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);

            selectOnMainRow(1);
            panel->splitClip(false);
            EXPECT_EQ(modelClip(1)->getOutPoint(), needle * 1000) << "B";
            EXPECT_EQ(modelClip(2)->getInPoint(), needle * 1000) << "B";
            EXPECT_EQ(modelClip(2)->getTrimIn(), (needle - 2000) * 1000) << "B";
            ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
            ASSERT_EQ(modelClip(1)->getOutPoint(), 4000000);

            moveMouseAsUser(panel.get(), QPoint(600, 20));
            moveMouseAsUser(list->viewport(), QPoint(panel->needle()->x() + 7, 100));
            moveMouseAsUser(panel.get(), QPoint(600, 20));
            EXPECT_EQ(state()->m_needleTime, needle) << "after a hover over the rows";
            EXPECT_EQ(shown.last().at(1).toLongLong(), needle * 1000) << "the monitor after the hover";
        }
        saveScreenshot(panel.get(), QStringLiteral("needle-at-") + QString::fromLatin1(zoom.name).replace(' ', '-'));
    }
}

// The arrow keys' steps keep to the editor's frames, so that n steps are n frames, also from a
// needle between two frames.
TEST_F(TimelinePanelNeedleTest, StepsMoveWholeFramesOfTheGrid)
{
    const struct {
        std::int64_t from;
        int steps;
        std::int64_t to;
    } walks[] = {
        { 0, 1, 33 },
        { 0, 2, 66 },
        { 0, 3, 100 },
        { 0, 4, 133 },
        { 0, 90, 3000 },
        { 0, 179, 5966 },
        { 0, 180, 6000 },
        { 0, 200, 6000 },
        { 6000, -180, 0 },
        { 3000, -90, 0 },
        { 133, -4, 0 },
        { 20, -1, 0 },
        { 2040, 1, 2066 },
        { 2040, -1, 2033 },
        { 2040, -2, 2000 },
        { 3010, 3, 3100 },
        { 3010, -3, 2933 },
    };
    for (const auto& walk : walks) {
        SCOPED_TRACE(::testing::Message() << walk.steps << " steps from " << walk.from << " ms");
        panel->seekTo(walk.from * 1000);
        for (int step = 0; step < std::abs(walk.steps); ++step)
            panel->stepFrame(walk.steps > 0);
        EXPECT_EQ(state()->m_needleTime, walk.to);
        EXPECT_EQ(needleMs(), walk.to);
    }
}

// After an edit the monitor shows the frame at the needle, also while the hover line shows: a
// paste that lengthens the timeline refits the ruler under the line.
TEST_F(TimelinePanelNeedleTest, APasteWhileHoveringShowsTheFrameAtTheNeedle)
{
    panel->seekTo(1000000);
    selectOnMainRow(2);
    panel->copySelectedClip();
    QSignalSpy shown(panel.get(), &CTNTimeLineWidget::setCurrentTimeline);
    for (int paste = 0; paste < 3; ++paste) {
        SCOPED_TRACE(paste);
        moveMouseAsUser(panel.get(), QPoint(600, 20));
        moveMouseAsUser(list->viewport(), QPoint(list->viewport()->width() - 40, 100));
        ASSERT_TRUE(panel->previewLine()->isVisible());
        const std::int64_t end = timeline->getMaxOutPointExceptBackgroundTrack();
        shown.clear();
        panel->pasteClip(-1);
        ASSERT_GT(timeline->getMaxOutPointExceptBackgroundTrack(), end);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last().at(1).toLongLong(), 1000000);
        EXPECT_EQ(needleMs(), 1000);
    }
    saveScreenshot(panel.get(), "pasted-while-hovering");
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
