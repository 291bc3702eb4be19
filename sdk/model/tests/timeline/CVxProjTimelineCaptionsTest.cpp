/*
 * Checks how captions are added, ordered, looked up and removed on a timeline that already plays a
 * 4 s still. Captions enter through the timeline's adders, are walked with getFirstCaption and
 * getNextCaption, and are looked up again by item id through the timeline callback, so an edit is
 * checked both in the lane and in what the engine is told. Ids are read while a caption is still
 * attached and asked for again once it is gone. Positions and durations are in microseconds.
 */
#include "CVxProjTimelineCaption.h"
#include "CVxProjTrackCaption.h"
#include "ProjClipFixture.h"
#include "SVxEffectQueryInfo.h"
#include "SVxTimelineCallback.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A timeline 4 s long.
struct ProjTimelineCaptionsTest : ProjClipFixture {
    ProjTimelineCaptionsTest() { addStill(0, 4000000); }

    // A refused add is recorded as a failure but does not stop the test, so a caller that needs
    // the caption gets an empty reference.
    CVxRefPtr<CVxProjTimelineCaption> caption(std::int64_t in, std::int64_t duration = 1000000)
    {
        CVxRefPtr<CVxProjTimelineCaption> made;
        EXPECT_TRUE(timeline->addCaption(CVxString::fromLatin1("Hello"), in, duration, false, CVxString(), &made));
        return made;
    }
    std::vector<CVxProjTimelineCaption*> captionsInLaneOrder() const
    {
        std::vector<CVxProjTimelineCaption*> order;
        for (auto* c = timeline->getFirstCaption(); c; c = timeline->getNextCaption(c))
            order.push_back(c);
        return order;
    }
    static std::int64_t idOf(const CVxProjAppFx& filter) { return filter.effectInstance()->itemId(); }
};

TEST_F(ProjTimelineCaptionsTest, AddersBoundTheInPointByTheTimeline)
{
    struct SCase {
        bool modular;
        std::int64_t in;
        std::int64_t duration;
        bool added;
        const char* message;
    };
    // For a plain caption only the in point is held against the 4 s: a start at 3999999 is
    // accepted although the caption then ends at 13999999, while 4000000 is refused. A modular
    // caption may start at 9000000, well past the end. The rows with a zero or negative duration
    // are refused for both kinds.
    const SCase cases[] = {
        { false, 3999999, 10000000, true, nullptr },
        { false, 4000000, 1000, false, "Timeline caption go beyond timeline duration!" },
        { false, -1, 1000, false, nullptr },
        { false, 0, 0, false, nullptr },
        { true, 9000000, 1000, true, nullptr },
        { true, 0, -5, false, nullptr },
    };
    for (const SCase& c : cases) {
        CVxRefPtr<CVxProjTimelineCaption> made;
        bool added = false;
        const CVxString text = CVxString::fromLatin1("Hi");
        const std::string log = debugOutputOf([&] {
            added = c.modular ? timeline->addModularCaption(text, c.in, c.duration, &made)
                              : timeline->addCaption(text, c.in, c.duration, false, CVxString(), &made);
        });
        EXPECT_EQ(added, c.added) << c.in;
        EXPECT_EQ(bool(made), c.added) << c.in;
        if (c.message) {
            EXPECT_NE(log.find(c.message), std::string::npos) << log;
        }
        if (made) {
            EXPECT_EQ(made->getOutPoint(), c.in + c.duration);
            EXPECT_EQ(made->isModular(), c.modular);
            EXPECT_TRUE(made->effectInstance()->getBoolParam("Is Caption"));
        }
    }
}

TEST_F(ProjTimelineCaptionsTest, CaptionsKeepLaneOrderAndAreRemovedFromTheEngineView)
{
    CVxRefPtr<CVxProjTimelineCaption> second = caption(2000000);
    CVxRefPtr<CVxProjTimelineCaption> first = caption(0, 3000000);
    CVxRefPtr<CVxProjTimelineCaption> third;
    // Shares its in point of 2000000 with the second caption but is added after it, so the tie has
    // to be settled by the order of adding.
    ASSERT_TRUE(timeline->createCaption(
        CVxString::fromLatin1("The end"), 2000000, 1000000, 2, CVxString(), false, false, &third));
    EXPECT_EQ(third->getCaptionRole(), 2);
    EXPECT_EQ(captionsInLaneOrder(), (std::vector<CVxProjTimelineCaption*> { first.get(), second.get(), third.get() }));
    std::vector<CVxProjTimelineCaption*> at;
    // 2500000 lies inside [0, 3 s) of the first caption and inside [2 s, 3 s) of the other two.
    timeline->getCaptionByPosition(2500000, &at);
    EXPECT_EQ(at.size(), 3u);

    SVxTimelineCallback* callback = timeline->timelineCallback();
    std::vector<std::int64_t> ids;
    callback->collectRenderItems(&ids);
    EXPECT_EQ(ids, (std::vector<std::int64_t> { idOf(*first), idOf(*second), idOf(*third) }));
    SVxEffectQueryInfo info;
    ASSERT_TRUE(callback->getItemInfo(idOf(*second), &info));
    EXPECT_EQ(info.itemKind, 1);
    EXPECT_EQ(info.inPoint, 2000000);
    EXPECT_EQ(info.outPoint, 3000000);

    // Copied before the removal, because the lookup afterwards must use the id the caption had
    // while it was in the lane.
    const std::int64_t id = idOf(*second);
    // The return value is the caption that followed the removed one, and null when the last one
    // goes.
    EXPECT_EQ(timeline->removeCaption(second.get()), third.get());
    EXPECT_TRUE(second->isDetached());
    EXPECT_FALSE(callback->getItemInfo(id, &info));
    EXPECT_EQ(timeline->removeCaption(third.get()), nullptr);
    EXPECT_EQ(captionsInLaneOrder(), (std::vector<CVxProjTimelineCaption*> { first.get() }));
}

TEST_F(ProjTimelineCaptionsTest, ACaptionARippleDropsIsNoLongerFoundByTheEngine)
{
    // Appended behind the 4 s still, this clip makes the timeline 6 s long, so that a caption may
    // start at 4500000.
    addStill(0, 2000000);
    CVxRefPtr<CVxProjTimelineCaption> dropped = caption(4500000);
    CVxRefPtr<CVxProjTimelineCaption> kept = caption(0);
    const std::int64_t id = idOf(*dropped);
    // Removing the second clip closes [4 s, 6 s), where the first caption starts.
    ASSERT_TRUE(videoTrack->removeClip(1, false));
    EXPECT_TRUE(dropped->isDetached());
    EXPECT_EQ(captionsInLaneOrder(), std::vector<CVxProjTimelineCaption*> { kept.get() });
    SVxEffectQueryInfo info;
    EXPECT_FALSE(timeline->timelineCallback()->getItemInfo(id, &info));
    EXPECT_TRUE(timeline->timelineCallback()->getItemInfo(idOf(*kept), &info));
}

TEST_F(ProjTimelineCaptionsTest, CaptionsOfEveryLevelFollowTheVideoSize)
{
    CVxRefPtr<CVxProjTimelineCaption> onTimeline = caption(0);
    CVxRefPtr<CVxProjTrackCaption> onTrack;
    ASSERT_TRUE(videoTrack->addCaption(CVxString::fromLatin1("Track"), 0, 1000000, false, CVxString(), &onTrack));
    const float before = onTimeline->scaleFactor();
    EXPECT_EQ(onTrack->scaleFactor(), before);
    ASSERT_TRUE(timeline->changeVideoSize(1920, 1080, false));
    // Going to 1920x1080 scales by 1920 / 1280 = 1.5, and a caption held by a track must follow
    // just as one held by the timeline does.
    EXPECT_FLOAT_EQ(onTimeline->scaleFactor(), before * 1.5f);
    EXPECT_FLOAT_EQ(onTrack->scaleFactor(), before * 1.5f);
}

} // namespace
