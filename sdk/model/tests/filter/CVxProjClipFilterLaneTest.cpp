/*
 * Checks the chain that keeps a clip's filters sorted by in point. A filter is made unattached,
 * inserted into a lane, and from then on is linked to its neighbours until it is detached or the
 * lane is cleared. It can belong to one lane at a time, and this link state also decides whether
 * later edits to the filter are stored.
 */
#include "CVxProjClipFilterLane.h"
#include "CVxProjVideoFx.h"
#include "ProjClipFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ClipFilterLaneTest : ProjClipFixture {
    CVxProjVideoClip* clip = addStill(0, 10000000);

    // The returned filter has its range set with -1 as its end and is in no lane yet. The
    // reference pointer lets a test go on examining it after the lane has let go of it.
    CVxRefPtr<CVxProjVideoFx> filterAt(std::int64_t inPoint)
    {
        CVxRefPtr<CVxAppFxInstance> instance = context.createVideoAppFx("Box Blur");
        CVxRefPtr<CVxProjVideoFx> filter(new CVxProjVideoFx(clip, 0, instance.get(), &context));
        filter->setRange(inPoint, -1);
        return filter;
    }

    static std::vector<CVxProjClipFilter*> walk(const CVxProjClipFilterLane& lane)
    {
        std::vector<CVxProjClipFilter*> order;
        for (CVxProjClipFilter* filter = lane.getFirst(); filter; filter = lane.getNext(filter))
            order.push_back(filter);
        return order;
    }
};

TEST_F(ClipFilterLaneTest, OrdersByInPointAndKeepsInsertionOrderOfEqualOnes)
{
    CVxProjClipFilterLane lane(clip);
    auto late = filterAt(500);
    auto first = filterAt(100);
    auto second = filterAt(100);
    auto early = filterAt(0);
    // Inserted out of order on purpose: 500, 100, 100, 0 must come out as 0, 100, 100, 500, with
    // the two equal ones in the order they were added.
    for (auto* filter : { late.get(), first.get(), second.get(), early.get() })
        ASSERT_TRUE(lane.insert(filter));

    const std::vector<CVxProjClipFilter*> expected { early.get(), first.get(), second.get(), late.get() };
    EXPECT_EQ(walk(lane), expected);
    EXPECT_EQ(late->previous(), second.get());

    // Leaving the chain joins the neighbours.
    first->detach(&context);
    EXPECT_EQ(early->next(), second.get());
    EXPECT_EQ(second->previous(), early.get());
}

TEST_F(ClipFilterLaneTest, RefusesFiltersThatAlreadyBelongSomewhere)
{
    CVxProjClipFilterLane lane(clip);
    CVxProjClipFilterLane other(clip);
    auto filter = filterAt(0);
    auto stranger = filterAt(0);
    ASSERT_TRUE(lane.insert(filter.get()));
    ASSERT_TRUE(other.insert(stranger.get()));

    EXPECT_FALSE(lane.insert(filter.get()));
    // A filter still linked in one lane must be refused by another, since sharing its links would
    // corrupt both chains.
    EXPECT_FALSE(other.insert(filter.get()));
    EXPECT_FALSE(lane.insert(nullptr));
    EXPECT_EQ(walk(lane).size(), 1u);
    EXPECT_EQ(walk(other).size(), 1u);
    // Asking a lane for the successor of a filter from another lane gives null, so a walk cannot
    // cross into a foreign chain.
    EXPECT_EQ(lane.getNext(stranger.get()), nullptr);
}

TEST_F(ClipFilterLaneTest, ClearDetachesOnlyWhileTheClipIsInATimeline)
{
    auto kept = filterAt(0);
    {
        CVxProjClipFilterLane lane(clip);
        ASSERT_TRUE(lane.insert(kept.get()));
        // The clip is on the timeline here, so clearing also detaches the filter, which outlives
        // the lane through the test's own reference.
        lane.clear();
        EXPECT_TRUE(lane.isEmpty());
    }
    EXPECT_TRUE(kept->isDetached());
}

TEST_F(ClipFilterLaneTest, ZValueIsStoredOnlyWhileAttached)
{
    auto filter = filterAt(0);
    filter->setZValue(2.5f);
    EXPECT_EQ(filter->getZValue(), 2.5f);
    filter->detach(&context);
    // After detaching, the write is silently ignored and the earlier 2.5 remains readable.
    filter->setZValue(7.0f);
    EXPECT_EQ(filter->getZValue(), 2.5f);
}

} // namespace
