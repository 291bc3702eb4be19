// The ruler as edits change the timeline's length: the zoom stays across edits, undo and redo, the
// ruler grows when the timeline passes its end, and a draft saved with a ruler of another length
// opens fitted.
#include "CTNIconPushBtn.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TimelinePanelTesting.h"

#include <QScrollBar>
#include <QSlider>

namespace {

constexpr std::int64_t kSecondUs = 1000000;

class TimelinePanelRulerFitTest : public TimelinePanelTest {
protected:
    CTNTrackWidget* mainRowWidget() const { return list->mainTrackWidget(); }
    // A click on the main row's clip at the time, as a user picks it.
    void pickOnMainRow(std::int64_t ms)
    {
        const QRect place = list->visualItemRect(list->item(list->rowOfTrackWidget(mainRowWidget())));
        clickAsUser(list->viewport(), place.topLeft() + QPoint(state()->timeToRowX(ms), place.height() / 2));
    }
    std::int64_t timelineEnd() const { return timeline->getMaxOutPointExceptBackgroundTrack(); }
    bool wholeLengthShown() const
    {
        const QSlider* slider = find<QSlider>("rulerSlider");
        return slider->value() == slider->minimum();
    }
};

// The zoom the user left stays across edits, their undo and redo: every clip keeps its place on
// screen unless the edit moved it, and the ruler keeps its length (after an undone delete it is
// as before). A timeline that passes the ruler's end grows it at the same scale; only content back
// in an emptied timeline is fitted again (see below).
TEST_F(TimelinePanelRulerFitTest, TheZoomStaysAcrossEditsUndoAndRedo)
{
    showStartingTimeline();
    ASSERT_EQ(panel->rulerDuration(), 6 * kSecondUs);
    const auto firstClipPlace = [&] { return CTNTrackWidget::clipRect(mainRowWidget()->getClipDataByIndex(0)); };
    const struct {
        const char* what;
        std::function<void()> edit;
        std::int64_t end;
    } steps[] = {
        { "the last clip deleted",
            [&] {
                pickOnMainRow(5000);
                clickAsUser(find<CTNIconPushBtn>("btn_del"));
            },
            4 * kSecondUs },
        { "the delete undone", [&] { clickAsUser(find<CTNIconPushBtn>("btn_undo")); }, 6 * kSecondUs },
        { "the delete redone", [&] { clickAsUser(find<CTNIconPushBtn>("btn_redo")); }, 4 * kSecondUs },
        { "undone again", [&] { clickAsUser(find<CTNIconPushBtn>("btn_undo")); }, 6 * kSecondUs },
        { "the last clip trimmed by half a second",
            [&] { ASSERT_TRUE(trim(mainRow(), mainRowWidget()->getClipCount() - 1, false, -500)); }, 5500000 },
        { "the trim undone", [&] { clickAsUser(find<CTNIconPushBtn>("btn_undo")); }, 6 * kSecondUs },
        { "a zoom in, then the last clip deleted",
            [&] {
                clickAsUser(find<QWidget>("smallSlider"));
                pickOnMainRow(5000);
                clickAsUser(find<CTNIconPushBtn>("btn_del"));
            },
            4 * kSecondUs },
        { "that delete undone", [&] { clickAsUser(find<CTNIconPushBtn>("btn_undo")); }, 6 * kSecondUs },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const double scale = state()->getScale();
        const QRect place = firstClipPlace();
        const int scrolled = find<QScrollBar>("scrollBar")->value();
        const bool zoomedIn = std::string(step.what).rfind("a zoom in", 0) == 0;
        step.edit();
        ASSERT_EQ(timelineEnd(), step.end);
        EXPECT_EQ(panel->rulerDuration(), 6 * kSecondUs);
        if (zoomedIn)
            continue;
        EXPECT_DOUBLE_EQ(state()->getScale(), scale);
        EXPECT_EQ(firstClipPlace(), place);
        EXPECT_EQ(find<QScrollBar>("scrollBar")->value(), scrolled);
    }
    EXPECT_FALSE(wholeLengthShown()) << "the zoom the user chose stays";

    // Pasted until the timeline passes the ruler's end: the ruler grows, the zoom stays.
    const double scale = state()->getScale();
    const QRect place = firstClipPlace();
    while (timelineEnd() <= 6 * kSecondUs * 35 / 10)
        ASSERT_TRUE(pasteAtEnd(mainRow(), 0, mainRow()));
    EXPECT_GE(panel->rulerDuration(), timelineEnd());
    EXPECT_DOUBLE_EQ(state()->getScale(), scale);
    EXPECT_EQ(firstClipPlace(), place);
    const QScrollBar* bar = find<QScrollBar>("scrollBar");
    EXPECT_GE(
        bar->maximum() + list->viewport()->width(), state()->timeToRowX(timelineEnd() / 1000) - state()->timeToRowX(0))
        << "the end is in reach";
    saveScreenshot(panel.get(), "grown");

    // Every clip deleted at once, which empties the timeline and its zoom, and brought back: the
    // ruler fitted to all of it, as before.
    const std::int64_t end = timelineEnd();
    panel->selectAllClips();
    clickAsUser(find<CTNIconPushBtn>("btn_del"));
    ASSERT_EQ(timelineEnd(), 0);
    clickAsUser(find<CTNIconPushBtn>("btn_undo"));
    ASSERT_EQ(timelineEnd(), end);
    EXPECT_EQ(panel->rulerDuration(), end);
    EXPECT_TRUE(wholeLengthShown());
    saveScreenshot(panel.get(), "undone-all");
}

// The one clip of a timeline deleted: the empty timeline is fully zoomed out over its starting
// length, a zoom no one chose; the delete undone, the clip comes back fitted, its ruler as before.
TEST_F(TimelinePanelRulerFitTest, ContentBackInAnEmptiedTimelineIsFitted)
{
    createEmptyTimeline();
    ASSERT_NE(timeline->getVideoTrackByIndex(1)->addClip(
                  picturePath(), 0, 0, 4 * kSecondUs, QString(), QString(), QString(), "still"),
        nullptr);
    list->loadTimeline(timeline.data());
    panel->setTimeline(timeline.data());
    panel->setScrollLengthFromDuration(4 * kSecondUs);
    panel->resetZoom();
    QTest::qWait(20);
    const double fitted = state()->getScale();
    clickAsUser(find<QWidget>("smallSlider"));
    pickOnMainRow(1000);
    clickAsUser(find<CTNIconPushBtn>("btn_del"));
    ASSERT_EQ(timelineEnd(), 0);
    EXPECT_EQ(panel->rulerDuration(), CTNTimeLineWidget::kStartScrollLength * 1000 * 10 / 35);
    clickAsUser(find<CTNIconPushBtn>("btn_undo"));
    ASSERT_EQ(timelineEnd(), 4 * kSecondUs);
    EXPECT_EQ(panel->rulerDuration(), 4 * kSecondUs);
    EXPECT_TRUE(wholeLengthShown());
    EXPECT_DOUBLE_EQ(state()->getScale(), fitted);
    saveScreenshot(panel.get(), "undone");
}

// An hour-long picture trimmed at the needle to some 17 s (where a pixel of the hour's scale puts
// it): the zoom stays for the rest of the session, and the draft opens fitted to the 17 s.
TEST_F(TimelinePanelRulerFitTest, AnHourLongClipTrimmedShortKeepsTheZoomAndOpensFitted)
{
    createEmptyTimeline();
    ASSERT_NE(timeline->getVideoTrackByIndex(1)->addClip(
                  picturePath(), 0, 0, 3600 * kSecondUs, QString(), QString(), QString(), "hour"),
        nullptr);
    list->loadTimeline(timeline.data());
    panel->setTimeline(timeline.data());
    panel->resetZoom();
    QTest::qWait(20);
    saveScreenshot(panel.get(), "an-hour");

    pickOnMainRow(60000);
    ASSERT_TRUE(mainRowWidget()->getClipDataByIndex(0));
    const double scale = state()->getScale();
    panel->seekTo(17 * kSecondUs);
    panel->trimClipToNeedle(false);
    const std::int64_t end = timelineEnd();
    ASSERT_GE(end, 17 * kSecondUs);
    ASSERT_LT(end, 30 * kSecondUs);
    EXPECT_DOUBLE_EQ(state()->getScale(), scale);
    EXPECT_LE(panel->needleTime(), end);
    saveScreenshot(panel.get(), "trimmed-to-17s");

    // Opened again from the draft, whose ruler still had the hour.
    const int visible = list->viewport()->width();
    panel->setScrollLengthFromDuration(panel->rulerDuration());
    panel->resetZoom();
    panel->setTimeline(timeline.data());
    EXPECT_NEAR(double(panel->rulerDuration()), double(end), 1000.0);
    EXPECT_TRUE(wholeLengthShown());
    EXPECT_GT(CTNTrackWidget::clipRect(mainRowWidget()->getClipDataByIndex(0)).width(), visible / 4);
    saveScreenshot(panel.get(), "reopened");
}

} // namespace
