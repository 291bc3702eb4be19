// The caption views bound to media clips, found by the layer and in point their clips' lists name:
// taken by the main row's views from an index on and by the selected media of other rows.
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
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

} // namespace
