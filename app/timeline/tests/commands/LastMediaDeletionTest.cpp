// Deleting the last media of a timeline: in the default aspect ratio the timeline starts afresh
// without the items over it (and undo gives them back), in another ratio the editor goes back to
// the default one.
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TimelineEditorTesting.h"

#include <QSignalSpy>

namespace {

// Builds a timeline with one clip on the main track, one effect over it and stored data for the
// ratio 9:16, then deletes the clip and watches the model, the rows and the manager's signals.
// Whether the current ratio is the default one decides between the two outcomes tested. The signal
// spies are made before the deletion, so their counts start from nothing.
class LastMediaDeletionTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        timeline = bridge()->createMainTimeline(true);
        ASSERT_TRUE(timeline);
        CTNVideoTrack* main = timeline->appendVideoTrack();
        ASSERT_NE(main, nullptr);
        ASSERT_NE(main->appendClip(videoPath()), nullptr);
        ASSERT_NE(timeline->addBuiltinTimelineVideoFx(200000, 600000, QStringLiteral("Box Blur")), nullptr);
        // The rows are built from the model, so this follows the clip and the effect.
        list->loadTimeline(timeline.data());
        bridge()->setRatioTimelineData({ QStringLiteral("9:16"), false, QByteArray("<project/>") });
    }
    int effectRows() const
    {
        int count = 0;
        // Starts above row 0 and relies on trackWidgetAt() giving null past the last row to end
        // the loop.
        for (int row = 1; list->trackWidgetAt(row); ++row)
            count += list->trackWidgetAt(row)->getTrackType() == CTNTrackWidget::kEffectRow;
        return count;
    }
    CTNTimelineWidgetManager* manager() const { return CTNTimelineWidgetManager::getInstance(); }
};

TEST_F(LastMediaDeletionTest, InTheDefaultRatioTheItemsOverTheTimelineGoWithItAndComeBackOnUndo)
{
    QSignalSpy ratioStates(manager(), &CTNTimelineWidgetManager::signal_updateRatioState);
    // A signal spy can record an argument only if its type is known to Qt's meta-type system, so
    // this precedes the spy on the duration.
    qRegisterMetaType<std::int64_t>("std::int64_t");
    QSignalSpy lengths(list.get(), &CTNTrackListWidget::resetTotalDuration);
    const QString before = modelState();
    // Taken while the clip is still there, to compare with the length that undo announces.
    const std::int64_t length = timeline->getMaxOutPointExceptBackgroundTrack();
    ASSERT_TRUE(deleteItem(mainRow(), 0));
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(modelState(), QStringLiteral("video1:\n"));
        EXPECT_EQ(effectRows(), 0);
        EXPECT_TRUE(manager()->isAllTracksEmpty());
        EXPECT_TRUE(bridge()->getRatioTimelineData().isEmpty());
        // The count grows by one per round: the deletion and each redo announce the ratio state
        // once, and undo does not.
        ASSERT_EQ(ratioStates.size(), round + 1);
        EXPECT_EQ(ratioStates.last().value(0).toString(), QString());
        EXPECT_FALSE(ratioStates.last().value(1).toBool());

        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        EXPECT_EQ(modelState(), before);
        EXPECT_EQ(effectRows(), 1);
        EXPECT_FALSE(manager()->isAllTracksEmpty());
        // Likewise one per undo, so neither the deletion nor a redo sends this signal.
        ASSERT_EQ(lengths.size(), round + 1);
        EXPECT_EQ(lengths.last().value(0).value<std::int64_t>(), length);
        EXPECT_TRUE(rowsAgreeWithModel());
        QList<CTNTimelineFilter*> fxs;
        timeline->getAllTimelineVideoFx(fxs);
        ASSERT_EQ(fxs.size(), 1);
        EXPECT_EQ(fxs.first()->getUiType(), 0) << "the effect came back as another kind";
        ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
    }
}

TEST_F(LastMediaDeletionTest, InAnotherRatioTheEditorGoesBackToTheDefaultOne)
{
    bridge()->setDefaultRatio(QStringLiteral("16:9"));
    // A current ratio other than the default is what sets this deletion apart from the one above.
    bridge()->setCurrentRatio(QStringLiteral("9:16"));
    QSignalSpy ratioStates(manager(), &CTNTimelineWidgetManager::signal_updateRatioState);
    QSignalSpy switches(manager(), &CTNTimelineWidgetManager::signal_changeTimelineRatio);
    ASSERT_TRUE(deleteItem(mainRow(), 0));
    ASSERT_EQ(ratioStates.size(), 1);
    // The two signals name different ratios: this one the ratio being left, 9:16, and the switch
    // below the default to go to, 16:9.
    EXPECT_EQ(ratioStates.first().value(0).toString(), QStringLiteral("9:16"));
    EXPECT_FALSE(bridge()->getRatioTimelineData().contains(QStringLiteral("9:16")));
    ASSERT_EQ(switches.size(), 1);
    EXPECT_EQ(switches.first().value(0).toString(), QStringLiteral("16:9"));
    // The switch makes the timeline anew; until then the items over it stay.
    EXPECT_EQ(effectRows(), 1);
}

} // namespace
