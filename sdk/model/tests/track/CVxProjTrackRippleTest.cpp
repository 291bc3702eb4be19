#include "CVxProjTimelineFilter.h"
#include "ProjClipFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace {

// A stand-in for a timeline caption: any filter of the caption lane follows the content.
class CRippleCaption : public CVxProjTimelineFilter {
public:
    CRippleCaption(CVxProjTimeline* timeline, CVxAppFxInstance* instance, IVxProjContextResources* resources)
        : CVxProjTimelineFilter(timeline, instance, resources, VxProjTimelineCaptionType)
    {
    }

protected:
    ~CRippleCaption() override = default;
};

// Four touching 1 s stills on the only video track, and a caption over the third one.
struct ProjTrackRippleTest : ProjClipFixture {
    ProjTrackRippleTest()
    {
        for (int i = 0; i < 4; ++i)
            addStill(0, 1000000);
        caption = captionOver(2000000, 3000000);
    }

    CVxRefPtr<CRippleCaption> captionOver(std::int64_t in, std::int64_t out)
    {
        CVxRefPtr<CVxAppFxInstance> instance = context.createVideoAppFx("Box Blur");
        CVxRefPtr<CRippleCaption> filter(new CRippleCaption(timeline.get(), instance.get(), &context));
        filter->setRange(in, out);
        std::lock_guard<std::mutex> hold(timeline->filterMutex());
        EXPECT_TRUE(timeline->captionLane().insert(filter.get()));
        return filter;
    }
    std::pair<std::int64_t, std::int64_t> captionSpan() const
    {
        EXPECT_EQ(caption->lane(), &timeline->captionLane());
        return { caption->getInPoint(), caption->getOutPoint() };
    }

    CVxRefPtr<CRippleCaption> caption;
};

using RippleEdit = std::function<void()>;

TEST_F(ProjTrackRippleTest, TimelineCaptionsFollowTheContentOfTheOnlyVideoTrack)
{
    struct SCase {
        const char* edit;
        RippleEdit run;
        std::pair<std::int64_t, std::int64_t> caption;
    };
    const SCase cases[] = {
        { "insert before", [this] { videoTrack->insertClipTrimmed(still(), 0, 500000, 1); }, { 2500000, 3500000 } },
        { "insert after", [this] { videoTrack->insertClipTrimmed(still(), 0, 500000, 3); }, { 2000000, 3000000 } },
        { "remove before, closing", [this] { videoTrack->removeClip(0, false); }, { 1000000, 2000000 } },
        { "remove before, keeping space", [this] { videoTrack->removeClip(0, true); }, { 2000000, 3000000 } },
        { "remove a range before", [this] { videoTrack->removeRange(200000, 700000, false); }, { 1500000, 2500000 } },
        { "lengthen the clip before",
            [this] {
                CVxProjClip* clip = videoTrack->getClipByIndex(1);
                clip->changeTrimOutPoint(1400000, true);
            },
            { 2400000, 3400000 } },
        { "shorten the clip before", [this] { videoTrack->getClipByIndex(1)->changeTrimInPoint(250000, true); },
            { 1750000, 2750000 } },
        { "speed up the clip before", [this] { videoTrack->getClipByIndex(0)->changeSpeed(2.0, false); },
            { 1500000, 2500000 } },
        { "move the first clip to the end", [this] { videoTrack->moveClip(0, 3); }, { 1000000, 2000000 } },
        { "move the last clip to the start", [this] { videoTrack->moveClip(3, 0); }, { 3000000, 4000000 } },
        // Moves to a time: the caption keeps to the third clip wherever the move puts it.
        { "move a clip to the start, closing its place", [this] { videoTrack->moveClipToPosition(1, 0, true, false); },
            { 2000000, 3000000 } },
        { "move the first clip to the end, closing its place",
            [this] { videoTrack->moveClipToPosition(0, 4000000, false, false); }, { 1000000, 2000000 } },
    };
    for (const SCase& c : cases) {
        while (videoTrack->getClipCount())
            videoTrack->removeClip(0, true);
        for (int i = 0; i < 4; ++i)
            addStill(0, 1000000);
        timeline->captionLane().clear();
        caption = captionOver(2000000, 3000000);
        c.run();
        EXPECT_EQ(captionSpan(), c.caption) << c.edit;
    }
}

TEST_F(ProjTrackRippleTest, CaptionsOverRemovedContentAreCutOrGo)
{
    CVxRefPtr<CRippleCaption> across = captionOver(500000, 1500000);
    CVxRefPtr<CRippleCaption> loose = captionOver(2200000, 2400000);
    loose->setClipAffinityEnabled(false);
    ASSERT_TRUE(videoTrack->removeClip(2, false));
    // The caption over the removed clip goes; one without clip affinity stays where it was.
    EXPECT_EQ(caption->lane(), nullptr);
    EXPECT_EQ(loose->getInPoint(), 2200000);
    EXPECT_EQ(timeline->captionLane().first(), across.get());

    ASSERT_TRUE(videoTrack->removeRange(1000000, 2000000, false));
    EXPECT_EQ(across->getInPoint(), 500000);
    EXPECT_EQ(across->getOutPoint(), 1000000);
}

TEST_F(ProjTrackRippleTest, MovingAClipOverOthersLeavesTheCaptionsAfterItInPlace)
{
    CVxRefPtr<CRippleCaption> late = captionOver(3500000, 4000000);
    ASSERT_TRUE(videoTrack->moveClipToPosition(0, 1500000, false, true));
    EXPECT_EQ(late->getInPoint(), 3500000);
    EXPECT_EQ(late->getOutPoint(), 4000000);

    ASSERT_TRUE(videoTrack->moveClipToPosition(3, 0, true, false));
    EXPECT_EQ(late->lane(), nullptr);
}

TEST_F(ProjTrackRippleTest, CaptionsStayWhenTheTimelineHasSeveralVideoTracks)
{
    CVxRefPtr<CVxProjVideoTrack> second;
    ASSERT_EQ(timeline->appendVideoTrack(&second), 1);
    ASSERT_TRUE(videoTrack->removeClip(0, false));
    ASSERT_EQ(videoTrack->insertClipTrimmed(still(), 0, 300000, 0), 0);
    EXPECT_EQ(captionSpan(), (std::pair<std::int64_t, std::int64_t>(2000000, 3000000)));
    ASSERT_TRUE(timeline->removeVideoTrack(1));
    ASSERT_TRUE(audioTrack->removeRange(0, 10, false));
    EXPECT_EQ(captionSpan(), (std::pair<std::int64_t, std::int64_t>(2000000, 3000000)));
}

TEST_F(ProjTrackRippleTest, EngineThreadsWalkTheCaptionsWhileEditsRippleThem)
{
    for (int i = 0; i < 8; ++i)
        captionOver(4000000 + i * 100000, 4050000 + i * 100000);
    std::atomic<bool> done { false };
    std::thread engine([&] {
        while (!done) {
            std::lock_guard<std::mutex> hold(timeline->filterMutex());
            std::int64_t previousIn = -1;
            for (CVxProjTimelineFilter* filter = timeline->captionLane().first(); filter; filter = filter->next()) {
                EXPECT_GE(filter->getInPoint(), previousIn);
                EXPECT_LT(filter->getInPoint(), filter->getOutPoint());
                previousIn = filter->getInPoint();
            }
        }
    });
    for (int i = 0; i < 20; ++i) {
        ASSERT_GE(videoTrack->insertClipTrimmed(still(), 0, 250000, 0), 0);
        ASSERT_TRUE(videoTrack->removeClip(0, false));
    }
    done = true;
    engine.join();
    EXPECT_EQ(captionSpan(), (std::pair<std::int64_t, std::int64_t>(2000000, 3000000)));
}

} // namespace
