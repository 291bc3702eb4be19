// The row's views alone: ripple inserts, shifts over ranges that reach past the list, and the
// transition views over the joins.
#include "CTNTrackWidget.h"
#include "CTNClipData.h"

#include <gtest/gtest.h>

namespace {

QSharedPointer<CTNClipData> viewAt(std::int64_t in, std::int64_t out)
{
    auto view = QSharedPointer<CTNClipData>::create();
    view->setTimeRange(in, out, false);
    view->trimOut = out - in;
    return view;
}

QString spans(const CTNTrackWidget& row)
{
    QStringList parts;
    for (const QSharedPointer<CTNClipData>& view : row.clipDatas())
        parts << QStringLiteral("%1-%2").arg(view->inPoint).arg(view->outPoint);
    return parts.join(' ');
}

TEST(CTNTrackWidgetTest, ARippleInsertMovesTheViewsFromItsTimeOnAndShiftsSkipWhatIsMissing)
{
    CTNTrackWidget row(CTNTrackWidget::kMainRow);
    row.insertClipData(0, viewAt(0, 1000));
    row.insertClipData(5, viewAt(1000, 3000));
    row.insertClipDataAtTime(1000, viewAt(1000, 1500));
    EXPECT_EQ(spans(row), QStringLiteral("0-1000 1000-1500 1500-3500"));
    EXPECT_EQ(row.getClipDataByIndex(1)->ownerTrack, &row);

    row.shiftClips(-2, 9, 100);
    EXPECT_EQ(spans(row), QStringLiteral("100-1100 1100-1600 1600-3600"));
    row.shiftClipsLeft(1, 100);
    EXPECT_EQ(spans(row), QStringLiteral("100-1100 1000-1500 1500-3500"));
    EXPECT_EQ(row.takeClipDataAt(3), nullptr);
    EXPECT_EQ(row.getInsertIndexForTime(1000), 2);
}

TEST(CTNTrackWidgetTest, TransitionViewsLieOverTheJoinsOfTouchingClipsOnVideoRowsOnly)
{
    CTNTrackWidget video(CTNTrackWidget::kVideoRow);
    video.insertClipData(0, viewAt(0, 1000));
    video.insertClipData(1, viewAt(1000, 2000));
    video.insertClipData(2, viewAt(2500, 3000));
    video.rebuildTransitions();
    ASSERT_EQ(video.transitionDatas().size(), 1);
    const QSharedPointer<CTNClipData> join = video.getTransitionAfterIndex(0);
    ASSERT_TRUE(join);
    EXPECT_FALSE(join->hasTransition);
    EXPECT_EQ(join->inPoint + join->length() / 2, 1000);
    EXPECT_EQ(video.getTransitionAfterIndex(1), nullptr);

    // The same view stays over its join when the row is laid out again.
    video.shiftClips(0, 2, 500);
    video.rebuildTransitions();
    EXPECT_EQ(video.getTransitionAfterIndex(0), join);
    EXPECT_EQ(join->inPoint + join->length() / 2, 1500);

    CTNTrackWidget audio(CTNTrackWidget::kAudioRow);
    audio.insertClipData(0, viewAt(0, 1000));
    audio.insertClipData(1, viewAt(1000, 2000));
    audio.rebuildTransitions();
    EXPECT_TRUE(audio.transitionDatas().isEmpty());
}

} // namespace
