// Transitions as a user puts them between clips, through the program's entry function: a tile of
// the browser's transition page dragged onto a cut (the window system's drag, the pointer moved by
// xdotool) shows the marker at the join and adds the transition there as one edit that Ctrl+Z and
// Ctrl+Y take back and bring again, and dropped where no cut takes it is refused; a click on a
// cut's (+) opens the transition page with the needle on that cut, where the tile's add button
// puts the transition.
#include "CTNBrowserPanel.h"
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNIconItem.h"
#include "CTNIconToolBtn.h"
#include "CTNListWidget.h"
#include "CTNMainEditWindow.h"
#include "CTNPageAsset.h"
#include "CTNReminderWidget.h"
#include "CTNRubberBand.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "TNDisplayPointer.h"
#include "TNEditorSteps.h"
#include "TNProgramSession.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QDrag>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 30000;
constexpr int kClipCount = 3;
// Each clip lasts two seconds.
constexpr std::int64_t kClipMs = 2000;

CTNVideoTrack* mainTrack()
{
    const QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
    return timeline ? timeline->getVideoTrackByIndex(1) : nullptr;
}

// The built-in transition after the clip at the index, by name; empty for none.
QString transitionAfter(int clipIndex)
{
    CTNVideoTrack* track = mainTrack();
    const auto* transition
        = track ? qobject_cast<CTNVideoTransition*>(track->getTransitionBySourceClipIndex(clipIndex)) : nullptr;
    return transition ? transition->getNameOrPackageId() : QString();
}

// The clips of the main row as a user sees them: their number and each one's span.
QString mainRowSpans(CTNTrackWidget* row)
{
    QStringList spans;
    for (int index = 0; index < row->getClipCount(); ++index)
        spans << QStringLiteral("%1-%2")
                     .arg(row->getClipDataByIndex(index)->inPoint)
                     .arg(row->getClipDataByIndex(index)->outPoint);
    return spans.join(' ');
}

// The tile's add button, which shows while the pointer is over the tile.
CTNIconToolBtn* hoveredAddButton(CTNIconItem* tile)
{
    moveMouseAsUser(tile, tile->rect().center());
    CTNIconToolBtn* shown = nullptr;
    const bool appeared = QTest::qWaitFor(
        [&] {
            for (auto* button : tile->findChildren<CTNIconToolBtn*>())
                if (button->isVisible())
                    shown = button;
            return shown != nullptr;
        },
        5000);
    return appeared ? shown : nullptr;
}

// The built-in transition page's tiles, shown by the browser's Transition tab.
CTNListWidget* transitionTiles(CTNMainEditWindow* editor)
{
    clickAsUser(editor->browserPanel()->tabButton(QStringLiteral("Transition")));
    CTNBasePagePanel* page = editor->browserPanel()->currentPage();
    auto* grid = page ? static_cast<CTNListWidget*>(page->getCurrentListWidget()) : nullptr;
    return grid && QTest::qWaitFor([&] { return grid->isVisible() && grid->count() > 0; }, 5000) ? grid : nullptr;
}

// Where the row shows the cut after the clip at the index, in the row's coordinates.
QPoint cutOf(CTNTrackWidget* row, int clipIndex)
{
    return QPoint(CTNTimelineWidgetManager::getInstance()->timeToRowX(row->getClipDataByIndex(clipIndex)->outPoint),
        row->height() / 2);
}

// A new project whose main row holds three touching clips of two seconds, each added with the add
// button of its media tile.
QPointer<CTNMainEditWindow> editorWithThreeClips()
{
    QPointer<CTNMainEditWindow> editor = startNewProject();
    if (!editor)
        return nullptr;
    const QString folder = userClipsFolder();
    CTNPageAsset* media = editor->browserPanel()->assetPage();
    for (int index = 0; index < kClipCount; ++index) {
        STestVideoSpec video;
        video.width = 480 + 160 * index;
        video.height = 360;
        video.frameCount = 50;
        video.withAudio = true;
        const QString path = QDir(folder).filePath(QStringLiteral("clip%1.mp4").arg(index));
        EXPECT_TRUE(VxWriteTestVideo(path.toStdString(), video));
        media->addAssetItem(path, true);
    }
    // The import tile comes first.
    auto* grid = static_cast<CTNListWidget*>(media->getCurrentListWidget());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !media->hasPendingProbes() && grid->count() == kClipCount + 1; }, kWaitMs));
    CTNTrackWidget* row = editor->timelineWidget()->trackListWidget()->mainTrackWidget();
    for (int tile = 1; tile <= kClipCount; ++tile) {
        const int before = row->getClipCount();
        CTNIconToolBtn* add = hoveredAddButton(grid->iconItemAt(tile));
        EXPECT_TRUE(add) << "the media tile shows its add button under the pointer";
        if (!add)
            return nullptr;
        clickAsUser(add);
        EXPECT_TRUE(QTest::qWaitFor([&] { return row->getClipCount() == before + 1; }, 5000));
    }
    EXPECT_EQ(mainRowSpans(row), QStringLiteral("0-2000 2000-4000 4000-6000"));
    return editor;
}

void dragATransitionOntoACut(CTNMainEditWindow* editor)
{
    CTNTrackListWidget* list = editor->timelineWidget()->trackListWidget();
    CTNTrackWidget* row = list->mainTrackWidget();
    const QString spans = mainRowSpans(row);
    CTNListWidget* tiles = transitionTiles(editor);
    ASSERT_TRUE(tiles);
    CTNIconItem* fade = tiles->iconItemAt(0);
    ASSERT_TRUE(fade);
    ASSERT_EQ(fade->itemInfo().effectName, QStringLiteral("Fade"));

    // Held over the second clip's first half: the marker covers the join of the first two clips,
    // a second wide (the material's length, which both clips allow), centred on the cut.
    const auto* band = list->findChild<CTNRubberBand*>();
    ASSERT_TRUE(band);
    const QPoint cut = row->mapTo(list, cutOf(row, 0));
    const int second = CTNTimelineWidgetManager::getInstance()->timeToRowX(1000)
        - CTNTimelineWidgetManager::getInstance()->timeToRowX(0);
    bool shownAtTheJoin = false;
    QRect marker;
    // Never longer than this, whatever the display does.
    QTimer::singleShot(40000, [] { QDrag::cancel(); });
    ASSERT_TRUE(
        dragOnDisplay(fade->mapToGlobal(fade->rect().center()), list->mapToGlobal(cut + QPoint(second / 4, 0)), [&] {
            marker = band->geometry();
            shownAtTheJoin = band->isVisible();
            saveScreenshot(editor, QStringLiteral("1-held-over-the-cut"));
        }));
    EXPECT_TRUE(shownAtTheJoin) << "the marker shows while the transition is held over the cut";
    EXPECT_NEAR(marker.center().x(), cut.x(), 2);
    EXPECT_NEAR(marker.width(), second, 2);
    EXPECT_EQ(marker.top(), row->mapTo(list, QPoint(0, 0)).y());
    EXPECT_FALSE(band->isVisible()) << "the drop takes the marker away";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !transitionAfter(0).isEmpty(); }, 5000)) << "the drop adds the transition";
    EXPECT_EQ(transitionAfter(0), QStringLiteral("Fade"));
    EXPECT_TRUE(transitionAfter(1).isEmpty());
    EXPECT_TRUE(row->getTransitionAfterIndex(0)->hasTransition);
    EXPECT_EQ(mainRowSpans(row), spans) << "the clips stay where they were";
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("2-dropped"));

    // One edit: Ctrl+Z takes the transition and nothing else, Ctrl+Y brings it and has no more.
    typeKeyAsUser(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return transitionAfter(0).isEmpty(); }, 5000));
    EXPECT_FALSE(row->getTransitionAfterIndex(0)->hasTransition);
    EXPECT_EQ(mainRowSpans(row), spans);
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("3-undone"));
    typeKeyAsUser(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return transitionAfter(0) == QStringLiteral("Fade"); }, 5000));
    EXPECT_TRUE(row->getTransitionAfterIndex(0)->hasTransition);
    EXPECT_FALSE(CTNCommandManager::instance()->canRedo());
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("4-redone"));
}

// Held over a cut, then moved on over the last clip's second half, where no cut takes it: the
// marker goes and the drop there is refused with the reason, leaving every cut as it was.
void dragATransitionPastTheCuts(CTNMainEditWindow* editor)
{
    CTNTrackListWidget* list = editor->timelineWidget()->trackListWidget();
    CTNTrackWidget* row = list->mainTrackWidget();
    CTNListWidget* tiles = transitionTiles(editor);
    ASSERT_TRUE(tiles);
    CTNIconItem* fade = tiles->iconItemAt(0);
    ASSERT_TRUE(fade);
    const auto* band = list->findChild<CTNRubberBand*>();
    ASSERT_TRUE(band);
    const QPoint cut = row->mapTo(list, cutOf(row, 0));
    const QPoint beyond = row->mapTo(list, cutOf(row, kClipCount - 1) - QPoint(20, 0));
    bool shownOverTheCut = false;
    bool shownBeyond = true;
    QTimer::singleShot(40000, [] { QDrag::cancel(); });
    ASSERT_TRUE(dragOnDisplay(fade->mapToGlobal(fade->rect().center()), list->mapToGlobal(cut), [&] {
        shownOverTheCut = band->isVisible();
        const QPoint to = list->mapToGlobal(beyond);
        QProcess::execute(QStringLiteral("xdotool"), { "mousemove", QString::number(to.x()), QString::number(to.y()) });
        shownBeyond = !QTest::qWaitFor([&] { return !band->isVisible(); }, 2000);
        saveScreenshot(editor, QStringLiteral("0-held-beyond-the-cuts"));
    }));
    EXPECT_TRUE(shownOverTheCut);
    EXPECT_FALSE(shownBeyond) << "the marker goes where no cut takes the transition";
    auto* toast = list->findChild<CTNReminderWidget*>();
    ASSERT_TRUE(toast) << "the drop there is refused with its reason";
    EXPECT_TRUE(QTest::qWaitFor([&] { return toast->isVisible(); }, 2000));
    EXPECT_EQ(
        toast->findChild<QLabel*>()->text(), QStringLiteral("You can only add transitions for more than two videos!"));
    for (int clip = 0; clip < kClipCount - 1; ++clip)
        EXPECT_TRUE(transitionAfter(clip).isEmpty()) << clip;
    // The toast is a window of its own over the editor.
    saveScreenshot(screenWith({ editor, toast }), QStringLiteral("0-refused"));
}

void pickACutByItsPlus(CTNMainEditWindow* editor)
{
    CTNTrackListWidget* list = editor->timelineWidget()->trackListWidget();
    CTNTrackWidget* row = list->mainTrackWidget();
    // The needle stands by the first cut.
    ASSERT_LT(editor->timelineWidget()->needleTime(), kClipMs * 1000);

    clickAsUser(editor->browserPanel()->tabButton(QStringLiteral("Asset")));
    clickAsUser(list->viewport(), row->mapTo(list->viewport(), cutOf(row, 1)));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return editor->browserPanel()->tabButton(QStringLiteral("Transition"))->isChecked(); }, 5000))
        << "the (+) opens the transition page";
    EXPECT_EQ(editor->timelineWidget()->needleTime(), 2 * kClipMs * 1000) << "the needle goes onto the cut";
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("5-plus-clicked"));

    CTNListWidget* tiles = transitionTiles(editor);
    ASSERT_TRUE(tiles);
    CTNIconItem* turning = tiles->iconItemAt(1);
    ASSERT_TRUE(turning);
    CTNIconToolBtn* add = hoveredAddButton(turning);
    ASSERT_TRUE(add);
    clickAsUser(add);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !transitionAfter(1).isEmpty(); }, 5000))
        << "the transition goes onto the cut whose (+) was clicked";
    EXPECT_EQ(transitionAfter(1), turning->itemInfo().effectName);
    EXPECT_EQ(transitionAfter(0), QStringLiteral("Fade")) << "the first cut keeps its own";
    EXPECT_TRUE(row->getTransitionAfterIndex(1)->hasTransition);
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("6-added-at-the-cut"));
    typeKeyAsUser(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return transitionAfter(1).isEmpty(); }, 5000));
    EXPECT_EQ(transitionAfter(0), QStringLiteral("Fade"));
    EXPECT_EQ(row->getClipCount(), kClipCount);
}

void putTransitionsBetweenClips()
{
    QPointer<CTNMainEditWindow> editor = editorWithThreeClips();
    ASSERT_TRUE(editor);
    ASSERT_NO_FATAL_FAILURE(dragATransitionPastTheCuts(editor));
    ASSERT_NO_FATAL_FAILURE(dragATransitionOntoACut(editor));
    ASSERT_NO_FATAL_FAILURE(pickACutByItsPlus(editor));
}

TEST(TarneloTransitionRoadTest, ATransitionGoesOntoTheCutItIsDroppedOnOrWhosePlusIsClicked)
{
    EXPECT_EQ(runProgramSession(putTransitionsBetweenClips), 0);
}

} // namespace
