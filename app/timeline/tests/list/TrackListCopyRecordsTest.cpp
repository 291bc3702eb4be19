// Copy records of the items the views show: a clip's record with its document and flags, the
// main row's number for a view of the pinned copy, an adjustment group's effect names, a
// transition's refusal without its clip, captions, compound captions and stickers with their text,
// package and binding, a packaged effect by its package, views made again from a record, and the
// clipboard copy of the selected item.
#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"
#include "STNCopyData.h"
#include "TNCaptionBindingSelection.h"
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
    // The record made into a view again and pasted at the time, after the row's last view.
    bool pasteAgain(CTNTrackWidget* row, const STNCopyData& record, std::int64_t time)
    {
        const TNClipViewPtr again = list->clipDataFromCopyData(record, time);
        if (!again)
            return false;
        row->insertClipData(row->getClipCount(), CTNTrackListWidget::clipDataOf(again));
        return list->pasteCopyData(time, record, row, again);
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
    EXPECT_EQ(record.displayText, QStringLiteral("Adjust"));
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

TEST_F(TrackListCopyRecordsTest, TimelineItemsRecordTheirTextPackageBindingAndOwnRowAndComeBackByPackage)
{
    ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
    CTNTimelineCaption* caption = timeline->addModularCaption(QStringLiteral("said"), 0, 800000);
    CTNTimelineCompoundCaption* compound = timeline->addCompoundCaption(1000000, 500000, kTestCompoundCaptionId);
    CTNTimelineSticker* sticker = timeline->addAnimatedSticker(0, 900000, kTestStickerId, false, false, QString());
    for (QObject* made : std::initializer_list<QObject*> { caption, compound, sticker })
        ASSERT_NE(made, nullptr);
    compound->displayName = QStringLiteral("title");
    const TNClipLocation bound = locationOfClip(*timeline->getVideoTrackByIndex(1)->getClipByIndex(1));
    caption->setClipTag(bound);
    list->loadTimeline(timeline.data());
    CTNTrackWidget* captions = list->trackWidgetAt(1);
    CTNTrackWidget* stickers = list->trackWidgetAt(2);
    ASSERT_EQ(captions->getTrackType(), CTNTrackWidget::kCaptionRow);
    ASSERT_EQ(stickers->getTrackType(), CTNTrackWidget::kStickerRow);

    STNCopyData said;
    ASSERT_TRUE(list->copy(captions, *captions->getClipDataByIndex(0), &said));
    EXPECT_EQ(said.kind, STNCopyData::kCaption);
    EXPECT_EQ(said.displayText, QStringLiteral("said"));
    EXPECT_EQ(said.clipTag, (std::array<std::int32_t, 3> { bound.clipIndex, bound.trackIndex, bound.trackType }));
    // The item's own row, which the bridge looks for it on.
    EXPECT_EQ(said.trackRow, caption->uiIndex);
    EXPECT_EQ(said.position, 0);
    STNCopyData title;
    ASSERT_TRUE(list->copy(captions, *captions->getClipDataByIndex(1), &title));
    EXPECT_EQ(title.materialName, QLatin1String(kTestCompoundCaptionId));
    EXPECT_EQ(title.displayText, QStringLiteral("title"));
    STNCopyData star;
    ASSERT_TRUE(list->copy(stickers, *stickers->getClipDataByIndex(0), &star));
    EXPECT_EQ(star.kind, STNCopyData::kSticker);
    EXPECT_EQ(star.materialName, QLatin1String(kTestStickerId));
    EXPECT_EQ(star.duration, 900);

    // The clipboard's caption keeps no binding.
    CTNTimelineWidgetManager::getInstance()->addSelectedClipData(captions->getClipDataByIndex(0));
    list->setCurrentTrackWidget(captions);
    list->copySelectedToClipboard();
    ASSERT_EQ(CTNEngineManager::instance()->copyDataList().size(), 1);
    EXPECT_EQ(
        CTNEngineManager::instance()->copyDataList().first().clipTag, (std::array<std::int32_t, 3> { -1, -1, -1 }));

    // A sticker made again from its record finds its package by the id.
    ASSERT_TRUE(pasteAgain(stickers, star, 3000));
    QList<CTNTimelineSticker*> all;
    timeline->getAllAnimatedStickers(all);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.last()->getPackageId(), QLatin1String(kTestStickerId));
    EXPECT_EQ(all.last()->getInPoint(), 3000000);
    EXPECT_EQ(all.last()->getDuration(), 900000);
}

// A packaged effect read from a draft names no package file: its record names the package, so
// that the pasted view makes the packaged effect again rather than a built-in one of that name.
TEST_F(TrackListCopyRecordsTest, APackagedEffectFromTheDraftComesBackByItsPackage)
{
    const QString packageId = CTNEngineManager::instance()->installAsset(writeRedSquareEffect(folder.path()), 0);
    ASSERT_EQ(packageId, QLatin1String(kRedSquareEffectId));
    CTNTimelineFilter* fx = timeline->addPackagedTimelineVideoFx(0, 1000000, packageId);
    ASSERT_NE(fx, nullptr);
    fx->setDisplayName(QStringLiteral("Red Square"));
    fx->setUiIndex(1);
    list->loadTimeline(timeline.data());
    CTNTrackWidget* effects = list->trackWidgetAt(1);
    ASSERT_EQ(effects->getTrackType(), CTNTrackWidget::kEffectRow);

    STNCopyData record;
    ASSERT_TRUE(list->copy(effects, *effects->getClipDataByIndex(0), &record));
    EXPECT_EQ(record.materialName, packageId);
    EXPECT_EQ(record.path, packageId);
    ASSERT_TRUE(pasteAgain(effects, record, 3000));
    QList<CTNTimelineFilter*> all;
    timeline->getAllTimelineVideoFx(all);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.last()->getFxType(), 1);
    EXPECT_EQ(all.last()->getFxNameOrPackageId(), packageId);
    EXPECT_EQ(all.last()->getInPoint(), 3000000);
}

} // namespace
