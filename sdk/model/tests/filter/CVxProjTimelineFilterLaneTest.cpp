/*
 * Drives two lanes over one timeline, one that lets filters overlap and one that is exclusive, and
 * checks where filters end up after inserts, trims, moves, span edits and removals. Filters are
 * built by the fixture's helpers, which set the range first and then insert into the lane. Edits
 * are then made either through the filter, which respects its lane neighbours, or through the
 * lane, which shifts several filters at once. Plain small integers serve as times, so the results
 * can be worked out by hand.
 */
#include "CVxProjTimelineFilterLane.h"
#include "CTestProjContext.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineGraphCompositor.h"
#include "CVxProjTimelineVideoFx.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using TimeSpan = std::pair<std::int64_t, std::int64_t>;

// A timeline filter that records the moves its lane makes.
class CMoveRecordingFilter : public CVxProjTimelineFilter {
public:
    CMoveRecordingFilter(CVxProjTimeline* timeline, CVxAppFxInstance* instance, IVxProjContextResources* resources)
        : CVxProjTimelineFilter(timeline, instance, resources, VxProjTimelineCaptionType)
    {
    }
    void onMoved(std::int64_t offset) override { moves.push_back(offset); }
    std::vector<std::int64_t> moves;

protected:
    // Protected, so a filter can't live on the stack or be deleted directly; its life is governed
    // by the references to it.
    ~CMoveRecordingFilter() override = default;
};

struct TimelineFilterLaneTest : LoggerTest {
    CTestProjContext context;
    // Declared before the lanes, since both are initialised with this timeline's pointer.
    CVxRefPtr<CVxProjTimeline> timeline = context.makeTimeline();
    CVxProjTimelineFilterLane captions { timeline.get(), false };
    CVxProjTimelineFilterLane compositors { timeline.get(), true };

    CVxRefPtr<CMoveRecordingFilter> caption(std::int64_t in, std::int64_t out, bool affinity = true)
    {
        CVxRefPtr<CVxAppFxInstance> instance = context.createVideoAppFx("Box Blur");
        CVxRefPtr<CMoveRecordingFilter> filter(new CMoveRecordingFilter(timeline.get(), instance.get(), &context));
        // The range has to be in place before the insert, because the lane sorts by it and, if
        // exclusive, tests it for overlap.
        filter->setRange(in, out);
        filter->setClipAffinityEnabled(affinity);
        EXPECT_TRUE(captions.insert(filter.get()));
        return filter;
    }
    // With expectInserted false the returned filter exists but is in no lane.
    CVxRefPtr<CVxProjTimelineGraphCompositor> compositor(std::int64_t in, std::int64_t out, bool expectInserted = true)
    {
        CVxRefPtr<CVxAppFxInstance> instance = context.createVideoAppFx("Box Blur");
        CVxRefPtr<CVxProjTimelineGraphCompositor> filter(
            new CVxProjTimelineGraphCompositor(timeline.get(), instance.get(), &context, 0));
        filter->setRange(in, out);
        EXPECT_EQ(compositors.insert(filter.get()), expectInserted);
        return filter;
    }
    static std::pair<std::int64_t, std::int64_t> span(const CVxProjTimelineFilter& filter)
    {
        return { filter.getInPoint(), filter.getOutPoint() };
    }
};

TEST_F(TimelineFilterLaneTest, PointsStayInsideTheFilterAndItsNeighbours)
{
    auto single = caption(40, 60);
    // From [40, 60) the in-point stops one short of the out-point, at 59, and then at 0. The
    // out-point in turn stops one past the in-point, at 1, so a filter keeps a length of at least
    // 1.
    EXPECT_EQ(single->changeInPoint(70), 59);
    EXPECT_EQ(single->changeInPoint(-5), 0);
    EXPECT_EQ(single->changeOutPoint(-5), 1);
    single->movePosition(-100);
    EXPECT_EQ(span(*single), TimeSpan(0, 1));

    auto early = compositor(0, 10);
    auto late = compositor(20, 30);
    // late stops at early's end, 10, and now starts there, so early has no room left to grow and
    // stays at 10.
    EXPECT_EQ(late->changeInPoint(5), 10);
    EXPECT_EQ(early->changeOutPoint(25), 10);
    EXPECT_EQ(compositors.next(early.get()), late.get());
    EXPECT_EQ(captions.next(early.get()), nullptr);
}

TEST_F(TimelineFilterLaneTest, ExclusiveLaneRefusesOverlapsAndSharedStarts)
{
    auto early = compositor(0, 1);
    auto late = compositor(20, 30);
    std::string log = debugOutputOf([&] { compositor(0, 5, false); });
    EXPECT_NE(log.find("Region of filter has been occupied by other filter(s)!"), std::string::npos);
    // [25, 40) runs into [20, 30) although the starts differ.
    compositor(25, 40, false);

    late->movePosition(5);
    EXPECT_EQ(late->getInPoint(), 25);
    // late is now [25, 35). Moving by -25 would give [0, 5), which hits early's [0, 1), and the
    // whole move is dropped rather than shortened.
    log = debugOutputOf([&] { late->movePosition(-25); });
    EXPECT_NE(log.find("Region of filter to move has been occupied by other filter(s)!"), std::string::npos);
    EXPECT_EQ(late->getInPoint(), 25);
    std::vector<CVxProjTimelineFilter*> found;
    compositors.filtersAt(27, &found);
    // 27 also lies in the refused [25, 40), so a single hit shows that the refused filter didn't
    // stay in the lane.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], late.get());
}

TEST_F(TimelineFilterLaneTest, OpeningASpanCutsStraddlersAndMovesLaterOnes)
{
    auto straddling = caption(5, 20);
    auto later = caption(12, 20);
    auto unattached = caption(12, 20, false);
    // Opening 5 at 10 trims [5, 20) to end at 10 and shifts [12, 20) to [17, 25). The filter
    // without clip affinity keeps its place.
    captions.openSpan(10, 5, [](CVxProjTimelineFilter*) { ADD_FAILURE() << "nothing is removed"; });
    EXPECT_EQ(span(*straddling), TimeSpan(5, 10));
    EXPECT_EQ(span(*later), TimeSpan(17, 25));
    EXPECT_EQ(later->moves, (std::vector<std::int64_t> { 5 }));
    EXPECT_EQ(span(*unattached), TimeSpan(12, 20));
    std::vector<CVxProjTimelineFilter*> order;
    for (CVxProjTimelineFilter* filter = captions.first(); filter; filter = captions.next(filter))
        order.push_back(filter);
    // unattached was inserted last but now precedes later, 12 against 17, so the lane order
    // follows the shift.
    EXPECT_EQ(order, (std::vector<CVxProjTimelineFilter*> { straddling.get(), unattached.get(), later.get() }));
}

TEST_F(TimelineFilterLaneTest, ClosingASpanRemovesWhatLiesInsideAndPullsLaterOnes)
{
    auto inside = caption(11, 14);
    auto later = caption(16, 20);
    std::vector<CVxProjTimelineFilter*> removed;
    // The closed span is [10, 15). [11, 14) lies wholly inside and goes, while [16, 20) moves back
    // by 5.
    captions.closeSpan(10, 5, [&](CVxProjTimelineFilter* filter) { removed.push_back(filter); });
    EXPECT_EQ(removed, (std::vector<CVxProjTimelineFilter*> { inside.get() }));
    EXPECT_TRUE(inside->isDetached());
    EXPECT_EQ(span(*later), TimeSpan(11, 15));
    EXPECT_EQ(later->moves, (std::vector<std::int64_t> { -5 }));
    EXPECT_EQ(captions.first(), later.get());
}

TEST_F(TimelineFilterLaneTest, RemovingGivesTheNextAndEqualStartsKeepTheirOrder)
{
    auto first = caption(10, 20);
    auto second = caption(10, 15);
    auto third = caption(30, 40);
    EXPECT_EQ(captions.first(), first.get());
    EXPECT_EQ(captions.next(first.get()), second.get());
    EXPECT_EQ(captions.remove(second.get()), third.get());
    EXPECT_EQ(captions.next(first.get()), third.get());
    EXPECT_EQ(captions.remove(third.get()), nullptr);
    EXPECT_EQ(captions.last(), first.get());

    // A graph compositor stops the engine before each change.
    auto only = compositor(0, 10);
    // Counted after the insert, so that just the trim is measured.
    const auto stops = context.released.size();
    only->changeOutPoint(20);
    EXPECT_EQ(context.released.size(), stops + 1);
}

} // namespace
