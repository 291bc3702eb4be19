// Finding rows in a loaded list: the rows a new row belongs at for each kind of row and view, the
// row under a point (also between two rows and over the pinned copy), the insertion line while a
// view is dragged, and the current row's highlight; what the rows hold (layers, media files, the
// main track's mute, the current view), and the gesture state an undone add drops.
#include "CTNAudioTrack.h"
#include "CTNClipData.h"
#include "CTNCmdAddClip.h"
#include "CTNRubberWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNScreenshots.h"
#include "TimelineEditorTesting.h"

#include <QScrollBar>
#include <QTest>

namespace {

// Rows of the loaded list.
constexpr int kCaptionRow = 1;
constexpr int kEffectRow = 2;
constexpr int kOverlayRow = 3;
constexpr int kMainRow = 4;
constexpr int kAudioRow = 5;
// Also the row at which something new goes in below the last audio row, as the audio case over the
// bottom spacer expects.
constexpr int kBottomSpacer = 6;

class TrackListQueriesTest : public TimelineEditorTest {
protected:
    // The rows follow from what is added here, and the constants above depend on it: a further
    // track or effect would shift them.
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        createEmptyTimeline();
        ASSERT_NE(timeline->getVideoTrackByIndex(1)->appendClip(wideVideoPath(), 0, 2000000), nullptr);
        ASSERT_NE(timeline->appendVideoTrack()->addClip(
                      portraitVideoPath(), 0, 0, 1000000, QString(), QString(), QString(), QStringLiteral("tall")),
            nullptr);
        ASSERT_NE(timeline->appendAudioTrack()->addClip(
                      soundPath(), 0, 0, 2000000, QString(), QString(), QString(), QStringLiteral("sound")),
            nullptr);
        ASSERT_NE(timeline->addBuiltinTimelineVideoFx(0, 1000000, QStringLiteral("Box Blur")), nullptr);
        CTNTimelineWidgetManager::getInstance()->setScale(0.15);
        list->resize(700, 500);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        list->loadTimeline(timeline.data());
        // Put in after the load at row 1, which pushes the effect from 1 to 2, the overlay from 2
        // to 3, the main row from 3 to 4 and the audio row from 4 to 5. Only from here on do the
        // constants fit.
        ASSERT_NE(list->insertTrackForClip(kCaptionRow, newView(5, QString(), QStringLiteral("Hi"), 800), -1), nullptr);
        // Lets the event loop run so that the new row is laid out before tests read row
        // rectangles.
        QTest::qWait(20);
    }
    CTNTrackWidget* row(int index) const { return list->trackWidgetAt(index); }
    // Reads the widget set on the item itself. The cast is unchecked, so the index has to be that
    // of a row that carries a track widget.
    CTNTrackWidget* spacer(int index) const
    {
        return static_cast<CTNTrackWidget*>(list->itemWidget(list->item(index)));
    }
    // Item rectangles are in viewport coordinates and move with scrolling, while the lookups by
    // point are given points of the list; hence the mapping, done afresh at each call.
    QPoint centreOf(int index) const
    {
        return list->viewport()->mapTo(list.get(), list->visualItemRect(list->item(index)).center());
    }
};

TEST_F(TrackListQueriesTest, ANewRowGoesWhereItsKindBelongsBesideTheRowUnderTheCursor)
{
    // The table below is written in terms of these rows. If the list were built differently, every
    // case would fail for the wrong reason, so the test stops here first.
    ASSERT_EQ(list->getMainTrackRow(), kMainRow);
    ASSERT_EQ(list->getFirstVideoRow(), kOverlayRow);
    ASSERT_EQ(list->getFirstAudioRow(), kAudioRow);
    struct SCase {
        int row; // -7 and -8: the spacers
        int clipKind;
        int target; // -1: none
    };
    // A video (kind 0) over the audio row belongs at 4, which puts it just above the main row. An
    // audio view (kind 1) over the main row belongs at 5, just below it. Over a row that already
    // takes its kind a view gets -1, as the video does over the main row, because no new row is
    // wanted.
    const SCase cases[] = {
        { -7, 5, 1 },
        { -7, 0, kOverlayRow },
        { -7, 1, kAudioRow },
        { -7, 3, -1 },
        { -8, 9, kOverlayRow },
        { -8, 0, kMainRow },
        { -8, 1, kBottomSpacer },
        { kEffectRow, 10, -1 },
        { kEffectRow, 11, -1 },
        { kEffectRow, 12, kEffectRow },
        { kEffectRow, 4, kEffectRow },
        { kEffectRow, 0, kOverlayRow },
        { kCaptionRow, 12, kCaptionRow },
        { kCaptionRow, 1, kAudioRow },
        { kMainRow, 9, kOverlayRow },
        { kMainRow, 1, kAudioRow },
        { kMainRow, 0, -1 },
        { kAudioRow, 0, kMainRow },
        { kAudioRow, 6, kOverlayRow },
        { kAudioRow, 1, -1 },
        { kAudioRow, 2, -1 },
    };
    for (const SCase& test : cases) {
        // Negative rows pick a spacer widget: -7 becomes row 0 and -8 becomes row 6.
        CTNTrackWidget* under = test.row < 0 ? spacer(test.row == -7 ? 0 : kBottomSpacer) : row(test.row);
        // Only the kind is set, so the answers rest on the kind and the row under the cursor, not
        // on times or paths.
        CTNClipData view;
        view.kind = test.clipKind;
        int target = -1;
        // Starts at 1 so that the 0 expected below shows that the call wrote it. The target starts
        // at -1, which is also the answer for "none", so those cases accept a call that leaves it
        // alone.
        int side = 1;
        list->getTargetRowForClip(under, &view, &target, &side);
        EXPECT_EQ(target, test.target) << "row " << test.row << " kind " << test.clipKind;
        EXPECT_EQ(side, 0) << test.row;
    }
}

TEST_F(TrackListQueriesTest, TheRowUnderAPointFindsNeighboursInTheGapsAndThePinnedCopyOverTheRest)
{
    for (int index : { kCaptionRow, kEffectRow, kOverlayRow, kMainRow, kAudioRow })
        EXPECT_EQ(list->getTrackWidgetAt(centreOf(index)), row(index)) << index;
    // The two pixels between the overlay and the main row.
    const QRect overlay = list->visualItemRect(list->item(kOverlayRow));
    // QRect::bottom() is still the last pixel inside the row, so adding 2 lands on the second
    // pixel below it. The check asks only for some row, and leaves open which neighbour answers.
    const QPoint gap = list->viewport()->mapTo(list.get(), QPoint(overlay.center().x(), overlay.bottom() + 2));
    EXPECT_NE(list->getTrackWidgetAt(gap), nullptr);
    EXPECT_EQ(list->getTrackWidgetAt(centreOf(0)), spacer(0));
    EXPECT_EQ(list->getTrackWidgetAt(centreOf(kBottomSpacer)), spacer(kBottomSpacer));

    // Once the main row left by the top, the pinned copy answers over it.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    // At a height of 120 the rows no longer fit, which gives the scroll bar room for the single
    // steps below. Each step changes the value and lets events run, and the loop ends as soon as
    // the copy is shown, after ten turns at most.
    list->resize(700, 120);
    QTest::qWait(20);
    for (int turn = 0; turn < 10 && !list->frozenTrackWidget()->isPinnedShown(); ++turn) {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + 1);
        QTest::qWait(5);
    }
    ASSERT_TRUE(list->frozenTrackWidget()->isPinnedShown());
    // The copy's geometry is passed as it is, without the mapping from the viewport that centreOf
    // does.
    EXPECT_EQ(list->getTrackWidgetAt(list->frozenTrackWidget()->geometry().center()), list->frozenTrackWidget());
}

TEST_F(TrackListQueriesTest, TheInsertionLineFollowsTheDraggedViewAndTheCurrentRowIsHighlighted)
{
    int side = -1;
    CTNClipData caption;
    caption.kind = 4;
    // A caption over the lower half of the effect row: the line below it.
    const QRect effect = list->visualItemRect(list->item(kEffectRow));
    const QPoint lowerEffect = list->viewport()->mapTo(list.get(), QPoint(200, effect.bottom() - 2));
    // The row returned and the side belong together: row 2 with side 1 means below row 2, because
    // the point lies two pixels above its lower edge. Side 0 means above the returned row, as for
    // the video further down.
    EXPECT_EQ(list->updateInsertLine(row(kEffectRow), &caption, lowerEffect, &side), kEffectRow);
    EXPECT_EQ(side, 1);
    EXPECT_EQ(list->insertLine().y1(), effect.bottom() + 2);

    // A video over the audio row: above the main row.
    CTNClipData video;
    video.kind = 0;
    EXPECT_EQ(list->updateInsertLine(row(kAudioRow), &video, centreOf(kAudioRow), &side), kMainRow);
    EXPECT_EQ(side, 0);
    EXPECT_TRUE(list->isInsertLineVisible());
    // The point went in as a list coordinate, but the line is compared with the row's rectangle in
    // the viewport. It is expected 3 pixels above the top edge, in the gap between the rows.
    EXPECT_EQ(list->insertLine().y1(), list->visualItemRect(list->item(kMainRow)).top() - 3);
    QTest::qWait(20);
    EXPECT_FALSE(saveScreenshot(list.get(), QStringLiteral("line-above-main")).isEmpty());

    list->setCurrentTrackWidget(row(kOverlayRow));
    EXPECT_TRUE(row(kOverlayRow)->isHighlighted());
    // Making another row current has to take the highlight off the former one; null takes it off
    // without giving it to any row.
    list->setCurrentTrackWidget(row(kAudioRow));
    EXPECT_FALSE(row(kOverlayRow)->isHighlighted());
    EXPECT_TRUE(row(kAudioRow)->isHighlighted());
    list->setCurrentTrackWidget(nullptr);
    EXPECT_FALSE(row(kAudioRow)->isHighlighted());
}

TEST_F(TrackListQueriesTest, LayersCountUpFromTheFirstVideoRowAndMediaFilesComeRowByRow)
{
    // The first video row is 3. The effect row directly above it has layer 0 and the caption row
    // 1; the main row is never met while scanning upwards, so the result is the number of rows
    // passed, 2.
    EXPECT_EQ(list->getLayerIndex(row(kEffectRow)), 0);
    EXPECT_EQ(list->getLayerIndex(row(kCaptionRow)), 1);
    // Not above the video rows: as many as were scanned.
    EXPECT_EQ(list->getLayerIndex(row(kMainRow)), 2);
    // Overlay, main and audio files in row order. The caption and effect rows name no media file
    // and add nothing, not even an empty entry.
    EXPECT_EQ(list->getMediaClipPaths(), (QStringList { portraitVideoPath(), wideVideoPath(), soundPath() }));

    EXPECT_FALSE(CTNTrackListWidget::isImageFile(QString()));
    EXPECT_FALSE(CTNTrackListWidget::isImageFile(wideVideoPath()));
    EXPECT_TRUE(CTNTrackListWidget::isImageFile(picturePath()));

    EXPECT_FALSE(list->isMainTrackMuted());
    list->onMuteClicked(true);
    EXPECT_TRUE(list->isMainTrackMuted());
    list->onMuteClicked(false);
    EXPECT_FALSE(list->isMainTrackMuted());
}

TEST_F(TrackListQueriesTest, BrowserItemsBecomeViewsOfTheirKind)
{
    // Several item types end in one kind: videos, images and templates all become video clips, so
    // the item type cannot be told from the view's kind alone.
    const std::pair<TNItemType, int> cases[] = {
        { ITEM_VIDEO, STNClipViewFields::kVideoClip },
        { ITEM_IMAGE, STNClipViewFields::kVideoClip },
        { ITEM_AUDIO, STNClipViewFields::kAudioClip },
        { ITEM_DEFAULT_CAPTION, 4 },
        { ITEM_CAPTION_RENDERER, 5 },
        { ITEM_COMPOUND_CAPTION, STNClipViewFields::kCompoundCaption },
        { ITEM_CAPTION_STYLE, 8 },
        { ITEM_STICKER, STNClipViewFields::kSticker },
        { ITEM_EFFECT, STNClipViewFields::kTimelineEffect },
        { ITEM_FILTER, STNClipViewFields::kTimelineFilter },
        { ITEM_BUILTIN_TRANSITION, STNClipViewFields::kBuiltinTransition },
        { ITEM_TRANSITION, STNClipViewFields::kPackagedTransition },
        { ITEM_ADJUST, STNClipViewFields::kAdjustment },
        { ITEM_TEMPLATE, STNClipViewFields::kVideoClip },
    };
    for (const auto& [type, kind] : cases)
        EXPECT_EQ(CTNTrackListWidget::clipKindOfItemType(type), kind) << int(type);
}

TEST_F(TrackListQueriesTest, TheCurrentViewIsTheSelectedOneOfTheCurrentRow)
{
    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    CTNClipData* sound = row(kAudioRow)->getClipDataByIndex(0);
    CTNClipData* overlay = row(kOverlayRow)->getClipDataByIndex(0);
    // Two views in different rows are selected at once, so the selection alone does not settle
    // which is current; the current row set below does.
    state->addSelectedClipData(overlay);
    state->addSelectedClipData(sound);
    list->setCurrentTrackWidget(row(kAudioRow));
    EXPECT_EQ(list->getCurrentClipData(), sound);
    EXPECT_EQ(list->getSelectedClipDatas(), (QList<CTNClipData*> { overlay, sound }));
}

TEST_F(TrackListQueriesTest, UndoingAnAddDropsTheDragPreviewOfTheGesture)
{
    auto* preview = list->findChild<CTNRubberWidget*>();
    ASSERT_NE(preview, nullptr);
    const QSharedPointer<CTNClipData> view = newView(0, portraitVideoPath(), QStringLiteral("more"), 1000);
    view->trimOut = 1000;
    // From 1500 to 2500, a length equal to the trimmed 1000, and clear of the overlay's clip that
    // ends at 1000. It therefore becomes the row's second view, the index 1 given to the command.
    view->setTimeRange(1500, 2500, false);
    // The gesture puts the view into its row; the command adds what stands behind it.
    row(kOverlayRow)->insertClipDataAtTime(1500, view);
    // Run by hand rather than through the command manager, so that redo and undo can be called
    // around the change to the preview.
    CTNCmdAddClip add(list.get(), view, kOverlayRow, 1, false);
    ASSERT_TRUE(add.redo());
    // Shown by hand in place of a real drag, after redo, so that it can only be undo that hides it
    // again.
    preview->show();
    add.undo();
    EXPECT_TRUE(preview->isHidden());
    // Undo also removes the view that the gesture, not the command, had put into the row: only the
    // clip from the set-up is left.
    EXPECT_EQ(row(kOverlayRow)->getClipCount(), 1);
}

} // namespace
