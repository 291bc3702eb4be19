// Zoom, scroll and the timeline's length in the panel: scales quantised to whole-pixel ticks, the
// fitted scale, the wheel, pinch and slider as a user drives them, and the scroll at the edges.
#include "CTNClip.h"
#include "CTNCommandManager.h"
#include "CTNIconPushBtn.h"
#include "CTNRulerSlider.h"
#include "CTNTimeLineRuler.h"
#include "CTNTimelineNeedle.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TimelinePanelTesting.h"
#include "TimelineRulerReading.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QScrollBar>

#include <cmath>
#include <functional>

namespace {

class TimelinePanelZoomTest : public TimelinePanelTest {
protected:
    CTNRulerSlider* slider() const { return find<CTNRulerSlider>("rulerSlider"); }
    QScrollBar* bar() const { return find<QScrollBar>("scrollBar"); }
    // Half way along the slider: a scale far enough in for the rows to scroll.
    void zoomInHalfWay()
    {
        slider()->setValue((slider()->minimum() + slider()->maximum()) / 2);
        ASSERT_GT(bar()->maximum(), 1000);
    }
    // The scale after `steps` zoom steps (negative: out) from `before`: a fifth more each, within
    // the rounding of the ticks to whole pixels.
    static void expectZoomedBy(double before, int steps, const char* what)
    {
        EXPECT_NEAR(state()->getScale() / before, std::pow(1.2, steps), 0.03) << what;
    }
};

TEST_F(TimelinePanelZoomTest, ScalesTakeTheTickIntervalOfEightyToTwoHundredThirtyNinePixels)
{
    struct SCase {
        double requested;
        double scale;
        int framesPerTick;
        int pixelsPerTick;
        int sliderStep;
    };
    const SCase cases[] = {
        { 0.01234, 123 / 300.0 / CTNTimelineWidgetManager::kFrameMs, 300, 123, 1000 },
        { 1.8, 120 / 2.0 / CTNTimelineWidgetManager::kFrameMs, 2, 120, 150000 },
        { 1.0, 1.002, 5, 167, 60000 },
    };
    for (const SCase& test : cases) {
        panel->setZoomScale(test.requested);
        EXPECT_NEAR(state()->getScale(), test.scale, 1e-9) << test.requested;
        EXPECT_EQ(state()->getRulerStep(), test.framesPerTick) << test.requested;
        EXPECT_EQ(state()->getRulerTickSpacing(), test.pixelsPerTick) << test.requested;
        EXPECT_EQ(slider()->singleStep(), test.sliderStep) << test.requested;
        EXPECT_EQ(slider()->pageStep(), test.sliderStep) << test.requested;
    }
    // No interval draws 80 to 239 pixels at this scale: the last one stays.
    panel->setZoomScale(1e-7);
    EXPECT_DOUBLE_EQ(state()->getScale(), 1.002);
}

// A fitted length is drawn no wider than the rows: a ratio rounded up to a round figure drew a
// 38 s draft 7 % past their right edge.
TEST_F(TimelinePanelZoomTest, FittedScaleNeverDrawsTheLengthWiderThanTheRowsAndSurvivesAZeroLength)
{
    const struct {
        int width;
        std::int64_t length;
    } fits[] = { { 1000, 12600000 }, { 1000, 10000 }, { 1212, 21000 }, { 1816, 38020 }, { 692, 2100 } };
    for (const auto& fit : fits) {
        const double scale = CTNTimeLineWidget::fitScale(fit.width, fit.length);
        EXPECT_LE(scale * fit.length, fit.width) << fit.width << " for " << fit.length;
        EXPECT_GT(scale * fit.length, fit.width * 0.99) << fit.width << " for " << fit.length;
    }
    // A draft whose saved length is 0 or less gets the starting length, not a division by zero.
    for (std::int64_t length : { 0, -400 })
        EXPECT_DOUBLE_EQ(CTNTimeLineWidget::fitScale(1000, length), 1000.0 / CTNTimeLineWidget::kStartScrollLength)
            << length;
    for (std::int64_t saved : { 0, -1000000 }) {
        panel->setScrollLengthFromDuration(saved);
        EXPECT_EQ(panel->scrollLength(), CTNTimeLineWidget::kStartScrollLength) << saved;
        panel->resetZoom();
        EXPECT_TRUE(std::isfinite(state()->getScale()));
        EXPECT_GT(state()->getScale(), 0);
        panel->onResetTotalDuration(saved);
        EXPECT_EQ(panel->scrollLength(), CTNTimeLineWidget::kStartScrollLength) << saved;
    }
    panel->setScrollLengthFromDuration(6000000);
    EXPECT_EQ(panel->scrollLength(), 21000);
    EXPECT_EQ(panel->rulerDuration(), 6000000);
    panel->setDuration(1000);
    EXPECT_EQ(panel->scrollLength(), 3500);
}

TEST_F(TimelinePanelZoomTest, WheelTurnsOverTheRuler)
{
    showStartingTimeline();
    zoomInHalfWay();
    CTNTimeLineRuler* ruler = find<CTNTimeLineRuler>("ruler");
    const QPoint at(400, 14);
    struct SCase {
        const char* what;
        QPoint delta;
        Qt::KeyboardModifiers held;
        int scrolledBy;
        int zoomedBy;
    };
    const SCase cases[] = {
        { "sideways swipe", QPoint(-120, 10), Qt::NoModifier, 120, 0 },
        { "sideways swipe with Ctrl", QPoint(-120, 10), Qt::ControlModifier, 120, 0 },
        { "Ctrl up", QPoint(0, 120), Qt::ControlModifier, 0, 1 },
        { "Ctrl down", QPoint(0, -120), Qt::ControlModifier, 0, -1 },
        { "Ctrl zero", QPoint(0, 0), Qt::ControlModifier, 0, -1 },
        { "Ctrl+Shift", QPoint(0, 120), Qt::ControlModifier | Qt::ShiftModifier, 0, 0 },
        { "plain", QPoint(0, 120), Qt::NoModifier, 0, 0 },
        { "Shift", QPoint(0, 120), Qt::ShiftModifier, 120, 0 },
    };
    for (const SCase& test : cases) {
        bar()->setValue(500);
        zoomInHalfWay();
        const double scale = state()->getScale();
        const int scroll = bar()->value();
        turnWheel(ruler, at, test.delta, test.held);
        expectZoomedBy(scale, test.zoomedBy, test.what);
        if (test.zoomedBy == 0)
            EXPECT_EQ(bar()->value(), scroll + test.scrolledBy) << test.what;
    }
}

TEST_F(TimelinePanelZoomTest, PinchZoomsAroundThePointer)
{
    showStartingTimeline();
    const double scale = state()->getScale();
    for (double pinch : { 0.5, 0.5, -0.5 }) {
        const QPointF at(500, 150);
        QNativeGestureEvent gesture(
            Qt::ZoomNativeGesture, nullptr, at, at, panel->mapToGlobal(at.toPoint()), pinch, 0, 0);
        QApplication::sendEvent(panel.get(), &gesture);
    }
    expectZoomedBy(scale, 1, "two pinches out, one in");
}

TEST_F(TimelinePanelZoomTest, EmptyTimelineNeverZooms)
{
    createEmptyTimeline();
    panel->setTimeline(timeline.data());
    panel->resetZoom();
    ASSERT_FALSE(slider()->isEnabled());
    const int value = slider()->value();
    turnWheel(list->viewport(), QPoint(300, 50), QPoint(0, 120), Qt::ControlModifier);
    EXPECT_EQ(slider()->value(), value);
    EXPECT_FALSE(find<CTNIconPushBtn>("smallSlider")->isEnabled());
    EXPECT_FALSE(find<CTNIconPushBtn>("bigSlider")->isEnabled());
    saveScreenshot(panel.get(), "empty-timeline");
}

TEST_F(TimelinePanelZoomTest, SliderClicksAndTheZoomButtonsAtTheEnds)
{
    showStartingTimeline();
    CTNRulerSlider* zoom = slider();
    const int range = zoom->maximum() - zoom->minimum();
    // A click far from the handle jumps to the value under the pointer.
    const int x = zoom->width() * 3 / 4;
    clickAsUser(zoom, QPoint(x, zoom->height() / 2));
    EXPECT_EQ(zoom->value(), zoom->minimum() + int(double(x) / zoom->width() * range));
    saveScreenshot(panel.get(), "slider-clicked");
    // One near the handle is the slider's own: at most a page.
    const int before = zoom->value();
    clickAsUser(zoom, QPoint(x + 3, zoom->height() / 2));
    EXPECT_LE(std::abs(zoom->value() - before), zoom->pageStep());

    auto* zoomIn = find<CTNIconPushBtn>("smallSlider");
    auto* zoomOut = find<CTNIconPushBtn>("bigSlider");
    zoom->setValue(zoom->maximum());
    EXPECT_FALSE(zoomIn->isEnabled());
    EXPECT_TRUE(zoomOut->isEnabled());
    panel->on_smallSlider_clicked();
    EXPECT_EQ(zoom->value(), zoom->maximum());
    saveScreenshot(panel.get(), "zoomed-in-fully");
    zoom->setValue(zoom->minimum());
    EXPECT_FALSE(zoomOut->isEnabled());
    panel->on_bigSlider_clicked();
    EXPECT_EQ(zoom->value(), zoom->minimum());
    // Each click of zoom-in from the fully zoomed-out ruler widens it by a fifth; zoom-out takes
    // the clicks back.
    const double outermost = state()->getScale();
    for (int click = 1; click <= 3; ++click) {
        clickAsUser(zoomIn);
        expectZoomedBy(outermost, click, "zoom-in clicked");
    }
    EXPECT_TRUE(zoomOut->isEnabled());
    saveScreenshot(panel.get(), "zoomed-in-three-clicks");
    for (int click = 2; click >= 0; --click) {
        clickAsUser(zoomOut);
        expectZoomedBy(outermost, click, "zoom-out clicked");
    }
}

TEST_F(TimelinePanelZoomTest, FittingTheZoomShowsTheWholeTimeline)
{
    showStartingTimeline();
    zoomInHalfWay();
    bar()->setValue(300);
    panel->fitZoomToDuration();
    EXPECT_EQ(bar()->value(), 0);
    // The six seconds and 20 pixels fit the rows' width, at most one rounding step wider.
    const int visible = list->width() - 104;
    EXPECT_LE(state()->getScale() * 6000, visible);
    EXPECT_GT(state()->getScale() * 6000, visible / 4);
    saveScreenshot(panel.get(), "fitted");
}

// Whatever changes the zoom, the ruler shows the rows' scale: at once, and once a resize has
// rebuilt its ticks; the first clip is as wide as the ruler says its length is.
TEST_F(TimelinePanelZoomTest, TheRulerAndTheRowsShareOneScale)
{
    showStartingTimeline();
    const auto* ruler = find<CTNTimeLineRuler>("ruler");
    const auto expectOneScale = [&](const char* step) {
        const CTNClipData* clip = list->mainTrackWidget()->clipDatas().first().data();
        for (const char* when : { "now", "resized" }) {
            SCOPED_TRACE(std::string(step) + " " + when);
            if (std::string(when) == "resized") {
                panel->resize(panel->width() - 1, panel->height());
                QTest::qWait(5);
                panel->resize(panel->width() + 1, panel->height());
                QTest::qWait(5);
            }
            const double rows = state()->getScale();
            EXPECT_NEAR(rulerPixelsPerMs(*ruler), rows, rows * 1e-9);
            EXPECT_NEAR(CTNTrackWidget::clipRect(clip).width(), clip->shownLength() * rulerPixelsPerMs(*ruler), 1);
        }
        saveScreenshot(panel.get(), QLatin1String(step));
    };
    const struct {
        const char* step;
        std::function<void()> act;
    } steps[] = {
        { "fully-zoomed-out", [] {} },
        { "fitted", [&] { panel->fitZoomToDuration(); } },
        { "zoomed-in-by-button", [&] { clickAsUser(find<CTNIconPushBtn>("smallSlider")); } },
        // The fit's first step, then the fit to the panel a window's first show makes: the slider
        // is at its minimum already.
        { "quantised-then-fully-zoomed-out",
            [&] {
                panel->resetZoom();
                panel->setZoomScale(0.05);
                panel->resetZoom();
            } },
        { "longer-timeline", [&] { panel->onChangeTotalDuration(60000000); } },
        { "narrower-panel",
            [&] {
                panel->resize(900, panel->height());
                QTest::qWait(20);
                panel->resetZoom();
            } },
    };
    for (const auto& test : steps) {
        test.act();
        QTest::qWait(5);
        expectOneScale(test.step);
    }
}

// A draft's saved scroll comes back, and the editor state knows it was put back.
TEST_F(TimelinePanelZoomTest, ASavedScrollComesBackMarked)
{
    showStartingTimeline();
    zoomInHalfWay();
    EXPECT_FALSE(state()->m_scrollRestored);
    panel->restoreScrollValue(200);
    EXPECT_EQ(bar()->value(), 200);
    EXPECT_EQ(state()->m_scrollValue, 200);
    EXPECT_TRUE(state()->m_scrollRestored);
}

TEST_F(TimelinePanelZoomTest, DraggingAtTheEdgesScrollsUntilThePointerLeaves)
{
    showStartingTimeline();
    zoomInHalfWay();
    const int step = (bar()->maximum() - bar()->minimum()) / 1000;
    ASSERT_GT(step, 0);
    const int right = list->x() + list->width();
    panel->onClipMoving(panel->mapToGlobal(QPoint(right - 1, 150)));
    ASSERT_TRUE(panel->isAutoScrolling());
    const int start = bar()->value();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar()->value() - start >= 3 * step; }, 10000));
    const int scrolled = bar()->value() - start;
    EXPECT_EQ(scrolled % step, 0);
    // With nothing dragged the needle follows the right edge, up to the end of the six seconds.
    EXPECT_EQ(panel->needleTime() / 1000, std::min<std::int64_t>(state()->xToTime(right), 6000));
    saveScreenshot(panel.get(), "scrolled-at-right-edge");

    panel->onClipMoving(panel->mapToGlobal(QPoint(right / 2, 150)));
    EXPECT_FALSE(panel->isAutoScrolling());
    const int stopped = bar()->value();
    QTest::qWait(60);
    EXPECT_EQ(bar()->value(), stopped);

    panel->onClipMoving(panel->mapToGlobal(QPoint(1, 150)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar()->value() < stopped; }, 10000));
    panel->onClipMovingStop();
    EXPECT_FALSE(panel->isAutoScrolling());
}

TEST_F(TimelinePanelZoomTest, AClipDraggedToTheEdgeScrollsAndKeepsToThePointersTime)
{
    showStartingTimeline();
    zoomInHalfWay();
    state()->m_snapEnabled = false;
    CTNCommandManager* commands = CTNCommandManager::instance();
    ASSERT_FALSE(commands->canUndo());
    const QString before = modelState();
    CTNTrackWidget* overlay = list->trackWidgetAt(firstRowOfKind(CTNTrackWidget::kVideoRow));
    CTNClipData* clip = overlay->getClipDataByIndex(0);
    ASSERT_NE(clip, nullptr);
    QWidget* viewport = list->viewport();
    const auto dragTo = [viewport](const QPoint& point) {
        QMouseEvent move(
            QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    };
    // The time under the pointer less the dragged item's start: what the drag keeps.
    const int right = list->x() + list->width();
    const QPoint edge
        = viewport->mapFrom(panel.get(), QPoint(right - 1, 0)) + QPoint(0, overlay->mapTo(viewport, QPoint(0, 30)).y());
    const auto grabOffset = [&] { return state()->rowXToTime(overlay->mapFrom(viewport, edge).x()) - clip->inPoint; };

    const QPoint start = overlay->mapTo(viewport, CTNTrackWidget::clipRect(clip).center());
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 4; ++step)
        dragTo(start + (edge - start) * step / 4);
    ASSERT_TRUE(clip->moving);
    ASSERT_TRUE(panel->isAutoScrolling());
    const int scrollStart = bar()->value();
    const std::int64_t offset = grabOffset();
    const int scrollStep = (bar()->maximum() - bar()->minimum()) / 1000;
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar()->value() - scrollStart >= 3 * scrollStep; }, 10000));
    // Within a frame and a pixel's time of where the pointer took it.
    EXPECT_NEAR(grabOffset(), offset, CTNTimelineWidgetManager::kFrameMs + 1 / state()->getScale());
    saveScreenshot(panel.get(), "dragged-clip-at-right-edge");
    // Back from the edge the scroll stops and the item stays under the pointer.
    const QPoint inside = edge - QPoint(200, 0);
    dragTo(inside);
    EXPECT_FALSE(panel->isAutoScrolling());
    const int stopped = bar()->value();
    QTest::qWait(60);
    EXPECT_EQ(bar()->value(), stopped);

    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_FALSE(panel->isAutoScrolling());
    const std::int64_t dropped = clip->inPoint;
    EXPECT_EQ(timeline->getVideoTrackByIndex(2)->getClipByIndex(0)->getInPoint(), dropped * 1000);
    ASSERT_TRUE(commands->undo());
    EXPECT_FALSE(commands->canUndo());
    EXPECT_EQ(modelState(), before);
    saveScreenshot(panel.get(), "dragged-clip-undone");
}

} // namespace
