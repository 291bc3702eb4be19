/*
 * Checks the timeline's two filter lanes, video effects and graph compositors, over a 4 s still.
 * Video effects may overlap and are ordered by in point, while a compositor is refused where
 * another one already lies. An effect is reachable both by walking its lane and by its item id,
 * and the tests hold the two views together through adding, removing and detaching. The context's
 * released list records when an edit stopped the engine for a timeline, so clearing it before a
 * call isolates what that call did.
 */
#include "CVxProjTimelineGraphCompositor.h"
#include "CVxProjTimelineVideoFx.h"
#include "ProjClipFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A timeline 4 s long, so that filters have a duration to start in.
struct ProjTimelineFiltersTest : ProjClipFixture {
    ProjTimelineFiltersTest() { addStill(0, 4000000); }

    // A failed add shows up as a test failure here and hands back an empty reference.
    CVxRefPtr<CVxProjTimelineVideoFx> addVideoFx(std::int64_t in, std::int64_t duration)
    {
        CVxRefPtr<CVxProjTimelineVideoFx> fx;
        EXPECT_TRUE(timeline->addBuiltinTimelineVideoFx(in, duration, "Box Blur", &fx));
        return fx;
    }
    std::vector<CVxProjTimelineVideoFx*> videoFxInLaneOrder() const
    {
        std::vector<CVxProjTimelineVideoFx*> order;
        for (auto* fx = timeline->getFirstTimelineVideoFx(); fx; fx = timeline->getNextTimelineVideoFx(fx))
            order.push_back(fx);
        return order;
    }
};

TEST_F(ProjTimelineFiltersTest, VideoFxAddersCheckTheirRange)
{
    struct SCase {
        std::int64_t in;
        std::int64_t duration;
        CVxByteArray name;
        bool added;
        const char* message;
    };
    // The range check looks at the start and not at the end: an effect from 3999999 for 10 s is
    // accepted and keeps its full out point of 13999999, while a start at exactly 4000000 is
    // already outside. An empty effect name is refused even with a good range.
    const SCase cases[] = {
        { 3999999, 10000000, "Box Blur", true, nullptr },
        { 4000000, 1000, "Box Blur", false, "Timeline video Fx go beyond timeline duration!" },
        { -1, 1000, "Box Blur", false, nullptr },
        { 0, 0, "Box Blur", false, nullptr },
        { 0, 1000, "", false, nullptr },
    };
    for (const SCase& c : cases) {
        CVxRefPtr<CVxProjTimelineVideoFx> fx;
        bool added = false;
        // The add runs inside the capture so that its message and its result can be checked
        // together.
        const std::string log
            = debugOutputOf([&] { added = timeline->addBuiltinTimelineVideoFx(c.in, c.duration, c.name, &fx); });
        EXPECT_EQ(added, c.added) << c.in;
        EXPECT_EQ(bool(fx), c.added) << c.in;
        if (c.message) {
            EXPECT_NE(log.find(c.message), std::string::npos) << log;
        }
        if (fx) {
            EXPECT_EQ(fx->getOutPoint(), c.in + c.duration);
        }
    }
}

TEST_F(ProjTimelineFiltersTest, VideoFxAreLaidOutByInPointAndFoundByItemId)
{
    // Added out of time order on purpose: the lane must sort by in point, and the two effects that
    // start at 2000000 must stay in the order in which they were added.
    CVxRefPtr<CVxProjTimelineVideoFx> late = addVideoFx(2000000, 1000000);
    CVxRefPtr<CVxProjTimelineVideoFx> early = addVideoFx(0, 3000000);
    CVxRefPtr<CVxProjTimelineVideoFx> alsoLate = addVideoFx(2000000, 500000);
    EXPECT_EQ(videoFxInLaneOrder(), (std::vector<CVxProjTimelineVideoFx*> { early.get(), late.get(), alsoLate.get() }));

    // Item ids and sequence numbers follow the order of making, not the lane.
    EXPECT_LT(late->effectInstance()->itemId(), early->effectInstance()->itemId());
    EXPECT_LT(late->effectInstance()->sequenceNumber(), early->effectInstance()->sequenceNumber());
    EXPECT_LT(early->effectInstance()->sequenceNumber(), alsoLate->effectInstance()->sequenceNumber());
    for (const auto* fx : { late.get(), early.get(), alsoLate.get() })
        EXPECT_EQ(timeline->findTimelineVideoFx(fx->effectInstance()->itemId()).get(), fx);

    std::vector<CVxProjTimelineVideoFx*> at;
    // 2200000 lies within all three spans: [0, 3 s), [2 s, 3 s) and [2 s, 2.5 s).
    timeline->getTimelineVideoFxByPosition(2200000, &at);
    EXPECT_EQ(at, (std::vector<CVxProjTimelineVideoFx*> { early.get(), late.get(), alsoLate.get() }));
    // Emptied by hand so that the next query is compared on its own results.
    at.clear();
    // The shortest effect ended at 2500000, so it is absent here.
    timeline->getTimelineVideoFxByPosition(2600000, &at);
    EXPECT_EQ(at, (std::vector<CVxProjTimelineVideoFx*> { early.get(), late.get() }));

    // Removal hands back the next one and takes the id out of the map with the lane entry.
    const std::int64_t lateId = late->effectInstance()->itemId();
    EXPECT_EQ(timeline->removeTimelineVideoFx(late.get()), alsoLate.get());
    EXPECT_TRUE(late->isDetached());
    EXPECT_FALSE(timeline->findTimelineVideoFx(lateId));
    // An effect that has already left the lane gives null, and so does removing the last one in
    // the lane. Null alone therefore does not tell whether anything was removed.
    EXPECT_EQ(timeline->removeTimelineVideoFx(late.get()), nullptr);
    EXPECT_EQ(timeline->removeTimelineVideoFx(alsoLate.get()), nullptr);
    EXPECT_EQ(videoFxInLaneOrder(), (std::vector<CVxProjTimelineVideoFx*> { early.get() }));
}

TEST_F(ProjTimelineFiltersTest, GraphCompositorsStopTheEngineAndNeverOverlap)
{
    CVxRefPtr<CVxProjTimelineGraphCompositor> first;
    // Building the fixture may already have recorded releases, so the list starts empty for the
    // call under test.
    context.released.clear();
    ASSERT_TRUE(timeline->addGraphCompositor(0, 1000000, CVxString("<graph/>"), 7, &first));
    EXPECT_EQ(context.released, std::vector<CVxProjTimeline*> { timeline.get() });
    EXPECT_EQ(first->parameter(), 7);
    EXPECT_EQ(first->effectInstance()->getStringParam("Description String"), CVxString("<graph/>"));
    EXPECT_FALSE(timeline->addGraphCompositor(0, 1000000, CVxString(), 0));
    // A compositor of no length is refused before it stops the engine.
    context.released.clear();
    EXPECT_FALSE(timeline->addGraphCompositor(5000000, 0, CVxString("<graph/>"), 0));
    EXPECT_FALSE(timeline->addGraphCompositor(5000000, -1, CVxString("<graph/>"), 0));
    EXPECT_TRUE(context.released.empty());

    CVxRefPtr<CVxProjTimelineGraphCompositor> refused;
    // The first compositor covers [0, 1000000), so a start at 999999 overlaps it by a single
    // microsecond and is refused.
    const std::string log = debugOutputOf(
        [&] { EXPECT_FALSE(timeline->addGraphCompositor(999999, 1000, CVxString("<graph/>"), 0, &refused)); });
    EXPECT_NE(log.find("Region of filter has been occupied by other filter(s)!"), std::string::npos) << log;
    EXPECT_FALSE(refused);
    CVxRefPtr<CVxProjTimelineGraphCompositor> second;
    // Out points are exclusive: starting exactly where the first compositor ends is no overlap.
    ASSERT_TRUE(timeline->addGraphCompositor(1000000, 1000, CVxString("<graph/>"), 0, &second));
    EXPECT_EQ(timeline->getFirstGraphCompositor(), first.get());
    EXPECT_EQ(timeline->getNextGraphCompositor(first.get()), second.get());
}

TEST_F(ProjTimelineFiltersTest, DetachEmptiesTheLanesAndTheirMaps)
{
    CVxRefPtr<CVxProjTimelineVideoFx> fx = addVideoFx(0, 1000000);
    CVxRefPtr<CVxProjTimelineGraphCompositor> compositor;
    ASSERT_TRUE(timeline->addGraphCompositor(0, 1000000, CVxString("<graph/>"), 0, &compositor));
    // Read before the detach, so that the map can be asked for an id it is known to have held.
    const std::int64_t id = fx->effectInstance()->itemId();
    // Detaching the timeline has to detach what its lanes hold too. The references kept by the
    // test let both filters be questioned afterwards.
    timeline->detach(&context);
    EXPECT_TRUE(fx->isDetached());
    EXPECT_TRUE(compositor->isDetached());
    EXPECT_FALSE(timeline->findTimelineVideoFx(id));
    EXPECT_EQ(timeline->getFirstTimelineVideoFx(), nullptr);
}

} // namespace
