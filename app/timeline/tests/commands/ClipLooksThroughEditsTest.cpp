// What a clip looks like (its property effect's values and keyframes) goes with it through the
// gestures that make its model clip again: a move to another row and its undo, a split's tail, and
// a snapshot given back to the clip in place.
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "STNCopyData.h"
#include "TimelineEditorTesting.h"

namespace {

// Compares looks as text taken before and after a gesture. Clips are looked up by row and index at
// each check, because a gesture may have put another model clip in that place.
class ClipLooksThroughEditsTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function only leaves that function; this wrapper makes
        // SetUp stop as well.
        TimelineEditorTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    }

    int overlayRow() const { return firstRowOfKind(CTNTrackWidget::kVideoRow); }
    // Gives null both for an index without a view and for a clip that is not a video clip. lookOf
    // accepts that null, while giveLook needs a clip.
    CTNVideoClip* clipAt(int row, int index) const
    {
        const CTNClipData* view = list->trackWidgetAt(row)->getClipDataByIndex(index);
        return view ? qobject_cast<CTNVideoClip*>(view->getModelClip()) : nullptr;
    }
    // The clip's opacity and horizontal place with the keyframes of its turn.
    static QString lookOf(CTNVideoClip* clip)
    {
        // A clip that went missing becomes a text that matches no look, so the test fails on the
        // comparison instead of crashing.
        if (!clip)
            return QStringLiteral("no clip");
        CTNVideoClipFilter* fx = clip->getPropertyVideoFx();
        QString text = QStringLiteral("op %1 tx %2").arg(fx->getFloatVal("Opacity")).arg(fx->getFloatVal("Trans X"));
        VxFxKeyframeMap keyframes;
        fx->getParamKeyframes("Rotation", &keyframes);
        // Each keyframe adds one part with its time and value. Opacity 0.77, place 0.25 and turns
        // of 30 and 60 read "op 0.77 tx 0.25 k400000=30 k800000=60".
        for (const auto& keyframe : keyframes)
            text += QStringLiteral(" k%1=%2").arg(keyframe.first).arg(fx->getFloatValAtTime("Rotation", keyframe.first));
        return text;
    }
    static void giveLook(CTNVideoClip& clip, double opacity, double transX)
    {
        CTNVideoClipFilter* fx = clip.getPropertyVideoFx();
        fx->setFloatVal("Opacity", opacity);
        fx->setFloatVal("Trans X", transX);
    }
};

TEST_F(ClipLooksThroughEditsTest, AClipMovedToAnotherRowAndBackKeepsItsLook)
{
    struct SMoveCase {
        const char* what;
        bool fromMain;
    };
    // Both directions run on the same timeline, so each pass has to end with the move undone.
    for (const SMoveCase& move : { SMoveCase { "main row to overlay row", true }, SMoveCase { "overlay row to main row", false } }) {
        SCOPED_TRACE(move.what);
        const int from = move.fromMain ? mainRow() : overlayRow();
        const int to = move.fromMain ? overlayRow() : mainRow();
        const int index = move.fromMain ? 1 : 0;
        giveLook(*clipAt(from, index), 0.77, 0.25);
        clipAt(from, index)->getPropertyVideoFx()->setFloatValAtTime("Rotation", 30, 400000);
        clipAt(from, index)->getPropertyVideoFx()->setFloatValAtTime("Rotation", 60, 800000);
        const QString look = lookOf(clipAt(from, index));
        // The letter k occurs only in keyframe parts. Without this check, keyframes that were
        // never set would go unnoticed, as the looks would still agree.
        ASSERT_EQ(look.count(QLatin1Char('k')), 2);
        ASSERT_TRUE(moveToRow(from, index, to, move.fromMain ? 3000 : 0));
        // The overlay row the move emptied is gone, and the main row's number with it.
        const auto landed = [this, &move] {
            // The overlay row is looked up when the lambda runs, after the move. The numbers in
            // from and to date from before the move and fit again only once it is undone.
            return move.fromMain ? clipAt(overlayRow(), 1) : clipAt(mainRow(), 0);
        };
        EXPECT_EQ(lookOf(landed()).toStdString(), look.toStdString());
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        EXPECT_EQ(lookOf(clipAt(from, index)).toStdString(), look.toStdString());
        ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
        EXPECT_EQ(lookOf(landed()).toStdString(), look.toStdString());
        // Leaves the clips where they started, for the other direction to begin from.
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        ASSERT_TRUE(rowsAgreeWithModel());
    }
}

TEST_F(ClipLooksThroughEditsTest, TheTailOfASplitKeepsTheHeadsLook)
{
    // b lies at 2 to 4 s of the main row.
    CTNVideoClip* b = clipAt(mainRow(), 1);
    giveLook(*b, 0.5, 0.4);
    // The cut at 3000 falls in the middle of b, so the head stays at index 1 and the tail becomes
    // index 2.
    ASSERT_TRUE(split(mainRow(), 1, 3000));
    EXPECT_EQ(lookOf(clipAt(mainRow(), 2)).toStdString(), "op 0.5 tx 0.4");
    EXPECT_EQ(lookOf(clipAt(mainRow(), 1)).toStdString(), "op 0.5 tx 0.4");
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(lookOf(clipAt(mainRow(), 1)).toStdString(), "op 0.5 tx 0.4");
}

TEST_F(ClipLooksThroughEditsTest, ASnapshotGivenToAClipInPlaceReplacesItsLookWhole)
{
    CTNTrackWidget* main = list->mainTrackWidget();
    STNCopyData untouched;
    // The snapshot comes from clip 0 and is later given to clip 1, so that it differs from the
    // look it has to replace.
    ASSERT_TRUE(list->copy(main, *main->getClipDataByIndex(0), &untouched));
    CTNVideoClip* b = clipAt(mainRow(), 1);
    giveLook(*b, 0.77, 0.3);
    // Clip 0 has no such keyframe, so the snapshot must remove something as well as overwrite
    // values.
    b->getPropertyVideoFx()->setFloatValAtTime("Rotation", 45, 500000);
    CTNEngineManager::instance()->applyClipCopyData(&untouched, b);
    EXPECT_EQ(lookOf(b).toStdString(), lookOf(clipAt(mainRow(), 0)).toStdString());
    // The fixed text rules out that both clips merely agree on a wrong look, and its lack of a k
    // part shows that the keyframe is gone.
    EXPECT_EQ(lookOf(b).toStdString(), "op 1 tx 0");
}

} // namespace
