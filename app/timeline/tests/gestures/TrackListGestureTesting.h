#pragma once

// Test-only: the track list of the starting timeline shown at 0.1 px/ms, and the mouse as a user
// moves it over the rows.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNScreenshots.h"
#include "TimelineEditorTesting.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

class TrackListGestureTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        manager()->setScale(0.1);
        manager()->m_snapEnabled = false;
        manager()->m_needleTime = 90000;
        list->resize(900, 330);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
        QTest::qWait(20);
    }
    void TearDown() override
    {
        manager()->m_toolCursorMode = false;
        manager()->m_snapEnabled = true;
        manager()->m_needleTime = 0;
        TimelineEditorTest::TearDown();
    }
    static void SetUpTestSuite()
    {
        // Signals spell the type both ways; a spy needs each spelling registered.
        qRegisterMetaType<int64_t>("int64_t");
        qRegisterMetaType<std::int64_t>("std::int64_t");
    }
    static CTNTimelineWidgetManager* manager() { return CTNTimelineWidgetManager::getInstance(); }
    CTNTrackWidget* overlayRow() const { return list->trackWidgetAt(firstRowOfKind(CTNTrackWidget::kVideoRow)); }
    CTNTrackWidget* audioRow() const { return list->trackWidgetAt(firstRowOfKind(CTNTrackWidget::kAudioRow)); }
    CTNTrackWidget* mainWidget() const { return list->mainTrackWidget(); }
    // The viewport point over the row at the time, dx pixels further right.
    QPoint at(CTNTrackWidget* row, std::int64_t time, int dx = 0) const
    {
        return row->mapTo(list->viewport(), QPoint(manager()->timeToRowX(time) + dx, 30));
    }
    // Past the item's last pixel column.
    QPoint pastEnd(CTNTrackWidget* row, const CTNClipData* view, int dx) const
    {
        return row->mapTo(list->viewport(), QPoint(CTNTrackWidget::clipRect(view).right() + dx, 30));
    }
    void press(const QPoint& point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(list->viewport(), button, Qt::NoModifier, point);
    }
    // A move with the left button held, as the window system delivers it during a drag.
    void dragTo(const QPoint& point)
    {
        QMouseEvent move(QEvent::MouseMove, point, list->viewport()->mapToGlobal(point), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
    }
    void release(const QPoint& point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(list->viewport(), button, Qt::NoModifier, point);
    }
    void click(const QPoint& point)
    {
        press(point);
        release(point);
    }
    // Press, a few moves on the way, release.
    void drag(const QPoint& from, const QPoint& to)
    {
        press(from);
        for (int step = 1; step <= 4; ++step)
            dragTo(from + (to - from) * step / 4);
        release(to);
    }
    void screenshot(const QString& step)
    {
        QTest::qWait(10);
        EXPECT_FALSE(saveScreenshot(list.get(), step).isEmpty());
    }
    static int undoSteps()
    {
        int steps = 0;
        while (CTNCommandManager::instance()->undo())
            ++steps;
        for (int step = 0; step < steps; ++step)
            CTNCommandManager::instance()->redo();
        return steps;
    }
    CTNClipData& overlayClip() const { return *overlayRow()->getClipDataByIndex(0); }
    CTNClip* overlayModelClip() const { return timeline->getVideoTrackByIndex(2)->getClipByIndex(0); }
};
