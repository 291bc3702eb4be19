// Edits of a whole selection through the main edit window's keys, on a draft of a few hundred
// items: main-row clips with transitions between some, clips on two overlay rows and captions on
// two rows, some of them bound to main-row clips. Ctrl+A then Delete, Ctrl+X, Ctrl+C and Ctrl+V
// take or copy every item as one edit, which one Ctrl+Z takes back exactly and one Ctrl+Y makes
// again, and the window refreshes once for the whole edit.
#include "CTNClip.h"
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
#include "CTNTransition.h"
#include "CTNVideoTrack.h"
#include "TNCaptionBindingSelection.h"
#include "TNEditWindowTest.h"
#include "TNOfflineNotice.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxTestMedia.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr std::int64_t kClipUs = 500000;
constexpr int kMainClips = 150;
constexpr int kOverlayClips = 20;
constexpr int kCaptions = 15;
constexpr int kBoundCaptions = 5;

class CTNMainEditWindowSelectionEditsTest : public TNEditWindowTest {
protected:
    void SetUp() override
    {
        TNEditWindowTest::SetUp();
        // The run has told already that it works offline (with nothing shown for no window): no
        // toast, which would hold the window system's focus while it shows, takes the keys.
        tellOfflineOnce(nullptr);
        ASSERT_TRUE(showWindow());
        // It maximises itself a moment after it is made.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->isMaximized(); }));
        ASSERT_NO_FATAL_FAILURE(makeDraft());
        m_before = edit();
    }

    CTNTimeLineWidget* panel() const { return m_window->timelineWidget(); }
    CTNTrackListWidget* rows() const { return panel()->trackListWidget(); }
    CTNTimeline* timeline() const { return CTNEngineManager::instance()->getMainTimeline().data(); }
    static CTNTimelineWidgetManager* state() { return CTNTimelineWidgetManager::getInstance(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_window->windowHandle(), key, modifiers);
    }

    // 150 half-second clips end to end on the main row with a transition after every tenth, 20
    // clips on each of two overlay rows and 15 captions on each of two caption rows, five of them
    // bound to the main-row clips they lie over.
    void makeDraft()
    {
        STestVideoSpec media;
        media.frameCount = 25;
        const QString file = m_folder.filePath(QStringLiteral("clip.mp4"));
        ASSERT_TRUE(VxWriteTestVideo(file.toStdString(), media));
        CTNVideoTrack* main = timeline()->appendVideoTrack();
        ASSERT_NE(main, nullptr);
        for (int clip = 0; clip < kMainClips; ++clip)
            ASSERT_NE(main->appendClip(file, 0, kClipUs), nullptr);
        for (int join = 9; join < kMainClips - 1; join += 10)
            ASSERT_NE(main->setBuiltinTransition(join, QStringLiteral("Fade")), nullptr);
        for (int row = 0; row < 2; ++row) {
            CTNVideoTrack* overlay = timeline()->appendVideoTrack();
            ASSERT_NE(overlay, nullptr);
            for (int clip = 0; clip < kOverlayClips; ++clip)
                ASSERT_NE(overlay->addClip(file, clip * 3 * kClipUs + row * kClipUs, 0, kClipUs, QString(), QString(),
                              QString(), QStringLiteral("overlay %1.%2").arg(row).arg(clip)),
                    nullptr);
        }
        for (int row = 0; row < 2; ++row)
            for (int caption = 0; caption < kCaptions; ++caption) {
                CTNTimelineCaption* made
                    = timeline()->addModularCaption(QStringLiteral("caption %1.%2").arg(row).arg(caption),
                        caption * 4 * kClipUs + row * kClipUs / 2, kClipUs / 2);
                ASSERT_NE(made, nullptr);
                made->uiIndex = 1 + row;
            }
        panel()->setScrollLengthFromDuration(timeline()->getMaxOutPointExceptBackgroundTrack());
        m_window->loadTimelineIntoViews(timeline());
        panel()->resetZoom();
        // The binding names each caption by its layer, which the rows gave it.
        QList<CTNTimelineCaption*> captions;
        timeline()->getAllCaptions(captions);
        for (int bound = 0; bound < kBoundCaptions; ++bound) {
            CTNTimelineCaption* caption = captions[bound * 3];
            CTNClip* clip = main->getClipByIndex(int(caption->getInPoint() / kClipUs));
            caption->setClipTag(locationOfClip(*clip));
            clip->setAutoCaptionList({ { caption->getZValue(), caption->getInPoint() } });
        }
        ASSERT_EQ(itemsShown(), kMainClips + 2 * kOverlayClips + 2 * kCaptions);
        CTNCommandManager::instance()->clear();
    }

    int itemsShown() const
    {
        int items = 0;
        for (int row = 0; row < rows()->rowCount(); ++row)
            if (const CTNTrackWidget* widget = rows()->trackWidgetAt(row))
                items += widget->getClipCount();
        return items;
    }

    // The edit as the model holds it: each track's clips and transitions, the captions with their
    // layers and tags, the clips' lists of bound captions; and the rows' views.
    std::string edit() const
    {
        QStringList lines;
        const CTNTimeline* shown = timeline();
        for (int index = 1; index < shown->getVideoTrackCount(); ++index) {
            const CTNVideoTrack* track = shown->getVideoTrackByIndex(index);
            for (int clip = 0; clip < track->getClipCount(); ++clip) {
                const CTNClip* made = track->getClipByIndex(clip);
                lines << QStringLiteral("track %1 clip %2 to %3 trims %4 %5 captions %6")
                             .arg(index)
                             .arg(made->getInPoint())
                             .arg(made->getOutPoint())
                             .arg(made->getTrimIn())
                             .arg(made->getTrimOut())
                             .arg(made->getAutoCaptionListText());
                if (const CTNTransition* transition = track->getTransitionBySourceClipIndex(clip))
                    lines << QStringLiteral("track %1 transition %2 after clip %3")
                                 .arg(index)
                                 .arg(transition->getNameOrPackageId())
                                 .arg(clip);
            }
        }
        QList<CTNTimelineCaption*> captions;
        shown->getAllCaptions(captions);
        QStringList captionLines;
        for (const CTNTimelineCaption* caption : qAsConst(captions))
            captionLines << QStringLiteral("caption %1 at %2 for %3 layer %4 tag %5")
                                .arg(caption->getText())
                                .arg(caption->getInPoint())
                                .arg(caption->getDuration())
                                .arg(caption->getZValue())
                                .arg(caption->getClipTag());
        captionLines.sort();
        lines << captionLines;
        for (int row = 0; row < rows()->rowCount(); ++row)
            if (const CTNTrackWidget* widget = rows()->trackWidgetAt(row))
                for (const QSharedPointer<CTNClipData>& view : widget->clipDatas())
                    lines << QStringLiteral("row %1 kind %2 view %3 to %4")
                                 .arg(row)
                                 .arg(widget->getTrackType())
                                 .arg(view->inPoint)
                                 .arg(view->outPoint);
        return lines.join(QLatin1Char('\n')).toStdString();
    }

    // The window system's focus, with which keys go to the window's focused widget.
    void activateWindow()
    {
        m_window->activateWindow();
        QApplication::setActiveWindow(m_window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }
    // At a tenth of a pixel a millisecond a click finds a clip rather than the cut beside it.
    void zoomToEditing()
    {
        panel()->resetZoom();
        auto* slider = panel()->findChild<QSlider*>(QStringLiteral("rulerSlider"));
        ASSERT_NE(slider, nullptr);
        const double least = slider->minimum();
        const double range = slider->maximum() - least;
        slider->setValue(int(least + range * std::pow((0.1 * 1000000 - least) / range, 0.25)));
    }
    // A click on the first clip of the main row the user sees (its frozen copy while the rows above
    // push it out of view), which gives the timeline panel the keyboard, then Ctrl+A.
    void selectEverything()
    {
        ASSERT_NO_FATAL_FAILURE(activateWindow());
        zoomToEditing();
        CTNTrackWidget* main = rows()->mainTrackWidget();
        auto* frozen = rows()->findChild<CTNTrackWidget*>(QStringLiteral("main_track_frozen"));
        CTNTrackWidget* shown = frozen && frozen->isPinnedShown() ? frozen : main;
        const CTNClipData* first = shown->getClipDataByIndex(0);
        const QPoint inRow(state()->timeToRowX(first->inPoint + first->length() / 2), shown->height() / 2);
        clickAsUser(rows()->viewport(), rows()->viewport()->mapFrom(rows(), shown->mapTo(rows(), inRow)));
        ASSERT_EQ(QApplication::focusWidget(), panel());
        press(Qt::Key_A, Qt::ControlModifier);
        for (int row = 0; row < rows()->rowCount(); ++row)
            if (const CTNTrackWidget* widget = rows()->trackWidgetAt(row))
                for (const QSharedPointer<CTNClipData>& view : widget->clipDatas())
                    ASSERT_TRUE(state()->isClipSelected(view.data())) << "row " << row;
    }

    // One step back, and nothing more to take back.
    void undoOnce()
    {
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(CTNCommandManager::instance()->canUndo()) << "more than one step";
    }

    std::string m_before;
};

// Delete takes every item, Ctrl+Z gives back exactly the edit of before (captions bound to their
// clips, transitions between the clips), Ctrl+Y takes it all again; the window hears of the delete
// once and hands the player the timeline as often as for a delete of one clip.
TEST_F(CTNMainEditWindowSelectionEditsTest, DeleteUndoAndRedoOfEveryItemAreOneStepAndOneRefresh)
{
    ASSERT_NO_FATAL_FAILURE(activateWindow());
    zoomToEditing();
    QSignalSpy timelinesForOne(panel(), &CTNTimeLineWidget::setCurrentTimeline);
    CTNTrackWidget* overlay = rows()->trackWidgetAt(rows()->getFirstVideoRow());
    clickAsUser(rows()->viewport(),
        rows()->visualItemRect(rows()->item(rows()->getFirstVideoRow())).topLeft()
            + QPoint(state()->timeToRowX(overlay->getClipDataByIndex(0)->inPoint + 10), 10));
    timelinesForOne.clear();
    press(Qt::Key_Delete);
    ASSERT_EQ(itemsShown(), kMainClips + 2 * kOverlayClips + 2 * kCaptions - 1);
    const int refreshesOfOne = timelinesForOne.count();
    undoOnce();
    ASSERT_EQ(edit(), m_before);

    selectEverything();
    saveScreenshot(m_window, QStringLiteral("selection-all-selected"));
    QSignalSpy deletes(state(), &CTNTimelineWidgetManager::signalDeleteClip);
    QSignalSpy timelines(panel(), &CTNTimeLineWidget::setCurrentTimeline);
    press(Qt::Key_Delete);
    EXPECT_EQ(itemsShown(), 0);
    EXPECT_TRUE(
        timeline()->getVideoTrackByIndex(1) == nullptr || timeline()->getVideoTrackByIndex(1)->getClipCount() == 0);
    QList<CTNTimelineCaption*> captions;
    timeline()->getAllCaptions(captions);
    EXPECT_TRUE(captions.isEmpty());
    EXPECT_EQ(deletes.count(), 1);
    EXPECT_EQ(timelines.count(), refreshesOfOne);
    saveScreenshot(m_window, QStringLiteral("selection-deleted"));
    const std::string deleted = edit();

    QSignalSpy added(rows(), &CTNTrackListWidget::addClipFinished);
    undoOnce();
    EXPECT_EQ(edit(), m_before);
    EXPECT_EQ(added.count(), 1);
    saveScreenshot(m_window, QStringLiteral("selection-undone"));
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(edit(), deleted);
    EXPECT_FALSE(CTNCommandManager::instance()->canRedo());
    undoOnce();
    EXPECT_EQ(edit(), m_before);
}

// Ctrl+C copies every item, Ctrl+V pastes them all as one step: the main row's clips after its
// last one with their transitions again between them, and the overlay clips and captions over
// them as they lay over the originals, on their own rows; one Ctrl+Z takes the paste back.
TEST_F(CTNMainEditWindowSelectionEditsTest, CopyAndPasteOfEveryItemIsOneStepThatKeepsTheirPlaces)
{
    const std::int64_t end = timeline()->getMaxOutPointExceptBackgroundTrack();
    const CTNVideoTrack* main = timeline()->getVideoTrackByIndex(1);
    const std::int64_t mainEnd = main->getClipByIndex(kMainClips - 1)->getOutPoint();
    selectEverything();
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(edit(), m_before) << "a copy changes nothing";
    QSignalSpy added(rows(), &CTNTrackListWidget::addClipFinished);
    press(Qt::Key_V, Qt::ControlModifier);
    saveScreenshot(m_window, QStringLiteral("selection-pasted"));
    EXPECT_EQ(added.count(), 1);
    ASSERT_EQ(itemsShown(), 2 * (kMainClips + 2 * kOverlayClips + 2 * kCaptions));
    EXPECT_EQ(timeline()->getMaxOutPointExceptBackgroundTrack(), mainEnd + end);
    ASSERT_EQ(main->getClipCount(), 2 * kMainClips);
    for (int clip = 0; clip < kMainClips; ++clip) {
        EXPECT_EQ(main->getClipByIndex(kMainClips + clip)->getInPoint(), mainEnd + clip * kClipUs) << clip;
        EXPECT_EQ(main->getTransitionBySourceClipIndex(kMainClips + clip) != nullptr,
            clip + 1 < kMainClips && main->getTransitionBySourceClipIndex(clip) != nullptr)
            << clip;
    }
    // Every overlay clip and caption has its copy, as far after it as the main row's copy starts,
    // on the row the original lies on; the copies are bound to nothing.
    for (int index = 2; index < timeline()->getVideoTrackCount(); ++index) {
        const CTNVideoTrack* overlay = timeline()->getVideoTrackByIndex(index);
        ASSERT_EQ(overlay->getClipCount(), 2 * kOverlayClips) << index;
        for (int clip = 0; clip < kOverlayClips; ++clip)
            EXPECT_EQ(overlay->getClipByIndex(kOverlayClips + clip)->getInPoint(),
                overlay->getClipByIndex(clip)->getInPoint() + mainEnd);
    }
    QList<CTNTimelineCaption*> captions;
    timeline()->getAllCaptions(captions);
    ASSERT_EQ(captions.size(), 4 * kCaptions);
    for (const CTNTimelineCaption* copy : qAsConst(captions)) {
        if (copy->getInPoint() < mainEnd)
            continue;
        EXPECT_TRUE(copy->getClipTag().isEmpty()) << copy->getText().toStdString();
        EXPECT_TRUE(std::any_of(captions.cbegin(), captions.cend(),
            [&](const CTNTimelineCaption* original) {
                return original->getText() == copy->getText() && original->getInPoint() + mainEnd == copy->getInPoint()
                    && original->getZValue() == copy->getZValue();
            }))
            << copy->getText().toStdString() << " at " << copy->getInPoint() << " layer " << copy->getZValue();
    }
    const std::string pasted = edit();
    undoOnce();
    EXPECT_EQ(edit(), m_before);
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(edit(), pasted);
}

// Ctrl+X takes every item as one step, and Ctrl+V puts each back where it lay: the main row's
// clips from the start with their transitions, the rest at their times.
TEST_F(CTNMainEditWindowSelectionEditsTest, CutAndPasteOfEveryItemPutsThemBackInPlace)
{
    selectEverything();
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(itemsShown(), 0);
    ASSERT_TRUE(CTNCommandManager::instance()->canUndo());
    press(Qt::Key_V, Qt::ControlModifier);
    saveScreenshot(m_window, QStringLiteral("selection-cut-pasted"));
    ASSERT_EQ(itemsShown(), kMainClips + 2 * kOverlayClips + 2 * kCaptions);
    // The clips and captions are where they were; only the bindings, which a copy does not keep,
    // are gone.
    QString unbound = QString::fromStdString(m_before);
    unbound.replace(QRegularExpression(QStringLiteral("captions [^\n]+")), QStringLiteral("captions "));
    unbound.replace(QRegularExpression(QStringLiteral("tag [^\n]+")), QStringLiteral("tag "));
    EXPECT_EQ(edit(), unbound.toStdString());
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(itemsShown(), 0);
    undoOnce();
    EXPECT_EQ(edit(), m_before);
}

} // namespace
