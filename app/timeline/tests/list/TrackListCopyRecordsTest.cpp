// Copy records of the items the views show: a clip's record with its document and flags, the
// main row's number for a view of the pinned copy, an adjustment group's effect names, a
// transition's refusal without its clip, views made again from a record, and the clipboard copy
// of the selected item.
#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "STNCopyData.h"
#include "TimelineEditorTesting.h"

namespace {

class TrackListCopyRecordsTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        loadStartingTimeline();
    }
    // An adjustment group over the first second, on a row of its own.
    QSharedPointer<CTNClipData> addAdjustment()
    {
        CTNTrackWidget* row = list->insertTrackRow(1, CTNTrackWidget::kAdjustmentRow);
        auto view = newView(STNClipViewFields::kAdjustment, QString(), QStringLiteral("adjustment"), 1000);
        row->insertClipData(0, view);
        EXPECT_TRUE(list->addModelObject(row, view));
        list->renumberRows();
        return view;
    }
};

TEST_F(TrackListCopyRecordsTest, AClipsRecordHoldsItsFieldsFlagsAndDocumentAndThePinnedCopyTheMainRowsNumber)
{
    CTNTrackWidget* frozen = list->frozenTrackWidget();
    CTNClipData* view = frozen->getClipDataByIndex(1);
    view->authedMaterial = true;
    view->originalSoundOff = true;
    STNCopyData record;
    ASSERT_TRUE(list->copy(frozen, *view, &record));
    EXPECT_EQ(record.kind, STNCopyData::kVideoClip);
    EXPECT_EQ(record.trackRow, mainRow());
    EXPECT_EQ(record.clipIndex, 1);
    EXPECT_EQ(record.path, videoPath());
    EXPECT_EQ(record.displayText, QStringLiteral("b"));
    EXPECT_EQ(record.position, view->inPoint);
    EXPECT_EQ(record.duration, view->length());
    EXPECT_EQ(record.itemFlags, (std::array<bool, 5> { false, true, false, true, false }));
    EXPECT_FALSE(record.xml.isEmpty());

    // A view made again at 5000 covers its trimmed source from there and takes the material's
    // flags back.
    record.trimIn = 1000;
    record.trimOut = 4000;
    const TNClipViewPtr again = list->clipDataFromCopyData(record, 5000);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->inPoint, 5000);
    EXPECT_EQ(again->outPoint, 8000);
    EXPECT_TRUE(CTNTrackListWidget::clipDataOf(again)->authedMaterial);
    EXPECT_FALSE(CTNTrackListWidget::clipDataOf(again)->privateMaterial);
}

TEST_F(TrackListCopyRecordsTest, AnAdjustmentGroupsRecordNamesItsEffectsInOrder)
{
    const QSharedPointer<CTNClipData> view = addAdjustment();
    STNCopyData record;
    ASSERT_TRUE(list->copy(view->ownerTrack, *view, &record));
    EXPECT_EQ(record.kind, STNCopyData::kAdjustmentGroup);
    EXPECT_EQ(record.displayText, QStringLiteral("adjust"));
    EXPECT_EQ(record.filterNames, QStringList({ "BasicImageAdjust", "Sharpen", "Tint" }));
    EXPECT_FALSE(record.xml.isEmpty());
}

TEST_F(TrackListCopyRecordsTest, ATransitionWithoutItsClipOrModelTransitionGivesNoRecord)
{
    CTNTrackWidget* main = list->mainTrackWidget();
    const QSharedPointer<CTNClipData> join = main->getTransitionAfterIndex(0);
    ASSERT_TRUE(join);
    STNCopyData record;
    // No transition in the model at this join yet.
    EXPECT_FALSE(list->copy(main, *join, &record));
    ASSERT_TRUE(addTransition(mainRow(), 0, QStringLiteral("Fade"), 500));
    const QSharedPointer<CTNClipData> made = main->getTransitionAfterIndex(0);
    ASSERT_TRUE(list->copy(main, *made, &record));
    EXPECT_EQ(record.materialName, QStringLiteral("Fade"));
    made->leftItem = nullptr;
    EXPECT_FALSE(list->copy(main, *made, &record));
}

TEST_F(TrackListCopyRecordsTest, TheSelectedItemBecomesTheClipboardButATransitionDoesNot)
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    CTNTrackWidget* sound = list->trackWidgetAt(firstRowOfKind(CTNTrackWidget::kAudioRow));
    list->setCurrentTrackWidget(sound);
    state->addSelectedClipData(sound->getClipDataByIndex(0));
    list->copySelectedToClipboard();
    ASSERT_EQ(bridge->copyDataList().size(), 1);
    EXPECT_EQ(bridge->copyDataList().first().kind, STNCopyData::kAudioClip);
    EXPECT_EQ(bridge->copyDataList().first().path, soundPath());

    ASSERT_TRUE(addTransition(mainRow(), 0, QStringLiteral("Fade"), 500));
    CTNTrackWidget* main = list->mainTrackWidget();
    state->clearSelection();
    list->setCurrentTrackWidget(main);
    state->addSelectedClipData(main->getTransitionAfterIndex(0).data());
    list->copySelectedToClipboard();
    ASSERT_EQ(bridge->copyDataList().size(), 1);
    EXPECT_EQ(bridge->copyDataList().first().kind, STNCopyData::kAudioClip);
}

} // namespace
