// Transition views following the model's transitions, on the main row and its pinned copy alike,
// and a clip view's waveform height following its model clip's volume.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNTimeline.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "TimelineEditorTesting.h"

#include <QTest>

namespace {

class TrackListTransitionsTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        createEmptyTimeline();
        track = timeline->getVideoTrackByIndex(1);
        ASSERT_NE(track->appendClip(wideVideoPath(), 0, 5000000), nullptr);
        ASSERT_NE(track->appendClip(wideVideoPath(), 0, 3000000), nullptr);
        fade = track->setBuiltinTransition(0, QStringLiteral("Fade"));
        ASSERT_NE(fade, nullptr);
        list->resize(800, 300);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        list->loadTimeline(timeline.data());
    }
    // The transition views over the cut on the main row and on its pinned copy.
    QList<QSharedPointer<CTNClipData>> views() const
    {
        return { list->mainTrackWidget()->getTransitionAfterIndex(0),
            list->frozenTrackWidget()->getTransitionAfterIndex(0) };
    }
    CTNVideoTrack* track = nullptr;
    CTNVideoTransition* fade = nullptr;
};

TEST_F(TrackListTransitionsTest, TransitionViewsTakeTheModelsDurationCentredOnTheCutOnBothMainRows)
{
    fade->setDuration(800000, 1);
    list->layoutAllTransitions();
    for (const QSharedPointer<CTNClipData>& view : views()) {
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->hasTransition);
        EXPECT_EQ(view->inPoint, 4600);
        EXPECT_EQ(view->outPoint, 5400);
        EXPECT_EQ(view->trimOut, 800);
    }

    // One transition changed on the main row: the pinned copy shows the same.
    fade->setDuration(600000, 1);
    list->layoutTransition(views()[0].data());
    for (const QSharedPointer<CTNClipData>& view : views()) {
        EXPECT_EQ(view->inPoint, 4700);
        EXPECT_EQ(view->outPoint, 5300);
        EXPECT_EQ(view->trimOut, 600);
    }
}

TEST_F(TrackListTransitionsTest, ADraggedTransitionFitsTheCutOfTheTouchingPairNearestTheCursor)
{
    // Clips of 800, 1000 and 1200 used milliseconds, the last one starting 1 ms after the second.
    CTNTrackWidget row(CTNTrackWidget::kVideoRow);
    const std::pair<std::int64_t, std::int64_t> spans[] = { { 0, 800 }, { 800, 1800 }, { 1801, 3001 } };
    for (const auto& [in, out] : spans) {
        const QSharedPointer<CTNClipData> clip = newView(0, wideVideoPath(), QStringLiteral("clip"), out - in);
        clip->trimOut = out - in;
        clip->setTimeRange(in, out, false);
        row.insertClipData(row.getClipCount(), clip);
    }
    struct SCase {
        std::int64_t cursor;
        int left; // -1: no pair
        std::int64_t in, out;
    };
    const SCase cases[] = {
        { 100, 0, 400, 1200 }, // left half of the first clip: still the first cut, the shorter clip's length
        { 600, 0, 400, 1200 },
        { 1000, 0, 400, 1200 }, // left half of the second clip
        { 1500, -1, 0, 0 }, // right half: the next clip does not touch
        { 2000, -1, 0, 0 },
    };
    for (const SCase& test : cases) {
        QSharedPointer<CTNClipData> view = newView(3, QString(), QStringLiteral("Fade"), 1000);
        view->trimOut = 1000;
        view->setTimeRange(test.cursor, test.cursor + 1000, false);
        EXPECT_EQ(list->previewTransitionDrop(&row, view.data()), test.left >= 0) << test.cursor;
        if (test.left < 0)
            continue;
        EXPECT_EQ(view->leftItem, row.getClipDataByIndex(test.left)) << test.cursor;
        EXPECT_EQ(view->inPoint, test.in) << test.cursor;
        EXPECT_EQ(view->outPoint, test.out) << test.cursor;
    }
    // Both clips a second or longer: the transition keeps its own length.
    row.getClipDataByIndex(0)->trimOut = 1000;
    QSharedPointer<CTNClipData> view = newView(3, QString(), QStringLiteral("Fade"), 1000);
    view->trimOut = 600;
    view->setTimeRange(1000, 1600, false);
    ASSERT_TRUE(list->previewTransitionDrop(&row, view.data()));
    EXPECT_EQ(view->inPoint, 500);
    EXPECT_EQ(view->outPoint, 1100);
}

TEST_F(TrackListTransitionsTest, AClipViewsWaveformFollowsItsVolumeGain)
{
    CTNClipData* view = list->mainTrackWidget()->getClipDataByIndex(1);
    track->getClipByIndex(1)->setVolumeGain(1.6f);
    list->updateClipVolume(view);
    EXPECT_FLOAT_EQ(view->waveformScale, 0.8f);
}

} // namespace
