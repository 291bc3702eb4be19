// The ruler as edits change the timeline's length: after a delete, its undo and redo, and a trim,
// it covers 3.5 times the new length, as a draft of that length opens with it, and a draft saved
// with a ruler of another length opens fitted.
#include "CTNIconPushBtn.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TimelinePanelTesting.h"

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

TEST_F(TimelinePanelRulerFitTest, ADeleteItsUndoAndItsRedoFitTheRulerEachTime)
{
    showStartingTimeline();
    const std::int64_t before = panel->rulerDuration();
    ASSERT_EQ(before, 6 * kSecondUs);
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
        { "every clip deleted and brought back",
            [&] {
                clickAsUser(find<CTNIconPushBtn>("btn_undo"));
                panel->selectAllClips();
                clickAsUser(find<CTNIconPushBtn>("btn_del"));
                clickAsUser(find<CTNIconPushBtn>("btn_undo"));
            },
            6 * kSecondUs },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit();
        ASSERT_EQ(timelineEnd(), step.end);
        EXPECT_EQ(panel->rulerDuration(), step.end);
        EXPECT_TRUE(wholeLengthShown());
    }
    saveScreenshot(panel.get(), "undone-all");
}

// An hour-long picture trimmed at the needle to some 17 s (where a pixel of the hour's scale puts
// it): the ruler leaves the hour's scale, the clip is more than a sliver, and the needle stands on
// its end.
TEST_F(TimelinePanelRulerFitTest, AnHourLongClipTrimmedShortFitsTheRulerAndOpensFitted)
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
    panel->seekTo(17 * kSecondUs);
    panel->trimClipToNeedle(false);
    const std::int64_t end = timelineEnd();
    ASSERT_GE(end, 17 * kSecondUs);
    ASSERT_LT(end, 30 * kSecondUs);
    EXPECT_NEAR(double(panel->rulerDuration()), double(end), 1000.0);
    EXPECT_TRUE(wholeLengthShown());
    const CTNClipData* clip = mainRowWidget()->getClipDataByIndex(0);
    const int visible = list->viewport()->width();
    EXPECT_GT(CTNTrackWidget::clipRect(clip).width(), visible / 4) << "of " << visible << " pixels";
    EXPECT_LE(panel->needleTime(), end);
    saveScreenshot(panel.get(), "trimmed-to-17s");

    // Opened again from a draft whose ruler still had the hour.
    panel->setScrollLengthFromDuration(3600 * kSecondUs);
    panel->resetZoom();
    panel->setTimeline(timeline.data());
    EXPECT_NEAR(double(panel->rulerDuration()), double(end), 1000.0);
    EXPECT_GT(CTNTrackWidget::clipRect(mainRowWidget()->getClipDataByIndex(0)).width(), visible / 4);
    saveScreenshot(panel.get(), "reopened");
}

} // namespace
