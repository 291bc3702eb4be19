/*
 * Applies 400 pseudo-random edits to one video track of stills and, after each of them, walks the
 * track from start to end to see that it still holds together. A table pairs a label with a lambda
 * for every kind of edit; the loop draws one, runs it and passes its label to the check. What the
 * edits return is ignored, so an edit may refuse its arguments as long as it leaves a valid run.
 * The track is not reset between steps, so a failure depends on all the edits before it.
 */
#include "CVxProjTransition.h"
#include "ProjClipFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace {

// Random edits of every kind on a small run; after each one the run must still be a run.
struct ProjTrackInvariantsTest : ProjClipFixture {
    // Flags without 0x20000 leave the default transitions on, so that the checks on cuts find some
    // to look at.
    ProjTrackInvariantsTest()
        : ProjClipFixture(0x4)
    {
    }

    // Sorted, packed indices, findable by in point, no overlap, cuts only where clips touch.
    void expectARun(const std::string& edit) const
    {
        std::int64_t previousOut = 0;
        const std::uint32_t count = videoTrack->getClipCount();
        for (std::uint32_t i = 0; i < count; ++i) {
            CVxProjClip* clip = videoTrack->getClipByIndex(i);
            ASSERT_EQ(clip->getIndex(), i) << edit;
            // A clip covers its in point but not its out point, so where two clips touch, the
            // shared time must find the later one.
            ASSERT_EQ(videoTrack->getClipByTimelinePosition(clip->getInPoint()), clip) << edit;
            ASSERT_GE(clip->getInPoint(), previousOut) << edit << " clip " << i;
            // Without a gap, previousOut is this clip's own in point and would rightly find the
            // clip.
            if (clip->getInPoint() > previousOut) {
                ASSERT_EQ(videoTrack->getClipByTimelinePosition(previousOut), nullptr) << edit << " gap before " << i;
            }
            ASSERT_EQ(videoTrack->getClipByTimelinePosition(clip->getOutPoint() - 1), clip) << edit;
            ASSERT_LT(clip->getInPoint(), clip->getOutPoint()) << edit;
            ASSERT_LT(clip->getTrimIn(), clip->getTrimOut()) << edit;
            ASSERT_GE(clip->getTrimIn(), 0) << edit;
            previousOut = clip->getOutPoint();
            // A transition is kept under the index of the clip before the cut, so it must be
            // renumbered whenever clips ahead of it come or go.
            CVxProjTransition* cut = videoTrack->getTransitionBySourceClipIndex(i);
            if (!cut)
                continue;
            ASSERT_EQ(cut->sourceClipIndex(), std::int32_t(i)) << edit;
            ASSERT_EQ(cut->getSourceClip(), clip) << edit;
            ASSERT_EQ(clip->getOutPoint(), videoTrack->getClipByIndex(i + 1)->getInPoint()) << edit << " cut " << i;
        }
        // For an empty track this expects 0. Only the video track is edited here, so the timeline
        // must end with it.
        ASSERT_EQ(videoTrack->getDuration(), previousOut) << edit;
        ASSERT_EQ(timeline->getDuration(), previousOut) << edit;
    }
};

TEST_F(ProjTrackInvariantsTest, EveryEditLeavesAValidRun)
{
    const CVxString picture = still();
    std::mt19937 random(32);
    // Gives 0 to bound - 1; a bound of 0 or less counts as 1, which avoids a modulo by zero and
    // yields 0.
    auto below
        = [&](std::int64_t bound) { return std::int64_t(random() % std::uint64_t(std::max<std::int64_t>(bound, 1))); };
    auto anyIndex = [&] { return std::uint32_t(below(videoTrack->getClipCount())); };
    // Up to a second past the end, so that edits also land behind the last clip.
    auto anyTime = [&] { return below(videoTrack->getDuration() + 1000000); };
    auto anyClip = [&] { return videoTrack->getClipByIndex(anyIndex()); };

    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        { "insert", [&] { videoTrack->insertClipTrimmed(picture, 0, 100000 + below(900000), anyIndex()); } },
        { "place", [&] { videoTrack->addClip(picture, anyTime(), 0, 100000 + below(900000)); } },
        { "remove", [&] { videoTrack->removeClip(anyIndex(), random() % 2); } },
        { "remove range",
            [&] {
                const std::int64_t start = anyTime();
                videoTrack->removeRange(start, start + 1 + below(1500000), random() % 2);
            } },
        { "split",
            [&] {
                // The offset may be 0, a split right at the in point, which must not leave an
                // empty half.
                CVxProjClip* clip = anyClip();
                if (clip)
                    videoTrack->splitClip(
                        clip->getIndex(), clip->getInPoint() + below(clip->getOutPoint() - clip->getInPoint()));
            } },
        { "move", [&] { videoTrack->moveClip(anyIndex(), anyIndex()); } },
        { "move to a time",
            [&] { videoTrack->moveClipToPosition(anyIndex(), anyTime() - 100000, random() % 2, random() % 2); } },
        { "trim in",
            [&] {
                // The new trim in can lie beyond the trim out; the clip must still keep a positive
                // length.
                if (CVxProjClip* clip = anyClip())
                    clip->changeTrimInPoint(below(1200000), random() % 2);
            } },
        { "trim out",
            [&] {
                if (CVxProjClip* clip = anyClip())
                    clip->changeTrimOutPoint(below(1500000), random() % 2);
            } },
        { "speed",
            [&] {
                // Speeds run from 0.5 to 3.4 in steps of 0.1.
                if (CVxProjClip* clip = anyClip())
                    clip->changeSpeed(0.5 + double(below(30)) / 10.0, false);
            } },
        { "speed curve",
            [&] {
                if (CVxProjClip* clip = anyClip())
                    clip->changeCurvesVariableSpeed("(0,1)(0,1)(1,1)(3,3)(2,3)(3,3)", false);
            } },
        { "in point",
            [&] {
                // Shifts the edge by up to 0.3 s either way, into a neighbour or away from it.
                if (CVxProjClip* clip = anyClip())
                    videoTrack->changeClipInPoint(clip, clip->getInPoint() + below(600000) - 300000);
            } },
        { "out point",
            [&] {
                if (CVxProjClip* clip = anyClip())
                    videoTrack->changeClipOutPoint(clip, clip->getOutPoint() + below(600000) - 300000);
            } },
    };
    for (int i = 0; i < 4; ++i)
        addStill(0, 1000000);
    for (int step = 0; step < 400; ++step) {
        const auto& edit = edits[random() % edits.size()];
        // Removals shrink the run; a lone clip would leave no cut and nothing to swap with.
        if (videoTrack->getClipCount() < 2)
            addStill(0, 500000);
        edit.second();
        const std::string label = std::string(edit.first) + " at step " + std::to_string(step);
        expectARun(label);
        // A failed ASSERT returns only from expectARun, so the loop has to stop itself.
        if (HasFatalFailure())
            return;
    }
}

} // namespace
