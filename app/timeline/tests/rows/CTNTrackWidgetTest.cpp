// The row's views alone: ripple inserts, shifts over ranges that reach past the list with their
// transitions, the searched lookups after every kind of change, the placement tests, the drag steps, the extent of
// group drags and the main row's size and position signals.
#include "CTNTrackWidget.h"
#include "CTNClipData.h"
#include "CTNTimelineWidgetManager.h"
#include "TimelineEditorTesting.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

QSharedPointer<CTNClipData> viewAt(std::int64_t in, std::int64_t out, int kind = STNClipViewFields::kVideoClip)
{
    auto view = QSharedPointer<CTNClipData>::create();
    view->kind = kind;
    view->setTimeRange(in, out, false);
    view->trimOut = out - in;
    view->mediaLength = out - in;
    return view;
}

QString spans(const CTNTrackWidget& row)
{
    QStringList parts;
    for (const QSharedPointer<CTNClipData>& view : row.clipDatas())
        parts << QStringLiteral("%1-%2").arg(view->inPoint).arg(view->outPoint);
    return parts.join(' ');
}

class CTNTrackWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTNTimelineWidgetManager::destroyInstance();
        // 100 pixels a second.
        CTNTimelineWidgetManager::getInstance()->setScale(0.1);
    }
    void TearDown() override { CTNTimelineWidgetManager::destroyInstance(); }
};

TEST_F(CTNTrackWidgetTest, ARippleInsertGoesBeforeOrAfterTheClipUnderItByItsHalfAndMovesTheRest)
{
    struct SCase {
        std::int64_t time;
        const char* expected;
    };
    // Clips of 1 s and 2 s; the new one is half a second long.
    const SCase cases[] = {
        { 1000, "0-1000 1000-1500 1500-3500" },
        { 2000, "0-1000 1000-1500 1500-3500" }, // the midpoint of the second clip
        { 2001, "0-1000 1000-3000 3000-3500" }, { 500, "0-500 500-1500 1500-3500" },
        { 9000, "0-1000 1000-3000 3000-3500" }, // past the last clip: appended at its out
    };
    for (const SCase& test : cases) {
        CTNTrackWidget row(CTNTrackWidget::kMainRow);
        row.insertClipData(0, viewAt(0, 1000));
        row.insertClipData(5, viewAt(1000, 3000));
        row.rebuildTransitions();
        const QSharedPointer<CTNClipData> join = row.getTransitionAfterIndex(0);
        ASSERT_TRUE(join);
        row.insertClipDataAtTime(test.time, viewAt(0, 500));
        EXPECT_EQ(spans(row), QString::fromLatin1(test.expected)) << test.time;
        EXPECT_EQ(join->inPoint + join->length() / 2, static_cast<CTNClipData*>(join->leftItem)->outPoint) << test.time;
    }
    CTNTrackWidget empty(CTNTrackWidget::kMainRow);
    empty.insertClipDataAtTime(700, viewAt(700, 1200));
    EXPECT_EQ(spans(empty), QStringLiteral("0-500"));
    EXPECT_EQ(empty.getClipDataByIndex(0)->ownerTrack, &empty);
}

TEST_F(CTNTrackWidgetTest, ShiftsSkipWhatIsMissingAndKeepEachTransitionCentredOnItsCut)
{
    CTNTrackWidget row(CTNTrackWidget::kVideoRow);
    row.insertClipData(0, viewAt(0, 1000));
    row.insertClipData(1, viewAt(1000, 2000));
    row.insertClipData(2, viewAt(2500, 3000));
    row.rebuildTransitions();
    ASSERT_EQ(row.transitionDatas().size(), 1);
    const QSharedPointer<CTNClipData> join = row.getTransitionAfterIndex(0);
    EXPECT_FALSE(join->hasTransition);
    EXPECT_EQ(join->length(), 1000);

    row.shiftClips(-2, 9, 100);
    EXPECT_EQ(spans(row), QStringLiteral("100-1100 1100-2100 2600-3100"));
    EXPECT_EQ(join->inPoint, 600);
    EXPECT_EQ(join->outPoint, 1600);
    row.shiftClipsLeft(1, 100);
    EXPECT_EQ(spans(row), QStringLiteral("100-1100 1000-2000 2500-3000"));
    EXPECT_EQ(row.takeClipDataAt(3), nullptr);

    // A clip at the end of another is found at its own in point, never at its out point.
    EXPECT_EQ(row.getClipDataAtTime(1100), row.getClipDataByIndex(1));
    EXPECT_EQ(row.getClipDataAtTime(2000), nullptr);
    // The same view stays over its join when the row is rebuilt; a separated join loses it.
    row.shiftClips(0, 0, -100);
    row.rebuildTransitions();
    EXPECT_EQ(row.getTransitionAfterIndex(0), join);
    row.shiftClips(1, 2, 200);
    row.rebuildTransitions();
    EXPECT_TRUE(row.transitionDatas().isEmpty());

    CTNTrackWidget audio(CTNTrackWidget::kAudioRow);
    audio.insertClipData(0, viewAt(0, 1000, STNClipViewFields::kAudioClip));
    audio.insertClipData(1, viewAt(1000, 2000, STNClipViewFields::kAudioClip));
    audio.rebuildTransitions();
    EXPECT_TRUE(audio.transitionDatas().isEmpty());
}

TEST_F(CTNTrackWidgetTest, PlacementTestsTellNewItemsMovedViewsAndGroupsApart)
{
    CTNTrackWidget row(CTNTrackWidget::kVideoRow);
    std::int64_t start = 0;
    EXPECT_TRUE(row.canPlaceAt(start, 1000, STNClipViewFields::kVideoClip));
    row.insertClipData(0, viewAt(2000, 3000));
    row.insertClipData(1, viewAt(5000, 6000));
    CTNClipData* first = row.getClipDataByIndex(0);

    struct SNew {
        std::int64_t start;
        std::int64_t duration;
        bool fits;
    };
    const SNew placements[] = {
        { 0, 2000, false }, // ends exactly where a clip begins
        { 0, 1999, true },
        { 3000, 2000, false },
        { 3000, 1999, true },
        { 1000, 6000, false }, // holds a clip wholly
        { 2500, 100, false },
    };
    for (const SNew& test : placements) {
        std::int64_t at = test.start;
        EXPECT_EQ(row.canPlaceAt(at, test.duration, STNClipViewFields::kVideoClip), test.fits) << test.start;
    }
    start = -300;
    EXPECT_TRUE(row.canPlaceAt(start, 500, STNClipViewFields::kVideoClip));
    EXPECT_EQ(start, 0);
    EXPECT_FALSE(row.canPlaceAt(start, 500, STNClipViewFields::kAudioClip));

    // A moved view may end where the next one begins, and does not collide with itself.
    EXPECT_TRUE(row.canMoveClipTo(first, 3000, 5000));
    EXPECT_TRUE(row.canMoveClipTo(first, 2500, 3500));
    EXPECT_FALSE(row.canMoveClipTo(first, 4500, 5500));
    EXPECT_FALSE(row.canMoveClipTo(first, 4000, 7000));

    // A group may touch its neighbours.
    const QSharedPointer<CTNClipData> moved = viewAt(3000, 5000);
    EXPECT_TRUE(row.canPlaceClips({}, STNClipViewFields::kVideoClip));
    EXPECT_TRUE(row.canPlaceClips({ moved.data() }, STNClipViewFields::kVideoClip));
    moved->setTimeRange(2900, 4900, false);
    EXPECT_FALSE(row.canPlaceClips({ moved.data() }, STNClipViewFields::kVideoClip));
    moved->setTimeRange(1000, 7000, false);
    EXPECT_FALSE(row.canPlaceClips({ moved.data() }, STNClipViewFields::kVideoClip));
    // Starting where a view starts, over all of it or over its front.
    for (const std::int64_t end : { 3000, 2500, 4000 }) {
        moved->setTimeRange(2000, end, false);
        EXPECT_FALSE(row.canPlaceClips({ moved.data() }, STNClipViewFields::kVideoClip)) << end;
    }
    EXPECT_TRUE(row.canPlaceClips({ moved.data(), first, row.getClipDataByIndex(1) }, STNClipViewFields::kVideoClip));

    for (int spacerKind : { CTNTrackWidget::kTopSpacerRow, CTNTrackWidget::kBottomSpacerRow }) {
        CTNTrackWidget spacer(spacerKind);
        for (int kind : { STNClipViewFields::kVideoClip, STNClipViewFields::kAudioClip, 5, STNClipViewFields::kSticker,
                 STNClipViewFields::kTimelineEffect, STNClipViewFields::kAdjustment }) {
            std::int64_t at = 0;
            EXPECT_FALSE(spacer.canPlaceAt(at, 100, kind));
            EXPECT_FALSE(spacer.canPlaceClips({}, kind));
            const QSharedPointer<CTNClipData> item = viewAt(0, 100, kind);
            EXPECT_FALSE(spacer.canMoveClipTo(item.data(), 0, 100));
        }
        spacer.setHighlighted(true);
        EXPECT_FALSE(spacer.isHighlighted());
    }
}

TEST_F(CTNTrackWidgetTest, SearchedLookupsFollowEveryChangeOfTheViewsAndOfTheirTimes)
{
    using Change = std::function<void(CTNTrackWidget&)>;
    struct SCase {
        const char* what;
        Change change;
        const char* expected;
    };
    // Each change comes after the row answered questions, so a stale copy of its spans shows.
    const SCase cases[] = {
        { "an insert in order", [](CTNTrackWidget& row) { row.insertClipDataSorted(viewAt(3000, 3500)); },
            "0-1000 1000-3000 3000-3500 4000-4500" },
        { "a removal", [](CTNTrackWidget& row) { row.removeClipData(row.getSharedClipDataByIndex(1)); },
            "0-1000 4000-4500" },
        { "a take", [](CTNTrackWidget& row) { row.takeClipDataAt(0); }, "1000-3000 4000-4500" },
        { "a ripple insert", [](CTNTrackWidget& row) { row.insertClipDataAtTime(300, viewAt(0, 250)); },
            "0-250 250-1250 1250-3250 4250-4750" },
        { "a shift", [](CTNTrackWidget& row) { row.shiftClips(1, 2, 700); }, "0-1000 1700-3700 4700-5200" },
        // The commands write a view's times themselves.
        { "a move to a later time",
            [](CTNTrackWidget& row) {
                CTNClipData& last = *row.getClipDataByIndex(2);
                last.inPoint = 8000;
                last.outPoint = 8500;
            },
            "0-1000 1000-3000 8000-8500" },
        { "a trim", [](CTNTrackWidget& row) { row.getClipDataByIndex(1)->outPoint -= 1200; },
            "0-1000 1000-1800 4000-4500" },
        { "a split",
            [](CTNTrackWidget& row) {
                row.getClipDataByIndex(1)->outPoint = 2000;
                row.insertClipData(2, viewAt(2000, 3000));
            },
            "0-1000 1000-2000 2000-3000 4000-4500" },
        { "a new time range", [](CTNTrackWidget& row) { row.getClipDataByIndex(0)->setTimeRange(500, 900, false); },
            "500-900 1000-3000 4000-4500" },
        { "a reorder",
            [](CTNTrackWidget& row) {
                row.getClipDataByIndex(0)->setTimeRange(6000, 7000, false);
                row.sortByInPoint();
            },
            "1000-3000 4000-4500 6000-7000" },
        { "a clear", [](CTNTrackWidget& row) { row.clearClipDatas(); }, "" },
    };
    for (const SCase& test : cases) {
        CTNTrackWidget row(CTNTrackWidget::kVideoRow);
        row.insertClipData(0, viewAt(0, 1000));
        row.insertClipData(1, viewAt(1000, 3000));
        row.insertClipData(2, viewAt(4000, 4500));
        ASSERT_TRUE(searchesAgreeWithViews(row)) << test.what;
        test.change(row);
        EXPECT_EQ(spans(row), QString::fromLatin1(test.expected)) << test.what;
        EXPECT_TRUE(searchesAgreeWithViews(row)) << test.what;
    }
}

TEST_F(CTNTrackWidgetTest, SearchedLookupsHoldOverRowsOfAnyShape)
{
    // The spans are searched in buckets of time; rows of very unequal views, empty views and
    // views far out must answer as the scan does.
    const std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> rows = {
        {},
        { { 0, 1 } },
        { { 7200000, 7201000 } },
        { { 0, 10 }, { 10, 20 }, { 20, 30 }, { 30, 40 }, { 3600000, 3600040 } },
        { { 100, 100 }, { 100, 400 }, { 400, 400 }, { 900, 1500 } },
        { { 0, 1000 }, { 1000, 2000 }, { 2000, 3000 }, { 3000, 4000 }, { 4000, 5000 } },
        { { 5, 6 }, { 1000000, 3000000 }, { 3000000, 3000001 } },
    };
    for (std::size_t shape = 0; shape < rows.size(); ++shape) {
        CTNTrackWidget row(CTNTrackWidget::kAudioRow);
        for (const auto& [in, out] : rows[shape])
            row.insertClipData(row.getClipCount(), viewAt(in, out, STNClipViewFields::kAudioClip));
        EXPECT_TRUE(searchesAgreeWithViews(row)) << "shape " << shape;
    }
}

TEST_F(CTNTrackWidgetTest, AttractedPlacementSnapsToTheNearerNeighbourAndNeverLeftOfTheOrigin)
{
    CTNTrackWidget row(CTNTrackWidget::kVideoRow);
    row.insertClipData(0, viewAt(0, 1000));
    row.insertClipData(1, viewAt(3000, 4000));
    const QSharedPointer<CTNClipData> moved = viewAt(1500, 2500);
    row.insertClipDataSorted(moved);
    const CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();

    // 8 pixels right of the first clip's end: its out point.
    std::int64_t attraction = -1;
    EXPECT_TRUE(row.placeClipAtXAttracted(moved.data(), state->timeToRowX(1080), attraction));
    EXPECT_EQ(moved->inPoint, 1000);
    EXPECT_EQ(attraction, 1000);
    // Its right edge 10 pixels short of the second clip: it ends where that one begins. (A left
    // probe that meets the dragged clip itself places it freely: it starts far away.)
    row.placeClipAtX(moved.data(), state->timeToRowX(7000));
    EXPECT_TRUE(row.placeClipAtXAttracted(moved.data(), state->timeToRowX(1900), attraction));
    EXPECT_EQ(moved->outPoint, 3000);
    EXPECT_EQ(attraction, 3000);
    // Both near: the left one wins.
    const QSharedPointer<CTNClipData> narrow = viewAt(0, 1200);
    narrow->setTimeRange(5000, 6200, false);
    row.insertClipDataSorted(narrow);
    row.removeClipData(moved);
    const QSharedPointer<CTNClipData> small = viewAt(0, 1900);
    row.insertClipDataSorted(small);
    EXPECT_TRUE(row.placeClipAtXAttracted(small.data(), state->timeToRowX(1050), attraction));
    EXPECT_EQ(small->inPoint, 1000);
    // Nothing near: free placement on the frame grid.
    row.removeClipData(small);
    const QSharedPointer<CTNClipData> free = viewAt(0, 500);
    row.insertClipDataSorted(free);
    attraction = -1;
    row.placeClipAtX(free.data(), state->timeToRowX(9000));
    EXPECT_FALSE(row.placeClipAtXAttracted(free.data(), state->timeToRowX(7000), attraction));
    EXPECT_EQ(free->inPoint, state->rowXToTime(state->timeToRowX(7000)));
    EXPECT_EQ(attraction, -1);
    // Left of the origin counts as the origin.
    CTNTrackWidget open(CTNTrackWidget::kAudioRow);
    const QSharedPointer<CTNClipData> sound = viewAt(2000, 2500, STNClipViewFields::kAudioClip);
    open.insertClipData(0, sound);
    EXPECT_FALSE(open.placeClipAtXAttracted(sound.data(), 10, attraction));
    EXPECT_EQ(sound->inPoint, 0);
    EXPECT_EQ(spans(row), QStringLiteral("0-1000 3000-4000 5000-6200 7000-7500"));
}

TEST_F(CTNTrackWidgetTest, TheMainRowSwapsClipsOnlyPastTheNeighboursCentre)
{
    const CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    const auto rowOf = [] {
        auto row = std::make_unique<CTNTrackWidget>(CTNTrackWidget::kMainRow);
        row->insertClipData(0, viewAt(0, 1000));
        row->insertClipData(1, viewAt(1000, 3000));
        row->insertClipData(2, viewAt(3000, 4000));
        row->rebuildTransitions();
        return row;
    };
    // The first clip dragged right: its right edge short of the middle clip's centre (2000 ms).
    auto row = rowOf();
    CTNClipData* first = row->getClipDataByIndex(0);
    row->moveClipInMainTrack(first, state->timeToRowX(900), false);
    EXPECT_EQ(spans(*row), QStringLiteral("0-1000 1000-3000 3000-4000"));
    EXPECT_EQ(row->getClipDataByIndex(0), first);
    // Past it: the two change places, the transitions follow their clips' new cuts.
    row->moveClipInMainTrack(first, state->timeToRowX(1100), false);
    EXPECT_EQ(spans(*row), QStringLiteral("0-2000 2000-3000 3000-4000"));
    EXPECT_EQ(row->getClipDataByIndex(1), first);
    const QSharedPointer<CTNClipData> after = row->getTransitionOf(first);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->inPoint + after->length() / 2, 3000);

    // The last clip dragged left past the middle clip's centre.
    row = rowOf();
    CTNClipData* last = row->getClipDataByIndex(2);
    row->moveClipInMainTrack(last, state->timeToRowX(2100), true);
    EXPECT_EQ(spans(*row), QStringLiteral("0-1000 1000-3000 3000-4000"));
    row->moveClipInMainTrack(last, state->timeToRowX(1900), true);
    EXPECT_EQ(spans(*row), QStringLiteral("0-1000 1000-2000 2000-4000"));
    EXPECT_EQ(row->getClipDataByIndex(1), last);
}

TEST_F(CTNTrackWidgetTest, APressHitsATransitionByItsIconOrWhileSelectedByItsTime)
{
    CTNTrackWidget row(CTNTrackWidget::kVideoRow);
    row.insertClipData(0, viewAt(0, 2000));
    row.insertClipData(1, viewAt(2000, 4000));
    row.rebuildTransitions();
    CTNClipData* join = row.getTransitionAfterIndex(0).data();
    ASSERT_NE(join, nullptr);
    // The join covers 1.5 s to 2.5 s, x 248 to 348; its icon is the 20 x 20 square about (298, 35).
    EXPECT_EQ(row.getTransitionAt(2000, QPoint(298, 35)), join);
    EXPECT_EQ(row.getTransitionAt(100, QPoint(289, 26)), join);
    EXPECT_EQ(row.getTransitionAt(2000, QPoint(286, 35)), nullptr);
    EXPECT_EQ(row.getItemAt(2100, QPoint(286, 35)), row.getClipDataByIndex(1));
    // At the cut both rectangles hold x: the first one answers.
    EXPECT_EQ(row.getClipDataAtX(298), row.getClipDataByIndex(0));
    EXPECT_EQ(row.getClipDataAtX(299), row.getClipDataByIndex(1));

    CTNTimelineWidgetManager::getInstance()->addSelectedClipData(join);
    EXPECT_EQ(row.getTransitionAt(100, QPoint(298, 35)), nullptr) << "selected, pressed outside its time";
    EXPECT_EQ(row.getTransitionAt(1600, QPoint(260, 60)), nullptr) << "not yet valid for a drag";
    join->isValid = true;
    EXPECT_EQ(row.getTransitionAt(1600, QPoint(260, 60)), join);
    // The point is given in the coordinates of the row's parent.
    row.move(0, 100);
    EXPECT_EQ(row.getTransitionAt(1600, QPoint(298, 135)), join);
}

TEST_F(CTNTrackWidgetTest, AGroupDragSpansTheLongerOfItsVideoAndItsSound)
{
    const QSharedPointer<CTNClipData> caption = viewAt(0, 2500, 5);
    const QSharedPointer<CTNClipData> video1 = viewAt(0, 3000);
    const QSharedPointer<CTNClipData> video2 = viewAt(3000, 6000);
    const QSharedPointer<CTNClipData> sound = viewAt(0, 5000, STNClipViewFields::kAudioClip);
    EXPECT_EQ(CTNTrackWidget::groupDuration({}), 0);
    EXPECT_EQ(CTNTrackWidget::groupDuration({ caption }), 2500);
    EXPECT_EQ(CTNTrackWidget::groupDuration({ sound, video1, video2 }), 6000);
    EXPECT_EQ(CTNTrackWidget::groupDuration({ sound, video1 }), 5000);

    int anchor = -2;
    EXPECT_EQ(CTNTrackWidget::groupRect({ sound, video1, video2 }, anchor), QRect(98, 0, 600, 70));
    EXPECT_EQ(anchor, 1);
    EXPECT_EQ(CTNTrackWidget::groupRect({ sound, video1 }, anchor), QRect(98, 0, 500, 50));
    EXPECT_EQ(anchor, 0);
    EXPECT_EQ(CTNTrackWidget::groupRect({ caption }, anchor), QRect(98, 0, 250, 26));
    EXPECT_TRUE(CTNTrackWidget::groupRect({}, anchor).isNull());
}

TEST_F(CTNTrackWidgetTest, OnlyTheMainRowReportsItsSizeAndPlaceAndThePinnedCopyFollowsItsWidth)
{
    CTNTrackWidget main(CTNTrackWidget::kMainRow);
    CTNTrackWidget pinned(CTNTrackWidget::kMainRow);
    pinned.setFrozen(true);
    CTNTrackWidget overlay(CTNTrackWidget::kVideoRow);
    QObject::connect(&main, &CTNTrackWidget::mainTrackSizeChanged, &pinned, &CTNTrackWidget::on_mainTrackSizeChanged);
    QSignalSpy sizes(&main, &CTNTrackWidget::mainTrackSizeChanged);
    QSignalSpy places(&main, &CTNTrackWidget::mainTrackPosChanged);
    QSignalSpy pinnedSizes(&pinned, &CTNTrackWidget::mainTrackSizeChanged);
    QSignalSpy overlaySizes(&overlay, &CTNTrackWidget::mainTrackSizeChanged);
    for (CTNTrackWidget* row : { &main, &pinned, &overlay }) {
        row->setGeometry(0, 0, 800, 40);
        row->show();
        row->setGeometry(10, 20, 900, 40);
    }
    ASSERT_FALSE(sizes.isEmpty());
    EXPECT_EQ(sizes.last().at(0).toInt(), 900);
    EXPECT_FALSE(places.isEmpty());
    EXPECT_TRUE(pinnedSizes.isEmpty());
    EXPECT_TRUE(overlaySizes.isEmpty());
    main.resize(1200, 70);
    EXPECT_EQ(pinned.size(), QSize(1200, 70));
    EXPECT_TRUE(main.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(main.objectName(), QStringLiteral("trackWidget"));
}

} // namespace
