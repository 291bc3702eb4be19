// The track list scrolled by real wheel turns: the main row's frozen copy pinned at the edge the
// main row left by, with the selection following the row the user sees; turns with Control or
// Shift left to the timeline; the horizontal offset fed into the editor state; mute on both rows.
#include "CTNAudioTrack.h"
#include "CTNClipData.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNScreenshots.h"
#include "TimelineEditorTesting.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

class TrackListScrollingTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        createEmptyTimeline();
        // Clips of two shapes on the main row, four overlay rows above it and four audio rows below.
        const QString wide = wideVideoPath();
        const QString portrait = portraitVideoPath();
        CTNVideoTrack* main = timeline->getVideoTrackByIndex(1);
        ASSERT_NE(main->appendClip(wide, 0, 2000000), nullptr);
        ASSERT_NE(main->appendClip(portrait, 0, 2000000), nullptr);
        for (int overlay = 0; overlay < 4; ++overlay)
            ASSERT_NE(timeline->appendVideoTrack()->addClip(portrait, overlay * 300000, 0, 1000000, QString(),
                          QString(), QString(), QStringLiteral("overlay")),
                nullptr);
        for (int audio = 0; audio < 4; ++audio)
            ASSERT_NE(timeline->appendAudioTrack()->addClip(
                          soundPath(), 0, 0, 2000000, QString(), QString(), QString(), QStringLiteral("sound")),
                nullptr);
        CTNTimelineWidgetManager::getInstance()->setScale(0.15);
        list->resize(700, 260);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        list->loadTimeline(timeline.data());
        QTest::qWait(20);
    }
    void turnWheel(int steps, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint at = list->viewport()->rect().center();
        for (int step = 0; step < steps; ++step) {
            QWheelEvent event(QPointF(at), QPointF(list->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, -120),
                Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list->viewport(), &event);
        }
        QTest::qWait(20);
    }
    // Clear of the list's frame and its scroll bar.
    void expectInsideViewport() const
    {
        EXPECT_TRUE(list->viewport()->geometry().contains(frozen()->geometry()))
            << frozen()->geometry().x() << "," << frozen()->geometry().width();
        const QScrollBar* bar = list->verticalScrollBar();
        EXPECT_FALSE(frozen()->geometry().intersects(QRect(bar->mapTo(list.get(), QPoint(0, 0)), bar->size())));
    }
    CTNTrackWidget* frozen() const { return list->frozenTrackWidget(); }
    CTNTrackWidget* mainRow() const { return list->mainTrackWidget(); }
    static CTNTimelineWidgetManager* state() { return CTNTimelineWidgetManager::getInstance(); }
};

TEST_F(TrackListScrollingTest, TheFrozenCopyPinsAtTheEdgeTheMainRowLeftByAndTakesTheSelection)
{
    // The list opens at its top: the main row lies below the bottom edge.
    ASSERT_GT(list->verticalScrollBar()->maximum(), 0);
    ASSERT_GE(mainRow()->y(), list->height() - mainRow()->height());
    EXPECT_TRUE(frozen()->isVisible());
    EXPECT_TRUE(frozen()->isPinnedShown());
    EXPECT_EQ(frozen()->geometry().bottom(), list->viewport()->geometry().bottom());
    expectInsideViewport();
    EXPECT_EQ(list->isRowShown(mainRow()), false);
    EXPECT_FALSE(saveScreenshot(list.get(), QStringLiteral("top")).isEmpty());

    // A clip of the copy the user sees is selected, then the main row is scrolled into view.
    list->setCurrentTrackWidget(frozen());
    state()->addSelectedClipData(frozen()->getClipDataByIndex(1));
    for (int turn = 0; turn < 20 && frozen()->isPinnedShown(); ++turn)
        turnWheel(1);
    ASSERT_FALSE(frozen()->isPinnedShown());
    EXPECT_FALSE(frozen()->isVisible());
    EXPECT_EQ(frozen()->y(), list->height() + 10);
    EXPECT_EQ(list->currentTrackWidget(), mainRow());
    EXPECT_EQ(state()->selection(), (QList<CTNClipData*> { mainRow()->getClipDataByIndex(1) }));
    EXPECT_TRUE(mainRow()->isHighlighted());
    EXPECT_FALSE(saveScreenshot(list.get(), QStringLiteral("main-row-in-view")).isEmpty());

    // On past it, the copy pins at the top and the selection goes back to it.
    turnWheel(20);
    ASSERT_LE(mainRow()->y(), 0);
    EXPECT_TRUE(frozen()->isVisible());
    EXPECT_EQ(frozen()->y(), list->viewport()->geometry().top());
    expectInsideViewport();
    EXPECT_EQ(list->currentTrackWidget(), frozen());
    EXPECT_EQ(state()->selection(), (QList<CTNClipData*> { frozen()->getClipDataByIndex(1) }));
    EXPECT_FALSE(saveScreenshot(list.get(), QStringLiteral("pinned-top")).isEmpty());

    // A wheel turn over the copy scrolls the list as well.
    const int before = list->verticalScrollBar()->value();
    QWheelEvent up(QPointF(10, 10), QPointF(frozen()->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, 120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(frozen(), &up);
    EXPECT_LT(list->verticalScrollBar()->value(), before);
}

// A selection of several items (Ctrl+A's) lives through the scrolls that pin and free the copy:
// the main row's items go over to the widget the user sees, the others stay selected.
TEST_F(TrackListScrollingTest, AWholeSelectionFollowsTheShownMainRowWhole)
{
    ASSERT_TRUE(frozen()->isPinnedShown());
    CTNClipData* overlay = list->trackWidgetAt(1)->getClipDataByIndex(0);
    CTNClipData* sound = list->trackWidgetAt(list->getFirstAudioRow())->getClipDataByIndex(0);
    list->setCurrentTrackWidget(frozen());
    for (CTNClipData* view : { frozen()->getClipDataByIndex(0), overlay, frozen()->getClipDataByIndex(1), sound })
        state()->addSelectedClipData(view);
    for (int turn = 0; turn < 20 && frozen()->isPinnedShown(); ++turn)
        turnWheel(1);
    ASSERT_FALSE(frozen()->isPinnedShown());
    EXPECT_EQ(state()->selection(),
        (QList<CTNClipData*> { mainRow()->getClipDataByIndex(0), overlay, mainRow()->getClipDataByIndex(1), sound }));
    turnWheel(20);
    ASSERT_TRUE(frozen()->isPinnedShown());
    EXPECT_EQ(state()->selection(),
        (QList<CTNClipData*> { frozen()->getClipDataByIndex(0), overlay, frozen()->getClipDataByIndex(1), sound }));
}

TEST_F(TrackListScrollingTest, ControlOrShiftAloneLeaveTheTurnToTheTimelineAndBothTogetherScroll)
{
    struct SCase {
        Qt::KeyboardModifiers held;
        bool scrolls;
    };
    const SCase cases[] = {
        { Qt::ControlModifier, false },
        { Qt::ShiftModifier, false },
        { Qt::ControlModifier | Qt::ShiftModifier, true },
        { Qt::NoModifier, true },
    };
    for (const SCase& test : cases) {
        list->verticalScrollBar()->setValue(0);
        // The keys are really held, and the turn's own modifiers say none: the list asks the
        // keyboard, as a release X11 lost would leave the events' modifiers wrong.
        const Qt::Key key = test.held & Qt::ShiftModifier ? Qt::Key_Shift : Qt::Key_Control;
        if (test.held != Qt::NoModifier)
            QTest::keyPress(list->windowHandle(), key, test.held);
        ASSERT_EQ(QApplication::queryKeyboardModifiers(), test.held);
        turnWheel(1, Qt::NoModifier);
        EXPECT_EQ(list->verticalScrollBar()->value() > 0, test.scrolls) << int(test.held);
        if (test.held != Qt::NoModifier)
            QTest::keyRelease(list->windowHandle(), key, Qt::NoModifier);
    }
}

TEST_F(TrackListScrollingTest, LeavingScrollingSidewaysAndMuting)
{
    QSignalSpy left(list.get(), &CTNTrackListWidget::hidePreviewLineAndSeekOldTime);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list.get(), &leave);
    EXPECT_EQ(left.count(), 1);

    list->setHorizontalOffset(1000);
    EXPECT_EQ(state()->m_scrollValue, 1000);

    list->onMuteClicked(true);
    EXPECT_FLOAT_EQ(mainRow()->getTrack()->getVolume(), 0.0f);
    for (CTNTrackWidget* row : { mainRow(), frozen() })
        for (const QSharedPointer<CTNClipData>& view : row->clipDatas())
            EXPECT_TRUE(view->originalSoundOff);
    list->onMuteClicked(false);
    EXPECT_FLOAT_EQ(mainRow()->getTrack()->getVolume(), 1.0f);
    EXPECT_FALSE(frozen()->getClipDataByIndex(0)->originalSoundOff);
}

} // namespace
