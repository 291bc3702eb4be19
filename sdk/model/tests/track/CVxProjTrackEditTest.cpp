/*
 * Checks the edits of a track: removing, splitting, placing and moving clips, and clips that play
 * another timeline. Most tests lay three touching 1 s stills, make one edit and compare the
 * resulting in and out points, together with the default transitions at the cuts. A transition is
 * found by the index of the clip before it, so edits that renumber clips must renumber transitions
 * too. Clips that play a child timeline hold a reference to it, and the later tests follow that
 * reference through splitting, removal and detaching.
 */
#include "CVxProjTransition.h"
#include "ProjClipFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Default transitions on, so that the cuts the edits make or remove show.
struct ProjTrackEditTest : ProjClipFixture {
    ProjTrackEditTest()
        : ProjClipFixture(0x4)
    {
    }

    // Three touching 1 s stills at 0, 1 s and 2 s.
    void addThree()
    {
        for (int i = 0; i < 3; ++i)
            addStill(0, 1000000);
    }
    // Besides collecting the spans it checks that each clip's stored index equals its place in the
    // track, so each comparison of places also covers the renumbering.
    std::vector<std::pair<std::int64_t, std::int64_t>> places() const
    {
        std::vector<std::pair<std::int64_t, std::int64_t>> spans;
        for (std::uint32_t i = 0; i < videoTrack->getClipCount(); ++i) {
            CVxProjClip* clip = videoTrack->getClipByIndex(i);
            EXPECT_EQ(clip->getIndex(), i);
            spans.emplace_back(clip->getInPoint(), clip->getOutPoint());
        }
        return spans;
    }
    using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;

    // Another timeline of the context that plays a 2 s still on its one video track.
    CVxRefPtr<CVxProjTimeline> makeChild(CVxRefPtr<CVxProjVideoTrack>* track)
    {
        // The child comes from the same context as the parent, because a timeline of another
        // context is refused as a clip.
        CVxRefPtr<CVxProjTimeline> child = context.makeTimeline();
        child->appendVideoTrack(track);
        (*track)->appendClipTrimmed(still(), 0, 2000000);
        return child;
    }
};

TEST_F(ProjTrackEditTest, RemovingAClipKeepsOrClosesItsGap)
{
    addThree();
    ASSERT_TRUE(videoTrack->removeClip(1, true));
    EXPECT_EQ(places(), (Spans { { 0, 1000000 }, { 2000000, 3000000 } }));
    // With the gap kept, the clips no longer touch, so the transition at the cut must be gone.
    EXPECT_EQ(videoTrack->getTransitionBySourceClipIndex(0), nullptr);

    // Closing this gap shifts the last clip by 1 s, from 2000000 to 1000000. The gap kept by the
    // first removal stays and now lies at the start, which is why the duration is 2 s although
    // only 1 s of clip is left.
    ASSERT_TRUE(videoTrack->removeClip(0, false));
    EXPECT_EQ(places(), (Spans { { 1000000, 2000000 } }));
    EXPECT_EQ(timeline->getDuration(), 2000000);

    std::string log = debugOutputOf([&] { EXPECT_FALSE(videoTrack->removeClip(1, false)); });
    EXPECT_NE(log.find("Clip index 1 out of range!"), std::string::npos);
}

TEST_F(ProjTrackEditTest, ClosingTheGapJoinsTheNeighboursByADefaultTransition)
{
    addThree();
    ASSERT_TRUE(videoTrack->removeClip(1, false));
    EXPECT_EQ(places(), (Spans { { 0, 1000000 }, { 1000000, 2000000 } }));
    // The cut between the two remaining clips is new, as neither of the old ones joined them.
    CVxProjTransition* joined = videoTrack->getTransitionBySourceClipIndex(0);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->sourceClipIndex(), 0);
}

TEST_F(ProjTrackEditTest, RemovingARangeCutsTheClipsAtItsEnds)
{
    struct SCase {
        std::int64_t start;
        std::int64_t end;
        bool keepSpace;
        Spans after;
    };
    // Removing 200000 to 400000 leaves 0.2 s and 0.6 s of the first still, and without kept space
    // everything after it moves 0.2 s earlier. The range 500000 to 2500000 swallows the middle
    // clip whole and trims 0.5 s off each neighbour. A range past the end of the track is allowed
    // and empties it.
    const SCase cases[] = {
        { 200000, 400000, true, { { 0, 200000 }, { 400000, 1000000 }, { 1000000, 2000000 }, { 2000000, 3000000 } } },
        { 200000, 400000, false, { { 0, 200000 }, { 200000, 800000 }, { 800000, 1800000 }, { 1800000, 2800000 } } },
        { 500000, 2500000, true, { { 0, 500000 }, { 2500000, 3000000 } } },
        { 500000, 2500000, false, { { 0, 500000 }, { 500000, 1000000 } } },
        { 0, 5000000, false, {} },
    };
    for (const SCase& c : cases) {
        // The track is shared by the rows, so it is emptied before the three stills are laid
        // again.
        while (videoTrack->getClipCount())
            videoTrack->removeClip(0, false);
        addThree();
        ASSERT_TRUE(videoTrack->removeRange(c.start, c.end, c.keepSpace));
        EXPECT_EQ(places(), c.after) << c.start << "-" << c.end << " keep " << c.keepSpace;
        EXPECT_EQ(videoTrack->getDuration(), c.after.empty() ? 0 : c.after.back().second);
    }
    // An empty range and a negative start are both refused.
    EXPECT_FALSE(videoTrack->removeRange(100, 100, false));
    EXPECT_FALSE(videoTrack->removeRange(-1, 100, false));
}

TEST_F(ProjTrackEditTest, SplittingHandsTheNextTransitionToTheSecondHalf)
{
    addThree();
    CVxProjClip* first = videoTrack->getClipByIndex(0);
    CVxProjTransition* cut = videoTrack->getTransitionBySourceClipIndex(0);
    ASSERT_NE(cut, nullptr);
    // A split needs a point strictly inside the clip, since either edge would leave a half of no
    // length.
    EXPECT_FALSE(videoTrack->splitClip(0, 0));
    EXPECT_FALSE(videoTrack->splitClip(0, 1000000));
    ASSERT_TRUE(videoTrack->splitClip(0, 400000));

    EXPECT_EQ(places(), (Spans { { 0, 400000 }, { 400000, 1000000 }, { 1000000, 2000000 }, { 2000000, 3000000 } }));
    CVxProjClip* second = videoTrack->getClipByIndex(1);
    EXPECT_EQ(first->getTrimOut(), 400000);
    // The halves meet in the source as well: the first stops at 400000 and the second goes on from
    // there, so playback runs through the cut unchanged.
    EXPECT_EQ(second->getTrimIn(), 400000);
    EXPECT_EQ(second->getTrimOut(), 1000000);
    EXPECT_EQ(second->getFilePath(), first->getFilePath());
    // The transition to the following clip stays the same object, but its source is now the second
    // half at index 1.
    EXPECT_EQ(videoTrack->getTransitionBySourceClipIndex(1), cut);
    EXPECT_EQ(cut->sourceClipIndex(), 1);
    EXPECT_EQ(cut->getSourceClip(), second);
}

TEST_F(ProjTrackEditTest, SplittingACurveClipSplitsItsCurve)
{
    CVxProjClip* clip = addStill(0, 10000000);
    ASSERT_TRUE(clip->changeCurvesVariableSpeed("(0,1)(0,1)(1,1)(3,3)(2,3)(3,3)", false));
    const std::int64_t out = clip->getOutPoint();
    // The split point is half of the length on the timeline. With a varying speed this need not be
    // half of the file, so the matching file position is asked for before the split changes the
    // clip.
    const std::int64_t middle = out / 2;
    const std::int64_t fileAtMiddle = clip->getClipPosByTimelinePos(middle);
    ASSERT_TRUE(videoTrack->splitClip(0, middle));
    CVxProjClip* second = videoTrack->getClipByIndex(1);
    EXPECT_TRUE(clip->isCurvesVariableSpeed());
    EXPECT_TRUE(second->isCurvesVariableSpeed());
    EXPECT_EQ(clip->getOutPoint(), middle);
    EXPECT_EQ(clip->getTrimOut(), fileAtMiddle);
    EXPECT_EQ(second->getInPoint(), middle);
    // The second half must end where the whole clip did, so splitting the curve may not change the
    // total length.
    EXPECT_EQ(second->getOutPoint(), out);
    EXPECT_EQ(second->getTrimOut(), 10000000);
}

TEST_F(ProjTrackEditTest, PlacingAClipOverwritesWhatLiesThere)
{
    addThree();
    CVxRefPtr<CVxProjClip> placed;
    // The new clip covers [1200000, 1700000) inside the middle still, which is cut into 0.2 s
    // before it and 0.3 s after it. That earlier piece takes index 1, so the placed clip gets
    // index 2.
    ASSERT_EQ(videoTrack->addClip(still(), 1200000, 0, 500000, &placed), 2);
    EXPECT_EQ(places(),
        (Spans {
            { 0, 1000000 }, { 1000000, 1200000 }, { 1200000, 1700000 }, { 1700000, 2000000 }, { 2000000, 3000000 } }));
    EXPECT_EQ(videoTrack->getClipByTimelinePosition(1200000), placed.get());
    // Equal trim points leave nothing to play, so the clip is refused, as is a negative position.
    EXPECT_EQ(videoTrack->addClip(still(), 0, 10, 10), -1);
    EXPECT_EQ(videoTrack->addClip(still(), -1, 0, 10), -1);
}

TEST_F(ProjTrackEditTest, PlacingAtASpeedShortensTheClip)
{
    CVxRefPtr<CVxProjClip> clip;
    // One second of sound at double speed takes half a second, from 250000 to 750000.
    ASSERT_EQ(audioTrack->addClipWithSpeed(wav(1000), 250000, 2.0, true, &clip), 0);
    EXPECT_EQ(clip->getInPoint(), 250000);
    EXPECT_EQ(clip->getOutPoint(), 750000);
    EXPECT_DOUBLE_EQ(clip->getSpeed(), 2.0);
    ASSERT_TRUE(clip->audioTuning());
    // The tempo change is in percent: (2.0 - 1) * 100 = 100.
    EXPECT_DOUBLE_EQ(clip->audioTuning()->getFloatParam("Tempo Delta"), 100.0);

    ASSERT_EQ(videoTrack->addClipWholeFile(still(), 0, &clip), 0);
    EXPECT_EQ(clip->getOutPoint(), 4000000);
}

} // namespace

namespace {

TEST_F(ProjTrackEditTest, ChildTimelinesAreHeldAndLoopsRefused)
{
    CVxRefPtr<CVxProjVideoTrack> childTrack;
    CVxRefPtr<CVxProjTimeline> child = makeChild(&childTrack);
    CVxProjTimeline* nested = child.get();

    std::string log = debugOutputOf([&] { EXPECT_EQ(videoTrack->addTimelineClip(nullptr, 0, 0, 10), -1); });
    EXPECT_NE(log.find("timeline is null"), std::string::npos);
    // Has no clips, and a timeline without content is refused as a clip.
    CVxRefPtr<CVxProjTimeline> empty = context.makeTimeline();
    log = debugOutputOf([&] { EXPECT_EQ(videoTrack->addTimelineClip(empty.get(), 0, 0, 10), -1); });
    EXPECT_NE(log.find("timeline is empty"), std::string::npos);
    CTestProjContext otherContext;
    CVxRefPtr<CVxProjTimeline> foreign = otherContext.makeTimeline();
    CVxRefPtr<CVxProjVideoTrack> foreignTrack;
    foreign->appendVideoTrack(&foreignTrack);
    // Given a clip of its own, so that the foreign timeline is not refused for being empty and the
    // context check is what answers.
    foreignTrack->appendClipTrimmed(still(), 0, 1000000);
    log = debugOutputOf([&] { EXPECT_EQ(videoTrack->addTimelineClip(foreign.get(), 0, 0, 10), -1); });
    EXPECT_NE(log.find("The owner context of the timeline is different!"), std::string::npos);

    CVxRefPtr<CVxProjClip> clip;
    ASSERT_EQ(videoTrack->addTimelineClip(nested, 0, 0, 2000000, &clip), 0);
    EXPECT_EQ(static_cast<CVxProjVideoClip*>(clip.get())->getWrapMode(), 3);
    EXPECT_EQ(timeline->getDuration(), 2000000);

    // The parent plays the child: the child may not play the parent, nor itself.
    for (CVxProjTimeline* loop : { timeline.get(), nested }) {
        // Both loops are refused on the child's own track: the parent because it already plays the
        // child, and the child because it would play itself.
        log = debugOutputOf([&] { EXPECT_EQ(childTrack->addTimelineClip(loop, 5000000, 0, 10), -1); });
        EXPECT_NE(log.find("This operation will cause a closed loop!"), std::string::npos);
    }

    // The child's own holders let it go; the clip still reaches it.
    child.reset();
    // With both references of the test gone, the clip in the parent is what keeps the child alive.
    // The set below holds plain pointers, so the duration can be read only because of the clip.
    childTrack.reset();
    std::unordered_set<CVxProjTimeline*> found;
    timeline->collectChildTimelines(&found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ((*found.begin())->getDuration(), 2000000);
}

} // namespace

namespace {

TEST_F(ProjTrackEditTest, MovingByIndexRepacksAndKeepsTheCutsBetweenOtherClips)
{
    addThree();
    CVxProjClip* a = videoTrack->getClipByIndex(0);
    CVxProjClip* b = videoTrack->getClipByIndex(1);
    CVxProjClip* c = videoTrack->getClipByIndex(2);
    // Kept to prove that the transition between two neighbours that stay neighbours is carried
    // along and not made again.
    CVxProjTransition* betweenBC = videoTrack->getTransitionBySourceClipIndex(1);
    // The order a, b, c becomes b, c, a. The places look the same as before because the three
    // clips are equally long.
    ASSERT_TRUE(videoTrack->moveClip(0, 2));
    EXPECT_EQ(places(), (Spans { { 0, 1000000 }, { 1000000, 2000000 }, { 2000000, 3000000 } }));
    EXPECT_EQ(videoTrack->getClipByIndex(0), b);
    EXPECT_EQ(videoTrack->getClipByIndex(1), c);
    EXPECT_EQ(videoTrack->getClipByIndex(2), a);
    EXPECT_EQ(videoTrack->getTransitionBySourceClipIndex(0), betweenBC);
    EXPECT_EQ(betweenBC->sourceClipIndex(), 0);
    // This cut, from c to a, did not exist before and gets a default transition.
    ASSERT_NE(videoTrack->getTransitionBySourceClipIndex(1), nullptr);
    EXPECT_EQ(videoTrack->getTransitionBySourceClipIndex(1)->getTargetClip(), a);

    // Moving back restores a, b, c. The transition between b and c returns to index 1, and the cut
    // between a and b gets one again.
    ASSERT_TRUE(videoTrack->moveClip(2, 0));
    EXPECT_EQ(videoTrack->getClipByIndex(0), a);
    EXPECT_EQ(videoTrack->getClipByIndex(1), b);
    EXPECT_EQ(places(), (Spans { { 0, 1000000 }, { 1000000, 2000000 }, { 2000000, 3000000 } }));
    EXPECT_EQ(videoTrack->getTransitionBySourceClipIndex(1), betweenBC);
    EXPECT_NE(videoTrack->getTransitionBySourceClipIndex(0), nullptr);

    std::string log = debugOutputOf([&] { EXPECT_FALSE(videoTrack->moveClip(3, 0)); });
    EXPECT_NE(log.find("Source clip index 3 out of range!"), std::string::npos);
    log = debugOutputOf([&] { EXPECT_FALSE(videoTrack->moveClip(0, 3)); });
    EXPECT_NE(log.find("Target clip index 3 out of range!"), std::string::npos);
    // Moving a clip onto its own index is accepted.
    EXPECT_TRUE(videoTrack->moveClip(1, 1));
}

} // namespace

namespace {

TEST_F(ProjTrackEditTest, AChildTimelineRemovedBeforeItsParentStaysValidForTheParentsClips)
{
    CVxRefPtr<CVxProjTimeline> child;
    {
        // The scope drops the track reference early, leaving the test with only the child itself.
        CVxRefPtr<CVxProjVideoTrack> childTrack;
        child = makeChild(&childTrack);
    }
    CVxRefPtr<CVxProjClip> clip;
    ASSERT_EQ(videoTrack->addTimelineClip(child.get(), 0, 0, 2000000, &clip), 0);

    // The context removes the child first: it detaches it and lets go of it.
    child->detach(&context);
    // From here on the child lives only through the reference held by the parent's clip.
    child.reset();

    // The split has to give the second half a reference to the same child, although that child is
    // already detached.
    ASSERT_TRUE(videoTrack->splitClip(0, 500000));
    // Held here, so that it can be asked after the track let it go.
    auto* secondHalf = static_cast<CVxProjVideoClip*>(videoTrack->getClipByIndex(1));
    // The track hands out a plain pointer, so the test takes a reference of its own for second to
    // hold.
    secondHalf->addRef();
    const CVxRefPtr<CVxProjVideoClip> second(secondHalf);
    ASSERT_NE(clip->childTimeline(), nullptr);
    EXPECT_EQ(second->childTimeline(), clip->childTimeline());
    EXPECT_EQ(second->getWrapMode(), 3);
    EXPECT_EQ(second->getTrimIn(), 500000);
    EXPECT_EQ(second->getTrimOut(), 2000000);
    // A clip that plays a timeline has no file behind it.
    EXPECT_TRUE(second->getFilePath().isEmpty());
    // The child is still reachable but detached, so it refuses new tracks.
    EXPECT_EQ(clip->childTimeline()->appendVideoTrack(), -1);
    std::unordered_set<CVxProjTimeline*> found;
    timeline->collectChildTimelines(&found);
    // Both halves play the same child, which is therefore found once.
    EXPECT_EQ(found.size(), 1u);

    // Then the parent goes; the clips hand back the last references to the child.
    ASSERT_TRUE(videoTrack->removeClip(0, false));
    // The first half left through removeClip and the second half leaves here, and both ways out
    // must clear the clip's child. The references held by the test keep the clips themselves alive
    // for the two checks.
    timeline->detach(&context);
    EXPECT_EQ(clip->childTimeline(), nullptr);
    EXPECT_EQ(second->childTimeline(), nullptr);
}

} // namespace
