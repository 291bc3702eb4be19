// The timeline panel over the starting timeline, driven as a user drives it: Ctrl+wheel and the
// zoom buttons zoom, Shift+wheel and the scroll bar scroll, the needle is dragged, the toolbar
// splits and deletes, the context menus copy and paste, and undo and redo take it all back and
// make it again; a screenshot after each step.
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNIconPushBtn.h"
#include "CTNRulerSlider.h"
#include "CTNTimeLineRuler.h"
#include "CTNTimelineNeedle.h"
#include "CTNTimelinePreviewLine.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TimelinePanelTesting.h"

#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

class TimelinePanelRoadTest : public TimelinePanelTest {
protected:
    void SetUp() override
    {
        TimelinePanelTest::SetUp();
        showStartingTimeline();
    }

    CTNTrackWidget* mainRowWidget() const { return list->mainTrackWidget(); }
    // The x of a time in the list, where the rows draw it.
    int xOf(std::int64_t time) const { return state()->timeToX(time); }
    QPoint onMainRow(std::int64_t time) const
    {
        return list->viewport()->mapFromGlobal(
            mainRowWidget()->mapToGlobal(QPoint(state()->timeToRowX(time), mainRowWidget()->height() / 2)));
    }

    // A right click where the list reports it: at the time on the row, the pointer there.
    QMenu* rightClick(std::int64_t time, CTNTrackWidget* row)
    {
        moveMouseAsUser(list->viewport(), onMainRow(time));
        emit list->rightButtonClicked(time, row);
        QTest::qWait(20);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    void choose(QMenu* menu, const QString& entry)
    {
        for (QAction* action : menu->actions())
            if (action->data().toString() == entry) {
                ASSERT_TRUE(action->isEnabled()) << entry.toStdString();
                clickAsUser(menu, menu->actionGeometry(action).center());
                QTest::qWait(20);
                return;
            }
        ADD_FAILURE() << "no entry " << entry.toStdString();
    }
    void pickInPreview(std::int64_t time) { panel->onClickedClipByout(1, time, 0); }
};

TEST_F(TimelinePanelRoadTest, ZoomScrollSeekEditUndoAndRedo)
{
    auto* slider = find<CTNRulerSlider>("rulerSlider");
    auto* bar = find<QScrollBar>("scrollBar");
    ASSERT_TRUE(slider->isEnabled());
    EXPECT_EQ(slider->value(), slider->minimum());
    EXPECT_FALSE(find<CTNIconPushBtn>("bigSlider")->isEnabled());
    EXPECT_TRUE(find<CTNIconPushBtn>("smallSlider")->isEnabled());
    // Fully zoomed out the scroll length (three and a half times the six seconds) fits the rows.
    EXPECT_LE(state()->getScale() * panel->scrollLength(), list->width() - 104 + 1);
    saveScreenshot(panel.get(), "loaded");

    // Ctrl+wheel over the rows zooms in around the pointer, which the hover line follows.
    const QPoint pointer = onMainRow(3000);
    moveMouseAsUser(list->viewport(), pointer);
    ASSERT_TRUE(panel->previewLine()->isVisible());
    const double before = state()->getScale();
    for (int turn = 0; turn < 5; ++turn)
        turnWheel(list->viewport(), pointer, QPoint(0, 120), Qt::ControlModifier);
    EXPECT_GT(state()->getScale(), before * 2);
    EXPECT_GT(slider->value(), slider->minimum());
    EXPECT_TRUE(find<CTNIconPushBtn>("bigSlider")->isEnabled());
    EXPECT_NEAR(state()->xToTime(list->viewport()->mapTo(panel.get(), pointer).x()), 3000,
        1000 / state()->getScale() / 10 + 34);
    saveScreenshot(panel.get(), "ctrl-wheel-zoomed-in");

    // The zoom-out button takes one step back, a fifth of the scale.
    const int zoomedValue = slider->value();
    const double zoomed = state()->getScale();
    clickAsUser(find<CTNIconPushBtn>("bigSlider"));
    EXPECT_NEAR(state()->getScale() * 1.2 / zoomed, 1.0, 0.03);
    saveScreenshot(panel.get(), "zoom-out-button");

    // A click on the slider's groove far left of the handle zooms out there at once.
    const int clickX = slider->width() / 10;
    clickAsUser(slider, QPoint(clickX, slider->height() / 2));
    EXPECT_EQ(slider->value(),
        slider->minimum() + int(double(clickX) / slider->width() * (slider->maximum() - slider->minimum())));
    saveScreenshot(panel.get(), "slider-clicked");
    slider->setValue(zoomedValue);

    // Shift+wheel scrolls; the needle keeps its time and moves with the picture.
    const std::int64_t needleBefore = panel->needleTime();
    const int scrolled = bar->value();
    turnWheel(list->viewport(), pointer, QPoint(0, 120), Qt::ShiftModifier);
    EXPECT_EQ(bar->value(), qMin(scrolled + 120, bar->maximum()));
    EXPECT_EQ(panel->needleTime(), needleBefore);
    EXPECT_EQ(state()->getOrigin(), 100 - bar->value());
    saveScreenshot(panel.get(), "shift-wheel-scrolled");
    bar->setValue(0);

    // A drag of the needle near the cut at 2 s snaps to it with the magnet on.
    QSignalSpy needleMoved(panel.get(), &CTNTimeLineWidget::signalNeedlePosChanged);
    const int needleX = panel->needle()->x();
    dragAsUser(panel->needle(), QPoint(5, 40), QPoint(xOf(2000) + 3 - (needleX + 5), 0));
    ASSERT_FALSE(needleMoved.isEmpty());
    EXPECT_EQ(needleMoved.last().at(0).toLongLong(), 2000000);
    EXPECT_EQ(panel->needleTime(), 2000000);
    saveScreenshot(panel.get(), "needle-dragged-to-cut");

    // A press on the ruler puts the needle inside clip b, which the preview picks.
    clickAsUser(find<CTNTimeLineRuler>("ruler"), QPoint(xOf(3000), 14));
    EXPECT_NEAR(double(panel->needleTime()), 3000000.0, 1000.0 / state()->getScale() * 1000 + 34000);
    pickInPreview(3000);
    ASSERT_NE(list->getCurrentClipData(), nullptr);
    EXPECT_EQ(list->getCurrentClipData()->displayName, QStringLiteral("b"));
    auto* split = find<CTNIconPushBtn>("btn_splite");
    ASSERT_TRUE(split->isEnabled());
    saveScreenshot(panel.get(), "clip-b-picked");

    // Split at the needle through the toolbar.
    const QString start = modelState();
    clickAsUser(split);
    EXPECT_EQ(mainRowWidget()->getClipCount(), 4);
    EXPECT_TRUE(rowsAgreeWithModel());
    EXPECT_TRUE(find<CTNIconPushBtn>("btn_undo")->isEnabled());
    const QString afterSplit = modelState();
    saveScreenshot(panel.get(), "split");

    // Delete the right half through the toolbar.
    pickInPreview(3500);
    ASSERT_TRUE(find<CTNIconPushBtn>("btn_del")->isEnabled());
    clickAsUser(find<CTNIconPushBtn>("btn_del"));
    EXPECT_EQ(mainRowWidget()->getClipCount(), 3);
    EXPECT_TRUE(rowsAgreeWithModel());
    const QString afterDelete = modelState();
    saveScreenshot(panel.get(), "deleted");

    // Copy clip a through its context menu, paste it through the paste menu on an empty place.
    pickInPreview(500);
    QMenu* menu = rightClick(500, mainRowWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, panel->clipMenu());
    saveScreenshot(menu, "clip-menu");
    choose(menu, QStringLiteral("Copy"));
    panel->clearClipSelection();
    emit state()->signalClipClicked(nullptr);
    const int audioRow = firstRowOfKind(CTNTrackWidget::kAudioRow);
    menu = rightClick(4000, list->trackWidgetAt(audioRow));
    ASSERT_EQ(menu, panel->pasteMenu());
    saveScreenshot(menu, "paste-menu");
    choose(menu, QStringLiteral("Paste"));
    EXPECT_EQ(mainRowWidget()->getClipCount(), 4);
    EXPECT_TRUE(rowsAgreeWithModel());
    const QString afterPaste = modelState();
    saveScreenshot(panel.get(), "pasted");

    // Undo everything with the toolbar, then make it again.
    auto* undo = find<CTNIconPushBtn>("btn_undo");
    auto* redo = find<CTNIconPushBtn>("btn_redo");
    const QStringList states { afterDelete, afterSplit, start };
    for (const QString& expected : states) {
        clickAsUser(undo);
        EXPECT_EQ(modelState(), expected);
        EXPECT_TRUE(rowsAgreeWithModel());
    }
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    saveScreenshot(panel.get(), "all-undone");
    for (const QString& expected : { afterSplit, afterDelete, afterPaste }) {
        clickAsUser(redo);
        EXPECT_EQ(modelState(), expected);
        EXPECT_TRUE(rowsAgreeWithModel());
    }
    EXPECT_FALSE(redo->isEnabled());
    saveScreenshot(panel.get(), "all-redone");
}

} // namespace
