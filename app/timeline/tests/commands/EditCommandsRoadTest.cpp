// Each edit as the editor's gestures build it, over the rows of a real timeline: made, undone and
// made again three times, with the rows and the frozen copy following the model at every step; the
// edited timeline then exports for as long as it lasts.
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdAddClip.h"
#include "CTNCmdAddClips.h"
#include "CTNCmdFilterEdit.h"
#include "CTNCmdKeyFrame.h"
#include "CTNCmdPasteClip.h"
#include "CTNCmdSpliteClip.h"
#include "CTNCommandManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNTrackWidget.h"
#include "ITNFilterEditPanel.h"
#include "STNCopyData.h"
#include "TimelineEditorTesting.h"
#include "VxBoundedWait.h"

#include <functional>

namespace {

// Runs edits as commands through the shared command manager and compares what the model holds with
// what the rows show. The long first test is one chain: an edit works on the timeline the one
// before it left, so its indexes hold only in that order. The shorter tests take one rule each,
// such as which copy of the row gets the selection, what a refused cut or a failed drop leaves
// behind, and that an effect is edited in place. Views count milliseconds and the model
// microseconds: a move to 800 puts an in point at 800000.
class EditCommandsRoadTest : public TimelineEditorTest {
protected:
    // Lengthens the item by the delta at its right edge (a transition around its join).
    bool lengthen(int row, const QSharedPointer<CTNClipData>& view, std::int64_t delta)
    {
        CTNCmdTrimClip::Values before { view->trimIn, view->trimOut, view->inPoint, view->outPoint, view->mediaLength };
        CTNCmdTrimClip::Values after = before;
        // The trim range, the media length and the span on the row all grow by the same delta, so
        // the three stay in step.
        after.trimOut += delta;
        after.mediaLength += delta;
        // A transition's start takes delta / 2 and its end the rest, so an odd delta loses nothing
        // to integer division: 200 gives 100 and 100, 201 gives 100 and 101. For other items the
        // start stays and the end takes the whole delta.
        after.start -= view->isTransition() ? delta / 2 : 0;
        after.end += view->isTransition() ? delta - delta / 2 : delta;
        return execute(QSharedPointer<CTNCmdTrimClip>::create(list.get(), view, row, false, false, before, after));
    }
    // Looked up at each call rather than kept, since edits add and remove rows and so shift the
    // numbers.
    int overlayRow() const { return firstRowOfKind(CTNTrackWidget::kVideoRow); }
    int audioRow() const { return firstRowOfKind(CTNTrackWidget::kAudioRow); }
};

// Nothing is reloaded between the edits, and the row helpers are called inside the lambdas, so an
// edit reads the numbers as they are when it is made. Adding, dropping or reordering a step
// changes what the later indexes point at.
TEST_F(EditCommandsRoadTest, EveryEditIsUndoneAndMadeAgainAndTheExportLastsAsLongAsTheTimeline)
{
    ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    list->setFrozenShown(true);
    runThrough("add to the main row", [&] { return addVideoToMainRow(1, "e"); });
    runThrough("add a transition", [&] { return addTransition(mainRow(), 0, "Fade", 600); });
    runThrough("add a clip that splits a transition", [&] { return addVideoToMainRow(1, "f"); });
    runThrough(
        "add to a new audio row", [&] { return addToNewRow(STNClipViewFields::kAudioClip, audioRow(), 1, "t"); });
    runThrough(
        "add to a new video row", [&] { return addToNewRow(STNClipViewFields::kVideoClip, overlayRow(), 0, "g"); });
    // This step and the deletion of a transition below belong together: the one added here after
    // clip 2, asked for with 400, is found again by that index, lengthened by 200 (100 to each
    // side) and then deleted.
    runThrough("add a second transition", [&] { return addTransition(mainRow(), 2, "Fade", 400); });
    runThrough("lengthen a transition",
        [&] { return lengthen(mainRow(), list->mainTrackWidget()->getTransitionAfterIndex(2), 200); });
    runThrough("delete a transition", [&] { return deleteTransition(mainRow(), 2); });
    runThrough("delete a clip beside a transition", [&] { return deleteItem(mainRow(), 1); });
    runThrough("delete the only clip of a row", [&] { return deleteItem(overlayRow(), 0); });
    runThrough("reorder the main row", [&] { return moveInMainRow(0, 2); });
    runThrough("move within a video row", [&] { return moveToRow(overlayRow(), 0, overlayRow(), 2400); });
    runThrough("move out of the main row", [&] { return moveToRow(mainRow(), 1, overlayRow(), 5000); });
    runThrough("move into the main row", [&] { return moveToRow(overlayRow(), 0, mainRow(), 0); });
    runThrough("trim the left edge on the main row", [&] { return trim(mainRow(), 1, true, 400); });
    runThrough("trim the right edge on the main row", [&] { return trim(mainRow(), 0, false, -520); });
    runThrough("trim the left edge off the main row", [&] { return trim(overlayRow(), 0, true, 200); });
    runThrough("trim an audio clip", [&] { return trim(audioRow(), 0, false, -300); });
    // The cut is a time on the timeline, not within the clip, so it is counted from the in point
    // the clip has after the trims above.
    runThrough("split on the main row",
        [&] { return split(mainRow(), 1, list->mainTrackWidget()->getClipDataByIndex(1)->inPoint + 600); });
    runThrough("split a sound", [&] { return split(audioRow(), 0, 520); });
    runThrough("freeze on the main row", [&] { return freeze(mainRow(), 0, 240); });
    runThrough("freeze off the main row", [&] {
        return freeze(overlayRow(), 0, list->trackWidgetAt(overlayRow())->getClipDataByIndex(0)->inPoint + 400);
    });
    runThrough("paste at the end of the main row", [&] { return pasteAtEnd(mainRow(), 0, mainRow()); });
    runThrough("paste into a sound row", [&] { return pasteAtEnd(audioRow(), 0, audioRow()); });
    // The copy comes first, and if it fails the && stops there, so no paste command is built from
    // an unfilled record.
    runThrough("paste into a new row", [&] {
        STNCopyData record;
        CTNTrackWidget* overlay = list->trackWidgetAt(overlayRow());
        return list->copy(overlay, *overlay->getClipDataByIndex(0), &record)
            && execute(QSharedPointer<CTNCmdPasteClip>::create(list.get(), record, 700, overlayRow(), 0, false, true));
    });
    // Unlike the items of the drop test below, this view is not put into a row beforehand: the
    // command alone gets it, with the number just under the main row. Both setters have to come
    // before execute.
    runThrough("add a sound at the needle below the main row", [&] {
        auto view = QSharedPointer<CTNClipData>::create();
        view->kind = STNClipViewFields::kAudioClip;
        view->filePath = soundPath();
        view->trimOut = kSoundLength;
        view->setTimeRange(100, 100 + kSoundLength, false);
        const auto command = QSharedPointer<CTNCmdAddClip>::create(list.get(), view, mainRow() + 1, 0, false);
        command->setNewRow(0);
        command->setAtNeedle(true);
        // Success alone would not tell where the sound went, so the row right below the main row
        // must also show the model's first audio track.
        return execute(command) && list->trackWidgetAt(mainRow() + 1)->getTrack() == timeline->getAudioTrackByIndex(0);
    });
    runThrough("change a clip's setting", [&] { return changeVolume(mainRow(), 1, 0.25f); });

    // Set before the export starts, so that its completion is counted and the wait below can end.
    ASSERT_EQ(bridge()->setStreamingContextCallback(&callback), 0);
    const QString output = folder.filePath(QStringLiteral("edited.mp4"));
    // Read after the last edit, in microseconds. It is the end of the exported range, it sets how
    // long to wait, and divided by 1e6 it is compared in seconds with the duration of the file,
    // which may be off by 0.05.
    const std::int64_t length = timeline->getMaxOutPointExceptBackgroundTrack();
    ASSERT_TRUE(
        bridge()->compileTimeline(timeline.data(), 0, length, output, 360, CVxSettingsMap(), kSoftwareEncoding));
    ASSERT_TRUE(VxPumpUntil([&] { return callback.compilesCompleted > 0; }, VxExportWaitMs(length)));
    EXPECT_EQ(callback.lastCompletionCode, 0);
    EXPECT_NEAR(probeVideoFile(output).value(QStringLiteral("duration")).toDouble(), length / 1e6, 0.05);
}

// A new clip is selected in the copy of the row that is shown when the command runs, not in both.
// The starting main row has three clips, so index 3 is its end and then the new clip's place.
TEST_F(EditCommandsRoadTest, AClipAddedWhileTheFrozenCopyIsShownIsSelectedThere)
{
    ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    list->setFrozenShown(true);
    ASSERT_TRUE(addVideoToMainRow(3, "e"));
    EXPECT_TRUE(list->frozenTrackWidget()->getClipDataByIndex(3)->selected);
    EXPECT_FALSE(list->mainTrackWidget()->getClipDataByIndex(3)->selected);
    list->setFrozenShown(false);
    // The redo makes the clip again with the frozen copy hidden, so this time the selection goes
    // to the main row.
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
    EXPECT_TRUE(list->mainTrackWidget()->getClipDataByIndex(3)->selected);
}

TEST_F(EditCommandsRoadTest, ACutTheModelRefusesIsNotRecordedAndLeavesTheRowsAlone)
{
    ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    const QString before = modelState();
    const CTNClipData& view = *list->mainTrackWidget()->getClipDataByIndex(0);
    const CTNCmdSpliteClip::Before values { view.trimIn, view.trimOut, view.inPoint, view.outPoint };
    // Outside the clip: the model cuts nothing.
    EXPECT_FALSE(
        execute(QSharedPointer<CTNCmdSpliteClip>::create(list.get(), mainRow(), 0, false, view.outPoint + 10, values)));
    // No edit came before in this test, so an entry here could only be the refused cut, and
    // undoing it would take back something that was never done.
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
    EXPECT_EQ(modelState(), before);
    EXPECT_TRUE(rowsAgreeWithModel());
}

TEST_F(EditCommandsRoadTest, ADropOfSeveralItemsIsAllOrNothing)
{
    ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    const QString before = modelState();
    // Like the gesture, this puts the view into the row before its command exists, and the command
    // carries the index the view got. The end is read again at each call, so a second item lands
    // behind the first: after three clips they get 3 and 4.
    const auto addAtEnd = [&](const QString& path) {
        CTNTrackWidget* row = list->mainTrackWidget();
        auto view = QSharedPointer<CTNClipData>::create();
        view->filePath = path;
        view->trimOut = kVideoLength;
        const std::int64_t end = row->clipDatas().last()->outPoint;
        view->setTimeRange(end, end + kVideoLength, false);
        row->insertClipDataAtTime(end, view);
        return QSharedPointer<CTNCmdAddClip>::create(list.get(), view, mainRow(), row->getClipCount() - 1, false);
    };
    const auto drop = QSharedPointer<CTNCmdAddClips>::create(list.get());
    drop->appendItem(addAtEnd(videoPath()));
    // The first item can be added and the second cannot. The model then has to lose the first
    // again, and the row has to lose both views that were put there in advance.
    drop->appendItem(addAtEnd(folder.filePath(QStringLiteral("missing.mp4"))));
    EXPECT_FALSE(execute(drop));
    EXPECT_EQ(modelState(), before);
    EXPECT_TRUE(rowsAgreeWithModel());

    const auto good = QSharedPointer<CTNCmdAddClips>::create(list.get());
    good->appendItem(addAtEnd(videoPath()));
    good->appendItem(addAtEnd(videoPath()));
    ASSERT_TRUE(execute(good));
    // Three clips from the start and two from the drop. The drop is a single entry in the history,
    // so one undo below takes back both.
    EXPECT_EQ(list->mainTrackWidget()->getClipCount(), 5);
    EXPECT_TRUE(rowsAgreeWithModel());
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(modelState(), before);
    EXPECT_TRUE(rowsAgreeWithModel());
}

TEST_F(EditCommandsRoadTest, APastedClipIsBoundToNoCaptions)
{
    ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    CTNClip* copied = list->mainTrackWidget()->getClipDataByIndex(0)->getModelClip();
    copied->addAutoCaption(3, 120000);
    ASSERT_FALSE(copied->getAutoCaptionList().empty());
    ASSERT_TRUE(pasteAtEnd(mainRow(), 0, mainRow()));
    const CTNClip* pasted = list->mainTrackWidget()->clipDatas().last()->getModelClip();
    // Without this, a paste that left the copied clip last in the row would be mistaken for one
    // that brought the captions along.
    ASSERT_NE(pasted, copied);
    EXPECT_TRUE(pasted->getAutoCaptionList().empty());
    EXPECT_FALSE(copied->getAutoCaptionList().empty());
}

// Notes what a filter command tells its panel: the titles in the order they came and the number of
// change signals.
class CRecordingPanel : public ITNFilterEditPanel {
public:
    void showFilterIntensity(CTNFilter*, const QString& title) override { titles.append(title); }
    void emitFilterParamChange() override { ++changes; }
    QStringList titles;
    int changes = 0;
};

TEST_F(EditCommandsRoadTest, AnEffectKeepsBeingTheBuiltInEffectItWasThroughItsEdits)
{
    timeline = bridge()->createMainTimeline(true);
    ASSERT_TRUE(timeline);
    ASSERT_NE(timeline->appendVideoTrack(), nullptr);
    // The effect is added before loadTimeline, which makes the row for it. The pointer is used to
    // the end of the test, so it holds only as long as no edit replaces the effect.
    CTNTimelineFilter* blur = timeline->addBuiltinTimelineVideoFx(0, 1000000, QStringLiteral("Box Blur"));
    ASSERT_NE(blur, nullptr);
    list->loadTimeline(timeline.data());
    const int row = firstRowOfKind(CTNTrackWidget::kEffectRow);
    ASSERT_GE(row, 1);

    CRecordingPanel panel;
    const float before = blur->getFilterIntensity();
    // The new intensity is already on the effect when the command is executed, and the command
    // gets both values. The panel is therefore told nothing at first, only on undo and redo.
    blur->setFilterIntensity(0.25f);
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdFilterEdit>::create(list.get(), row, 0, before, 0.25f, "Blur", &panel)));
    EXPECT_EQ(panel.changes, 0);
    for (int round = 0; round < 3; ++round) {
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        EXPECT_FLOAT_EQ(blur->getFilterIntensity(), before);
        ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
        EXPECT_FLOAT_EQ(blur->getFilterIntensity(), 0.25f);
    }
    // Three rounds of one undo and one redo give 3 * 2 = 6 signals.
    EXPECT_EQ(panel.changes, 6);
    EXPECT_EQ(panel.titles.value(0), QStringLiteral("Blur"));

    runThrough("lengthen an effect",
        [&] { return lengthen(row, list->trackWidgetAt(row)->getSharedClipDataByIndex(0), 400); });
    runThrough("move an effect", [&] { return moveToRow(row, 0, row, 800); });
    EXPECT_EQ(blur->getInPoint(), 800000);

    // A keyframe edit puts its snapshots onto the same effect, which stays the built-in one.
    CTNTrackWidget* effects = list->trackWidgetAt(row);
    blur->setUiIndex(row);
    // The order copy, change, copy matters: it gives the command 0.25 to go back to and 0.75 to
    // return to.
    STNCopyData beforeEdit;
    ASSERT_TRUE(list->copy(effects, *effects->getClipDataByIndex(0), &beforeEdit));
    blur->setFilterIntensity(0.75f);
    STNCopyData afterEdit;
    ASSERT_TRUE(list->copy(effects, *effects->getClipDataByIndex(0), &afterEdit));
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdKeyFrame>::create(list.get(), row, 0, false, beforeEdit, afterEdit)));
    for (int round = 0; round < 3; ++round) {
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        EXPECT_FLOAT_EQ(blur->getFilterIntensity(), 0.25f);
        ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
        EXPECT_FLOAT_EQ(blur->getFilterIntensity(), 0.75f);
    }
    // Removing the effect and adding it again could leave the row looking right. The count, the
    // pointer and the name together show that it is still the same object.
    QList<CTNTimelineFilter*> fxs;
    timeline->getAllTimelineVideoFx(fxs);
    ASSERT_EQ(fxs.size(), 1);
    EXPECT_EQ(fxs.first(), blur);
    EXPECT_EQ(fxs.first()->getFxNameOrPackageId(), QStringLiteral("Box Blur"));
}

TEST_F(EditCommandsRoadTest, AnEditOfAGoneRowIsNotMadeAgain)
{
    ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    CTNCommandManager* manager = CTNCommandManager::instance();
    ASSERT_TRUE(changeVolume(firstRowOfKind(CTNTrackWidget::kVideoRow), 0, 0.5f));
    // Puts the edit on the redo side. Without it the redo below would return null merely because
    // there was nothing to redo.
    ASSERT_NE(manager->undo(), nullptr);
    // The row goes behind the history's back: the edit cannot find its item and stays to be redone.
    list->loadTimeline(nullptr);
    EXPECT_EQ(manager->redo(), nullptr);
    EXPECT_TRUE(manager->canRedo());
}

} // namespace
