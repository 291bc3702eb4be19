// Undo and redo clicked by the user after real mouse gestures and clicks on the rows and the
// toolbar (a trim, a move, a split, a delete): after every step the views stand where the model
// says and the screen shows them there, not where the gesture left them. The screen is read back
// from the X server, so a row that was not repainted is seen.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNTimeLineRuler.h"
#include "CTNTrack.h"
#include "CTNTrackWidget.h"
#include "TNDisplayPointer.h"
#include "TNScreenshots.h"
#include "TNTimeUnits.h"
#include "TNUserInput.h"
#include "TimelinePanelTesting.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace {

class UndoRedrawsRowsTest : public TimelinePanelTest {
protected:
    void SetUp() override
    {
        TimelinePanelTest::SetUp();
        // All of it on the display, whose screen is read back.
        panel->resize(1200, 335);
        panel->move(0, 0);
        ASSERT_NO_FATAL_FAILURE(showStartingTimeline());
        // Thumbnails land and repaint their rows meanwhile; a stale row must not be mended by one.
        QTest::qWait(600);
    }

    CTNTrackWidget* mainRow() const { return list->mainTrackWidget(); }
    // The global point of the row at the time, at the height of its middle.
    QPoint globalAt(const CTNTrackWidget* row, std::int64_t time) const
    {
        return row->mapToGlobal(QPoint(state()->timeToRowX(time), row->height() / 2));
    }

    // Each media row's views lie at the pixels the model's times give them.
    ::testing::AssertionResult viewsPlacedAsModel() const
    {
        for (int number = 1; number + 1 < list->rowCount(); ++number) {
            const CTNTrackWidget* row = list->trackWidgetAt(number);
            const CTNTrack* track = row->getTrack();
            if (row->getTrackType() > CTNTrackWidget::kAudioRow || !track)
                continue;
            for (int index = 0; index < row->getClipCount(); ++index) {
                const CTNClip* clip = track->getClipByIndex(index);
                const CTNClipData* view = row->getClipDataByIndex(index);
                if (!clip || !view)
                    return ::testing::AssertionFailure() << "row " << number << " clip " << index << " missing";
                const int x = state()->timeToRowX(tnUsToMs(clip->getInPoint()));
                const int width = int(std::floor(state()->getScale() * tnUsToMs(clip->getTrimOut() - clip->getTrimIn())));
                const QRect drawn = CTNTrackWidget::clipRect(view);
                if (view->ownerTrack != row || drawn.x() != x || drawn.width() != width)
                    return ::testing::AssertionFailure()
                        << "row " << number << " clip " << index << " at x " << drawn.x() << " width " << drawn.width()
                        << ", the model's x " << x << " width " << width;
            }
        }
        return ::testing::AssertionSuccess();
    }

    // What the X server shows of the list is what a repaint of the list would draw now; on a
    // difference both pictures are saved.
    ::testing::AssertionResult screenShowsRows(const QString& step) const
    {
        QTest::qWait(80);
        const QRect area(list->mapTo(panel.get(), QPoint(0, 0)), list->size());
        const QPoint origin = panel->mapToGlobal(area.topLeft());
        const QImage shown = QGuiApplication::primaryScreen()
                                 ->grabWindow(0, origin.x(), origin.y(), area.width(), area.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage drawn = panel->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        if (shown == drawn)
            return ::testing::AssertionSuccess();
        saveScreenshot(shown, step + QStringLiteral("-on-screen"));
        saveScreenshot(drawn, step + QStringLiteral("-repainted"));
        QRect differs;
        for (int y = 0; y < std::min(shown.height(), drawn.height()); ++y)
            for (int x = 0; x < std::min(shown.width(), drawn.width()); ++x)
                if (shown.pixel(x, y) != drawn.pixel(x, y))
                    differs |= QRect(x, y, 1, 1);
        return ::testing::AssertionFailure() << step.toStdString() << ": the screen shows the rows as they were, in "
                                             << differs.x() << "," << differs.y() << " " << differs.width() << "x"
                                             << differs.height() << " of the list";
    }

    // After a step: the model, the views and the screen agree, and the screen is kept.
    void expectRowsShowModel(const QString& step)
    {
        SCOPED_TRACE(step.toStdString());
        EXPECT_TRUE(rowsAgreeWithModel());
        EXPECT_TRUE(viewsPlacedAsModel());
        EXPECT_TRUE(screenShowsRows(step));
        EXPECT_FALSE(saveScreenshot(panel.get(), step).isEmpty());
    }

    // The user's undo and redo buttons, whose slots Ctrl+Z and Ctrl+Y run too.
    void clickUndo(const QString& step)
    {
        ASSERT_TRUE(CTNCommandManager::instance()->canUndo()) << step.toStdString();
        clickAsUser(find<QPushButton>("btn_undo"));
        expectRowsShowModel(step);
    }
    void clickRedo(const QString& step)
    {
        ASSERT_TRUE(CTNCommandManager::instance()->canRedo()) << step.toStdString();
        clickAsUser(find<QPushButton>("btn_redo"));
        expectRowsShowModel(step);
    }

    // The gesture made an edit from the state before: it is shown, undone back to that state
    // and redone, each step shown as the model is. Answers the state after the edit.
    QString undoAndRedo(const QString& gesture, const QString& before)
    {
        const QString after = modelState();
        EXPECT_NE(after, before) << gesture.toStdString() << " made no edit";
        expectRowsShowModel(gesture);
        clickUndo(gesture + QStringLiteral("-undone"));
        EXPECT_EQ(modelState(), before);
        clickRedo(gesture + QStringLiteral("-redone"));
        EXPECT_EQ(modelState(), after);
        return after;
    }

    // Clicks the view at the time to select it.
    void selectAt(const CTNTrackWidget* row, std::int64_t time)
    {
        clickAsUser(list.get(), list->mapFromGlobal(globalAt(row, time)));
        QTest::qWait(30);
    }
};

TEST_F(UndoRedrawsRowsTest, EditsUndoneAndRedoneLeaveTheRowsDrawnAsTheModelIs)
{
    const CTNTrackWidget* main = mainRow();
    ASSERT_EQ(main->getClipCount(), 3);
    expectRowsShowModel(QStringLiteral("start"));
    const QString start = modelState();

    // The right edge of b dragged 700 ms to the left: c follows it on the gapless main row.
    selectAt(main, 3000);
    const CTNClipData* b = main->getClipDataByIndex(1);
    const QPoint edge = main->mapToGlobal(QPoint(CTNTrackWidget::clipRect(b).right() + 3, main->height() / 2));
    ASSERT_TRUE(slideOnDisplay(edge, edge - QPoint(int(state()->getScale() * 700), 0)));
    EXPECT_LT(main->getClipDataByIndex(2)->inPoint, 4000);
    const QString trimmed = undoAndRedo(QStringLiteral("trim"), start);

    // d dragged along its own row by a second.
    const CTNTrackWidget* overlay = list->trackWidgetAt(firstRowOfKind(CTNTrackWidget::kVideoRow));
    ASSERT_NE(overlay, nullptr);
    selectAt(overlay, 1000);
    ASSERT_TRUE(slideOnDisplay(globalAt(overlay, 1000), globalAt(overlay, 2000)));
    const QString moved = undoAndRedo(QStringLiteral("move"), trimmed);

    // A click on the ruler puts the needle there; the split button cuts the selected clip a
    // under it.
    clickAsUser(find<CTNTimeLineRuler>("ruler"), QPoint(state()->timeToX(800), 14));
    selectAt(main, 1200);
    clickAsUser(find<QPushButton>("btn_splite"));
    EXPECT_EQ(main->getClipCount(), 4);
    const QString split = undoAndRedo(QStringLiteral("split"), moved);

    // b deleted by the delete button: c closes the gap.
    selectAt(main, 2500);
    clickAsUser(find<QPushButton>("btn_del"));
    EXPECT_EQ(main->getClipCount(), 3);
    const QString deleted = undoAndRedo(QStringLiteral("delete"), split);

    // The whole history back and forth.
    const int steps = 4;
    for (int step = 1; step <= steps; ++step)
        clickUndo(QStringLiteral("all-undone-%1").arg(step));
    EXPECT_EQ(modelState(), start);
    for (int step = 1; step <= steps; ++step)
        clickRedo(QStringLiteral("all-redone-%1").arg(step));
    EXPECT_EQ(modelState(), deleted);
}

} // namespace
