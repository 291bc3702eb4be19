// Edits of a whole selection in the main edit window, as the user makes them: a click on the first
// clip of the main row, then the keys, over drafts of 10, 73 and 290 items (main-row clips, clips on
// three overlay rows and captions on two rows, in the proportions 200 : 60 : 30). Each row times
// the keys until the window has handled every event they caused, repaints included:
// - SelectionDelete/Tn: Ctrl+A and Delete, every item in one edit.
// - SelectionUndo/Tn: Ctrl+Z after that delete, every item back.
// - SelectionRedo/Tn: Ctrl+Y after that undo.
// - SelectionCopyPaste/Tn: Ctrl+A, Ctrl+C and Ctrl+V at the needle, every item pasted once.
// No peer: each is to take under 300 ms at 290 items on two cores, and to grow no faster than the
// items.
#include "CBenchFolder.h"
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNMainEditWindow.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "VxBenchApplication.h"
#include "VxTestMedia.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr std::int64_t kSecond = 1000000;
constexpr int kOverlayRows = 3;
constexpr int kCaptionRows = 2;

struct SDraftShape {
    int mainClips;
    int overlayClips;
    int captions;
};

SDraftShape shapeOf(int items)
{
    switch (items) {
    case 10:
        return { 7, 2, 1 };
    case 73:
        return { 50, 15, 8 };
    default:
        return { 200, 60, 30 };
    }
}

int itemsOf(const SDraftShape& shape)
{
    return shape.mainClips + shape.overlayClips + shape.captions;
}

// The window over one draft of a row's size, made for the row and gone with it, so that no
// engine is left running when the process ends.
class CSelectionFixture {
public:
    explicit CSelectionFixture(int items)
        : m_folder("selection-edits")
    {
        benchApplication();
        STestVideoSpec media;
        media.frameCount = 25;
        const std::string file = m_folder.path() + "/clip.mp4";
        if (!VxWriteTestVideo(file, media))
            return;
        m_window = new CTNMainEditWindow;
        m_window->resize(1400, 860);
        m_window->show();
        m_window->activateWindow();
        QApplication::setActiveWindow(m_window);
        benchPumpUntil([] { return false; }, 500);
        CTNTimeline* timeline = CTNEngineManager::instance()->getMainTimeline().data();
        if (!timeline || !fill(*timeline, QString::fromStdString(file), shapeOf(items)))
            return;
        m_window->timelineWidget()->setScrollLengthFromDuration(timeline->getMaxOutPointExceptBackgroundTrack());
        m_window->loadTimelineIntoViews(timeline);
        zoomToEditing(*m_window->timelineWidget());
        benchPumpUntil([] { return false; }, 500);
        m_ready = itemsShown() == itemsOf(shapeOf(items));
    }

    ~CSelectionFixture()
    {
        if (!m_window)
            return;
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        delete m_window;
        QCoreApplication::processEvents();
    }

    bool ready() const { return m_ready; }
    int itemsShown() const
    {
        CTNTrackListWidget* rows = m_window->timelineWidget()->trackListWidget();
        int count = 0;
        for (int row = 0; row < rows->count(); ++row)
            if (CTNTrackWidget* widget = rows->trackWidgetAt(row))
                count += widget->getClipCount();
        return count;
    }

    // A click on the middle of the first clip of the main row the user sees (its frozen copy while
    // the rows above push it out of view) at the editing zoom, which makes the clip current and
    // gives the timeline panel the keyboard.
    void clickFirstClip()
    {
        // An empty timeline zooms out, where the click would find the cut beside the clip.
        zoomToEditing(*m_window->timelineWidget());
        settle();
        CTNTrackListWidget* rows = m_window->timelineWidget()->trackListWidget();
        auto* frozen = rows->findChild<CTNTrackWidget*>(QStringLiteral("main_track_frozen"));
        CTNTrackWidget* shown = frozen && frozen->isPinnedShown() ? frozen : rows->mainTrackWidget();
        const CTNClipData* first = shown->getClipDataByIndex(0);
        if (!first)
            return;
        const QPoint inRow(CTNTimelineWidgetManager::getInstance()->timeToRowX(first->inPoint + first->length() / 2),
            shown->height() / 2);
        QWidget* viewport = rows->viewport();
        const QPoint at = viewport->mapFrom(rows, shown->mapTo(rows, inRow));
        for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
        settle();
    }
    // A key as the program's application object hands it to the window, then every event it caused.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease }) {
            QKeyEvent event(type, key, modifiers);
            m_window->on_globalMousePressed(&event);
        }
        settle();
    }

private:
    // The main row's clips end to end, one second each; the overlay clips half a second each with a
    // half-second gap, spread over the overlay rows; the captions likewise over their rows.
    static bool fill(CTNTimeline& timeline, const QString& file, const SDraftShape& shape)
    {
        CTNVideoTrack* main = timeline.appendVideoTrack();
        if (!main)
            return false;
        for (int clip = 0; clip < shape.mainClips; ++clip)
            if (!main->appendClip(file, 0, kSecond))
                return false;
        for (int row = 0; row < kOverlayRows; ++row) {
            CTNVideoTrack* overlay = timeline.appendVideoTrack();
            if (!overlay)
                return false;
            for (int clip = row; clip < shape.overlayClips; clip += kOverlayRows)
                if (!overlay->addClip(file, clip / kOverlayRows * kSecond + row * kSecond / 4, 0, kSecond / 2,
                        QString(), QString(), QString(), QStringLiteral("overlay")))
                    return false;
        }
        for (int caption = 0; caption < shape.captions; ++caption) {
            CTNTimelineCaption* made = timeline.addModularCaption(
                QStringLiteral("caption %1").arg(caption), caption / kCaptionRows * kSecond, kSecond / 2);
            if (!made)
                return false;
            made->uiIndex = 1 + caption % kCaptionRows;
        }
        return true;
    }

    // A tenth of a pixel per millisecond, where a click finds a clip rather than the cut beside it.
    static void zoomToEditing(CTNTimeLineWidget& panel)
    {
        panel.resetZoom();
        auto* slider = panel.findChild<QSlider*>(QStringLiteral("rulerSlider"));
        if (!slider)
            return;
        const double least = slider->minimum();
        const double range = slider->maximum() - least;
        slider->setValue(int(least + range * std::pow((0.1 * 1000000 - least) / range, 0.25)));
    }

    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    CBenchFolder m_folder;
    CTNMainEditWindow* m_window = nullptr;
    bool m_ready = false;
};

// Every item selected after a click on the first clip.
void selectAll(CSelectionFixture& fixture)
{
    fixture.clickFirstClip();
    fixture.press(Qt::Key_A, Qt::ControlModifier);
}

bool startRow(benchmark::State& state, CSelectionFixture& fixture)
{
    if (fixture.ready())
        return true;
    state.SkipWithError("the draft could not be made");
    return false;
}

void reportItems(benchmark::State& state, CSelectionFixture& fixture)
{
    state.counters["items"] = double(itemsOf(shapeOf(int(state.range(0)))));
    state.counters["items_after"] = double(fixture.itemsShown());
}

void SelectionDeleteTn(benchmark::State& state)
{
    CSelectionFixture fixture(int(state.range(0)));
    if (!startRow(state, fixture))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.clickFirstClip();
        state.ResumeTiming();
        fixture.press(Qt::Key_A, Qt::ControlModifier);
        fixture.press(Qt::Key_Delete);
        state.PauseTiming();
        const bool allGone = fixture.itemsShown() == 0;
        fixture.press(Qt::Key_Z, Qt::ControlModifier);
        if (!allGone) {
            state.SkipWithError("not every item was deleted");
            break;
        }
        state.ResumeTiming();
    }
    reportItems(state, fixture);
}

void SelectionUndoTn(benchmark::State& state)
{
    CSelectionFixture fixture(int(state.range(0)));
    if (!startRow(state, fixture))
        return;
    const int items = fixture.itemsShown();
    for (auto _ : state) {
        state.PauseTiming();
        selectAll(fixture);
        fixture.press(Qt::Key_Delete);
        state.ResumeTiming();
        fixture.press(Qt::Key_Z, Qt::ControlModifier);
        state.PauseTiming();
        if (fixture.itemsShown() != items) {
            state.SkipWithError("not every item came back");
            break;
        }
        state.ResumeTiming();
    }
    reportItems(state, fixture);
}

void SelectionRedoTn(benchmark::State& state)
{
    CSelectionFixture fixture(int(state.range(0)));
    if (!startRow(state, fixture))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        selectAll(fixture);
        fixture.press(Qt::Key_Delete);
        fixture.press(Qt::Key_Z, Qt::ControlModifier);
        state.ResumeTiming();
        fixture.press(Qt::Key_Y, Qt::ControlModifier);
        state.PauseTiming();
        const bool allGone = fixture.itemsShown() == 0;
        fixture.press(Qt::Key_Z, Qt::ControlModifier);
        if (!allGone) {
            state.SkipWithError("the redo left items");
            break;
        }
        state.ResumeTiming();
    }
    reportItems(state, fixture);
}

void SelectionCopyPasteTn(benchmark::State& state)
{
    CSelectionFixture fixture(int(state.range(0)));
    if (!startRow(state, fixture))
        return;
    const int items = fixture.itemsShown();
    int pasted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.clickFirstClip();
        state.ResumeTiming();
        fixture.press(Qt::Key_A, Qt::ControlModifier);
        fixture.press(Qt::Key_C, Qt::ControlModifier);
        fixture.press(Qt::Key_V, Qt::ControlModifier);
        state.PauseTiming();
        pasted = fixture.itemsShown() - items;
        fixture.press(Qt::Key_Z, Qt::ControlModifier);
        if (fixture.itemsShown() != items) {
            state.SkipWithError("one undo did not take the paste back");
            break;
        }
        state.ResumeTiming();
    }
    reportItems(state, fixture);
    state.counters["pasted"] = double(pasted);
}

[[maybe_unused]] const bool kRegistered = [] {
    const std::pair<const char*, void (*)(benchmark::State&)> rows[] = {
        { "SelectionDelete/Tn", SelectionDeleteTn },
        { "SelectionUndo/Tn", SelectionUndoTn },
        { "SelectionRedo/Tn", SelectionRedoTn },
        { "SelectionCopyPaste/Tn", SelectionCopyPasteTn },
    };
    for (int items : { 10, 73, 290 })
        for (const auto& [name, run] : rows)
            // A fixed count: each run makes its window and draft anew.
            benchmark::RegisterBenchmark(name, run)
                ->Arg(items)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(5);
    return true;
}();

} // namespace
