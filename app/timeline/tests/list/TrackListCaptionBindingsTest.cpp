// The caption views bound to media clips, found by the layer and in point their clips' lists name:
// taken by the main row's views from an index on and by the selected media of other rows; the
// clips' lists written again from the captions' tags, and the captions of further rows put where
// their views stand.
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNCaptionBindingSelection.h"
#include "TNTimeUnits.h"
#include "TimelineEditorTesting.h"

namespace {

class TrackListCaptionBindingsTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        loadStartingTimeline();
        // Two caption rows: layer 1 above layer 0.
        for (int layer = 0; layer < 2; ++layer) {
            CTNTrackWidget* row = list->insertTrackRow(1, CTNTrackWidget::kCaptionRow);
            for (const std::int64_t start : { 0, 1000 }) {
                auto caption = newView(STNClipViewFields::kFirstCaption, QString(), QStringLiteral("text"), 500);
                caption->setTimeRange(start, start + 500, false);
                row->insertClipData(row->getClipCount(), caption);
            }
        }
        list->renumberRows();
    }
    CTNClipData* caption(int layer, int index) const
    {
        return list->getCaptionClipDatasByLayer().value(layer).values().value(index).data();
    }
    static void bind(CTNClipData* view, const TNAutoCaptionList& captions)
    {
        view->getModelClip()->setAutoCaptionList(captions);
    }
};

TEST_F(TrackListCaptionBindingsTest, TheCaptionViewsAreKeyedByLayerAndInPoint)
{
    const auto captions = list->getCaptionClipDatasByLayer();
    ASSERT_EQ(captions.keys(), QList<int>({ 0, 1 }));
    EXPECT_EQ(captions[0].keys(), QList<std::int64_t>({ 0, 1000000 }));
    EXPECT_EQ(captions[1].keys(), QList<std::int64_t>({ 0, 1000000 }));
    EXPECT_EQ(caption(1, 0)->ownerTrack, list->trackWidgetAt(1));
}

TEST_F(TrackListCaptionBindingsTest, MainRowViewsFromTheIndexAndSelectedMediaTakeTheirBoundCaptions)
{
    CTNTrackWidget* main = list->mainTrackWidget();
    bind(main->getClipDataByIndex(0), { { 0, 0 } });
    bind(main->getClipDataByIndex(1), { { 0, 1000000 }, { 1, 1000000 }, { 1, 5000 } });
    CTNTrackWidget* sound = list->trackWidgetAt(firstRowOfKind(CTNTrackWidget::kAudioRow));
    CTNClipData* audio = sound->getClipDataByIndex(0);
    bind(audio, { { 1, 0 } });
    CTNTimelineWidgetManager::getInstance()->addSelectedClipData(audio);

    list->recordCaptionBindings(true, 1);
    EXPECT_TRUE(main->getClipDataByIndex(0)->boundItems.isEmpty());
    // A time no caption starts at binds nothing.
    EXPECT_EQ(main->getClipDataByIndex(1)->boundItems, QList<CTNClipData*>({ caption(0, 1), caption(1, 1) }));
    EXPECT_TRUE(audio->boundItems.isEmpty());

    list->recordCaptionBindings(false, 0);
    EXPECT_EQ(main->getClipDataByIndex(0)->boundItems, QList<CTNClipData*>({ caption(0, 0) }));
    EXPECT_EQ(audio->boundItems, QList<CTNClipData*>({ caption(1, 0) }));
}

// Captions of the model: one bound to the further video row's clip d, one to the main row's b.
class TrackListCaptionRealignTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        loadStartingTimeline();
        onOverlay = timeline->addModularCaption(QStringLiteral("on d"), 600000, 300000);
        onMain = timeline->addModularCaption(QStringLiteral("on b"), 2500000, 300000);
        ASSERT_NE(onOverlay, nullptr);
        ASSERT_NE(onMain, nullptr);
        overlayClip = timeline->getVideoTrackByIndex(2)->getClipByIndex(0);
        mainClip = timeline->getVideoTrackByIndex(1)->getClipByIndex(1);
        onOverlay->setClipTag(locationOfClip(*overlayClip));
        onMain->setClipTag(locationOfClip(*mainClip));
        list->loadTimeline(timeline.data());
        ASSERT_EQ(list->trackWidgetAt(1)->getTrackType(), CTNTrackWidget::kCaptionRow);
        ASSERT_EQ(onOverlay->getZValue(), 0);
        overlayClip->setAutoCaptionList({ { 0, 600000 } });
        mainClip->setAutoCaptionList({ { 0, 2500000 } });
    }
    CTNClipData* captionView(const CTNTimelineCaption* caption) const
    {
        for (const QSharedPointer<CTNClipData>& view : list->trackWidgetAt(1)->clipDatas())
            if (view->getFirstModelObject() == caption)
                return view.data();
        return nullptr;
    }

    CTNTimelineCaption* onOverlay = nullptr;
    CTNTimelineCaption* onMain = nullptr;
    CTNClip* overlayClip = nullptr;
    CTNClip* mainClip = nullptr;
};

TEST_F(TrackListCaptionRealignTest, TheClipsNamedInTheCaptionsTagsTakeTheirListsAgain)
{
    overlayClip->setAutoCaptionList({});
    mainClip->setAutoCaptionList({ { 3, 1 } });
    onMain->movePosition(200000);
    list->rebuildCaptionBindings();
    EXPECT_EQ(overlayClip->getAutoCaptionList(), (TNAutoCaptionList { { 0, 600000 } }));
    EXPECT_EQ(mainClip->getAutoCaptionList(), (TNAutoCaptionList { { 0, 2700000 } }));
    // A caption that names no clip binds nothing.
    onOverlay->clearClipTag();
    overlayClip->setAutoCaptionList({ { 0, 1 } });
    list->rebuildCaptionBindings();
    EXPECT_EQ(overlayClip->getAutoCaptionList(), (TNAutoCaptionList { { 0, 1 } }));
}

TEST_F(TrackListCaptionRealignTest, FurtherRowsNameTheirClipsInTheirCaptionsTagsAgainButNotTheMainRow)
{
    onOverlay->clearClipTag();
    onMain->clearClipTag();
    // The rows from the caption row to the audio row, given either way round.
    list->realignRowCaptions(list->count() - 1, 1);
    EXPECT_EQ(onOverlay->getClipTagInfo(), locationOfClip(*overlayClip));
    EXPECT_EQ(onOverlay->getInPoint(), 600000);
    EXPECT_TRUE(onMain->getClipTag().isEmpty());
    CTNTrackWidget* overlayRow = list->trackWidgetAt(2);
    EXPECT_EQ(overlayRow->getClipDataByIndex(0)->boundItems, QList<CTNClipData*>({ captionView(onOverlay) }));

    // A range that leaves the further row out changes nothing there.
    onOverlay->clearClipTag();
    list->realignRowCaptions(3, list->count());
    EXPECT_TRUE(onOverlay->getClipTag().isEmpty());
}

TEST_F(TrackListCaptionRealignTest, BoundCaptionsGoWhereTheirViewsStand)
{
    CTNTrackWidget* main = list->mainTrackWidget();
    main->rebuildBoundCaptions(0, 2, nullptr);
    ASSERT_EQ(main->getClipDataByIndex(1)->boundItems, QList<CTNClipData*>({ captionView(onMain) }));
    captionView(onMain)->setTimeRange(3000, 3300, false);
    main->syncBoundCaptions(0, 2, true);
    EXPECT_EQ(onMain->getInPoint(), 3000000);
    EXPECT_EQ(onMain->getClipTagInfo(), locationOfClip(*mainClip));
    // The clip lists the caption where it now starts, not where it started.
    EXPECT_EQ(mainClip->getAutoCaptionList(), (TNAutoCaptionList { { 0, 3000000 } }));
    // Views of other rows and kinds do nothing.
    list->trackWidgetAt(1)->syncBoundCaptions(0, 1, false);
    EXPECT_EQ(onOverlay->getInPoint(), 600000);
}

TEST_F(TrackListCaptionRealignTest, TwoBoundCaptionsAtOnePairBothStayListed)
{
    CTNTimelineCaption* twin = timeline->addModularCaption(QStringLiteral("twin"), 2500000, 300000);
    ASSERT_NE(twin, nullptr);
    twin->setClipTag(locationOfClip(*mainClip));
    mainClip->setAutoCaptionList({ { 0, 2500000 }, { 0, 2500000 } });
    CTNClipData* b = list->mainTrackWidget()->getClipDataByIndex(1);
    b->boundItems = { captionView(onMain), captionView(onMain) };
    b->syncAutoCaptions();
    EXPECT_EQ(mainClip->getAutoCaptionList(), (TNAutoCaptionList { { 0, 2500000 }, { 0, 2500000 } }));
}

TEST_F(TrackListCaptionRealignTest, ACaptionTagNamingAnotherPlaceIsRewrittenFromTheClipsList)
{
    CTNClipData* b = list->mainTrackWidget()->getClipDataByIndex(1);
    CTNClipData* view = captionView(onMain);
    ASSERT_TRUE(view->hasClipTag());
    onMain->setClipTag(locationOfClip(*overlayClip));
    onOverlay->clearClipTag();
    EXPECT_FALSE(captionView(onOverlay)->hasClipTag());
    b->rebindAutoCaptions();
    EXPECT_EQ(onMain->getClipTagInfo(), locationOfClip(*mainClip));
    // Only the captions the clip lists are bound to it.
    EXPECT_TRUE(onOverlay->getClipTag().isEmpty());
    // A clip of an empty list rebinds nothing.
    mainClip->setAutoCaptionList({});
    onMain->clearClipTag();
    b->rebindAutoCaptions();
    EXPECT_FALSE(view->hasClipTag());
}

TEST_F(TrackListCaptionRealignTest, ACaptionBoundToAClipOfDoubleSpeedKeepsItsPlaceOnTheMedia)
{
    CTNTrackWidget* main = list->mainTrackWidget();
    main->rebuildBoundCaptions(0, 2, nullptr);
    CTNClipData* b = main->getClipDataByIndex(1);
    ASSERT_EQ(b->boundItems, QList<CTNClipData*>({ captionView(onMain) }));
    // 500 ms after the clip's in point and 300 ms long: 250 ms after it, 150 ms long.
    b->rescaleForSpeed(2.0);
    EXPECT_EQ(onMain->getInPoint(), 2250000);
    EXPECT_EQ(onMain->getDuration(), 150000);
    EXPECT_EQ(captionView(onMain)->inPoint, 2250);
    EXPECT_EQ(captionView(onMain)->length(), 150);
    EXPECT_EQ(mainClip->getAutoCaptionList(), (TNAutoCaptionList { { 0, 2250000 } }));
    EXPECT_EQ(onMain->getClipTagInfo(), locationOfClip(*mainClip));
}

// A row put in below the caption row raises the caption's layer: the clips' lists follow, so the
// clips still find their captions.
TEST_F(TrackListCaptionRealignTest, ACaptionRowRaisedByANewRowBelowKeepsItsBindings)
{
    list->insertTrackRow(2, CTNTrackWidget::kStickerRow);
    list->renumberLayers();
    ASSERT_EQ(onMain->getZValue(), 1);
    EXPECT_EQ(mainClip->getAutoCaptionList(), (TNAutoCaptionList { { 1, 2500000 } }));
    EXPECT_EQ(overlayClip->getAutoCaptionList(), (TNAutoCaptionList { { 1, 600000 } }));
    list->recordCaptionBindings(true, 0);
    EXPECT_EQ(list->mainTrackWidget()->getClipDataByIndex(1)->boundItems, QList<CTNClipData*>({ captionView(onMain) }));
}

} // namespace
