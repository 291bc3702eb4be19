/*
 * Moves clips about on a track and compares the layout that results, number by number, with
 * written-out tables. The first fixture starts from three touching stills on the video track and
 * covers moves to a time that succeed, that have to be undone and that are refused at once. It
 * tells clips apart by address, so names are taken before an edit and matched after it. The second
 * fixture uses the audio track and chains moves, a trim and a removal; every step starts from the
 * layout the previous one left, so their order matters.
 */
#include "CVxProjTransition.h"
#include "ProjClipFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A, B and C: three touching 1 s stills at 0, 1 s and 2 s, with default transitions between them.
struct ProjTrackMoveTest : ProjClipFixture {
    ProjTrackMoveTest()
        : ProjClipFixture(0x4)
    {
        for (int i = 0; i < 3; ++i)
            addStill(0, 1000000);
    }

    // Comparable and printable as a whole, so that one EXPECT_EQ checks the order, places and
    // trims of an entire run.
    struct SPlaced {
        char name;
        std::int64_t in;
        std::int64_t out;
        std::int64_t trimIn;
        std::int64_t trimOut;
        bool operator==(const SPlaced& other) const
        {
            return name == other.name && in == other.in && out == other.out && trimIn == other.trimIn
                && trimOut == other.trimOut;
        }
    };
    // The run by the names the clips had before the edit; halves of a split clip share its name.
    std::vector<SPlaced> run(const std::vector<const CVxProjClip*>& named) const
    {
        std::vector<SPlaced> placed;
        for (std::uint32_t i = 0; i < videoTrack->getClipCount(); ++i) {
            const CVxProjClip* clip = videoTrack->getClipByIndex(i);
            EXPECT_EQ(clip->getIndex(), i);
            EXPECT_EQ(videoTrack->getClipByTimelinePosition(clip->getInPoint()), clip);
            // Stays '?' for a clip object that was not in the run when the names were taken, such
            // as the one a split adds for the second half.
            char name = '?';
            for (std::size_t n = 0; n < named.size(); ++n) {
                if (named[n] == clip)
                    name = char('A' + n);
            }
            placed.push_back({ name, clip->getInPoint(), clip->getOutPoint(), clip->getTrimIn(), clip->getTrimOut() });
        }
        return placed;
    }
    // Call it before the edit and while the run has its three clips: the position in this list
    // becomes the letter, 0 for A, 1 for B, 2 for C.
    std::vector<const CVxProjClip*> names() const
    {
        return { videoTrack->getClipByIndex(0), videoTrack->getClipByIndex(1), videoTrack->getClipByIndex(2) };
    }
    // Indices of the clips that have a transition at their end; {2} means only the cut between the
    // third and fourth clip has one.
    std::vector<std::uint32_t> transitionKeys() const
    {
        std::vector<std::uint32_t> keys;
        for (std::uint32_t i = 0; i < videoTrack->getClipCount(); ++i) {
            CVxProjTransition* transition = videoTrack->getTransitionBySourceClipIndex(i);
            if (!transition)
                continue;
            EXPECT_EQ(transition->sourceClipIndex(), std::int32_t(i));
            keys.push_back(i);
        }
        return keys;
    }
};

// GoogleTest prints mismatches with this; it finds the operator by argument-dependent lookup, so
// it has to stay in the namespace of the fixture.
std::ostream& operator<<(std::ostream& out, const ProjTrackMoveTest::SPlaced& placed)
{
    return out << placed.name << "[" << placed.in << ", " << placed.out << ") trim " << placed.trimIn << "-"
               << placed.trimOut;
}

TEST_F(ProjTrackMoveTest, MovingToATimeOverwritesOrMakesRoomAndKeepsOrClosesTheGap)
{
    // Positions count in the run as it was before the move. Without keepSpace, a target behind the
    // clip's old place shifts down by the clip's length: A going to 1.5 s lands at 0.5 s. Targets
    // ahead of the old place do not shift, so C going to 500000 lands exactly there. Touching
    // after the move is not enough for a transition: the cuts on both sides of the moved clip have
    // none, and a surviving one is listed under its new index.
    struct SCase {
        std::uint32_t index;
        std::int64_t position;
        bool insert;
        bool keepSpace;
        std::vector<SPlaced> after;
        std::vector<std::uint32_t> transitions;
    };
    // Halves of a split clip (unnamed in the table) show as '?'.
    const SCase cases[] = {
        // The application's move: A overwrites the end of B and the start of C, its place stays empty.
        { 0, 1500000, false, true,
            { { 'B', 1000000, 1500000, 0, 500000 }, { 'A', 1500000, 2500000, 0, 1000000 },
                { 'C', 2500000, 3000000, 500000, 1000000 } },
            {} },
        // A makes room inside B, which is split; the cut B-C follows the second half.
        { 0, 1500000, true, true,
            { { 'B', 1000000, 1500000, 0, 500000 }, { 'A', 1500000, 2500000, 0, 1000000 },
                { '?', 2500000, 3000000, 500000, 1000000 }, { 'C', 3000000, 4000000, 0, 1000000 } },
            { 2 } },
        // The gap closes first, so 1.5 s of the old run is 0.5 s into B.
        { 0, 1500000, true, false,
            { { 'B', 0, 500000, 0, 500000 }, { 'A', 500000, 1500000, 0, 1000000 },
                { '?', 1500000, 2000000, 500000, 1000000 }, { 'C', 2000000, 3000000, 0, 1000000 } },
            { 2 } },
        { 0, 1500000, false, false,
            { { 'B', 0, 500000, 0, 500000 }, { 'A', 500000, 1500000, 0, 1000000 },
                { 'C', 1500000, 2000000, 500000, 1000000 } },
            {} },
        // Back to its own in point: the same run, the cuts at the clip gone.
        { 1, 1000000, false, false,
            { { 'A', 0, 1000000, 0, 1000000 }, { 'B', 1000000, 2000000, 0, 1000000 },
                { 'C', 2000000, 3000000, 0, 1000000 } },
            {} },
        // Inside its own old place: it stays and overwrites what follows by the distance.
        { 1, 1200000, false, false,
            { { 'A', 0, 1000000, 0, 1000000 }, { 'B', 1000000, 2000000, 0, 1000000 },
                { 'C', 2000000, 2800000, 200000, 1000000 } },
            {} },
        { 2, 500000, false, false,
            { { 'A', 0, 500000, 0, 500000 }, { 'C', 500000, 1500000, 0, 1000000 },
                { 'B', 1500000, 2000000, 500000, 1000000 } },
            {} },
        // A time below 0 is 0; the cut A-B moves on with A.
        { 2, -5, true, true,
            { { 'C', 0, 1000000, 0, 1000000 }, { 'A', 1000000, 2000000, 0, 1000000 },
                { 'B', 2000000, 3000000, 0, 1000000 } },
            { 1 } },
    };
    for (const SCase& c : cases) {
        // All cases share one fixture object, so each starts by emptying the track and building
        // the run anew. The clips are then new objects, which is why the names are taken only
        // afterwards.
        while (videoTrack->getClipCount())
            videoTrack->removeClip(0, false);
        for (int i = 0; i < 3; ++i)
            addStill(0, 1000000);
        const std::vector<const CVxProjClip*> named = names();
        // Forget what the rebuilding recorded, so that the check below sees only what the move
        // itself released.
        context.released.clear();
        ASSERT_TRUE(videoTrack->moveClipToPosition(c.index, c.position, c.insert, c.keepSpace));
        const std::string label = std::to_string(c.index) + " to " + std::to_string(c.position) + " insert "
            + std::to_string(c.insert) + " keep " + std::to_string(c.keepSpace);
        EXPECT_EQ(run(named), c.after) << label;
        EXPECT_EQ(transitionKeys(), c.transitions) << label;
        // The run is in time order without overlaps, so the last clip's out point is the duration,
        // gaps included.
        EXPECT_EQ(videoTrack->getDuration(), c.after.back().out) << label;
        EXPECT_EQ(timeline->getDuration(), c.after.back().out) << label;
        EXPECT_FALSE(context.released.empty()) << label;
    }
}

TEST_F(ProjTrackMoveTest, AMoveThatCannotClearItsTargetPutsTheClipBack)
{
    const std::vector<const CVxProjClip*> named = names();
    // Role 2 makes C the theme trailer, which may not be removed, so no move can overwrite it.
    static_cast<CVxProjVideoClip*>(videoTrack->getClipByIndex(2))->setThemeRole(2);
    for (bool keepSpace : { true, false }) {
        std::string log = debugOutputOf([&] {
            // Both targets make A overlap C. With the gap kept, A would cover 2.5 s to 3.5 s and C
            // lies at 2 s to 3 s. With the gap closed, 1.5 s becomes 0.5 s, so A would reach 1.5 s
            // while C then starts at 1 s; the half of B in between has to come back whole too. The
            // second pass also relies on the first having restored the run.
            EXPECT_FALSE(videoTrack->moveClipToPosition(0, 2500000 - (keepSpace ? 0 : 1000000), false, keepSpace));
        });
        EXPECT_NE(log.find("Removing theme trailer clip is not allowed!"), std::string::npos);
        EXPECT_EQ(run(named),
            (std::vector<SPlaced> { { 'A', 0, 1000000, 0, 1000000 }, { 'B', 1000000, 2000000, 0, 1000000 },
                { 'C', 2000000, 3000000, 0, 1000000 } }))
            << keepSpace;
        EXPECT_EQ(videoTrack->getDuration(), 3000000);
    }
}

TEST_F(ProjTrackMoveTest, MovingToATimeRefusesABadIndexAndThemeClips)
{
    // The valid indices are 0 to 2, so 3 is the first one out of range.
    std::string log = debugOutputOf([&] { EXPECT_FALSE(videoTrack->moveClipToPosition(3, 0, false, true)); });
    EXPECT_NE(log.find("Source clip index 3 out of range!"), std::string::npos);
    static_cast<CVxProjVideoClip*>(videoTrack->getClipByIndex(0))->setThemeRole(1);
    // Cleared so that the empty list below proves the refusal comes before anything is released.
    context.released.clear();
    log = debugOutputOf([&] { EXPECT_FALSE(videoTrack->moveClipToPosition(0, 5000000, false, true)); });
    EXPECT_NE(log.find("Moving theme title/trailer is not allowed!"), std::string::npos);
    EXPECT_TRUE(context.released.empty());
    EXPECT_EQ(videoTrack->getClipByIndex(0)->getInPoint(), 0);
}

} // namespace

namespace {

// Default transitions on, on the audio track, where no timeline filter follows the edits.
struct ProjTrackEditSequenceTest : ProjClipFixture {
    ProjTrackEditSequenceTest()
        : ProjClipFixture(0x4)
    {
    }
    // Has no comparison of its own; the test compares clips and transitions separately, so a
    // failure shows which of the two went wrong.
    struct SState {
        std::vector<std::vector<std::int64_t>> clips; // in, out, trim in, trim out
        std::vector<std::uint32_t> transitions;
    };
    SState state() const
    {
        SState now;
        for (std::uint32_t i = 0; i < audioTrack->getClipCount(); ++i) {
            const CVxProjClip* clip = audioTrack->getClipByIndex(i);
            EXPECT_EQ(clip->getIndex(), i);
            now.clips.push_back({ clip->getInPoint(), clip->getOutPoint(), clip->getTrimIn(), clip->getTrimOut() });
            if (audioTrack->getTransitionBySourceClipIndex(i))
                now.transitions.push_back(i);
        }
        return now;
    }
};

TEST_F(ProjTrackEditSequenceTest, PositionsTrimsAndCutsAfterEachEdit)
{
    const CVxString sound = wav(1000);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(audioTrack->appendClipTrimmed(sound, 0, 1000000), i);
    // The steps below follow these two transitions through the edits, so they have to exist at the
    // start.
    ASSERT_EQ(state().transitions, (std::vector<std::uint32_t> { 0, 1 }));

    struct SStep {
        const char* edit;
        std::function<bool()> run;
        SState after;
    };
    // The first move splits the first clip at 0.5 s; its second half goes to 1.5 s and keeps the
    // transition to the clip behind it, now under index 2. Trimming the moved clip from 1 s to 0.6
    // s with ripple pulls what follows 0.4 s forward, 1500000 to 1100000. Unlike the moves to a
    // time, moveClip ends with a transition behind the moved clip. The last move leaves the gap
    // from 1 s to 1.6 s open and no transition.
    const SStep steps[] = {
        { "the last clip into the first", [this] { return audioTrack->moveClipToPosition(2, 500000, true, false); },
            { { { 0, 500000, 0, 500000 }, { 500000, 1500000, 0, 1000000 }, { 1500000, 2000000, 500000, 1000000 },
                  { 2000000, 3000000, 0, 1000000 } },
                { 2 } } },
        { "shorten the moved clip with ripple",
            [this] { return audioTrack->getClipByIndex(1)->changeTrimOutPoint(600000, true) == 600000; },
            { { { 0, 500000, 0, 500000 }, { 500000, 1100000, 0, 600000 }, { 1100000, 1600000, 500000, 1000000 },
                  { 1600000, 2600000, 0, 1000000 } },
                { 2 } } },
        { "remove the first, closing", [this] { return audioTrack->removeClip(0, false); },
            { { { 0, 600000, 0, 600000 }, { 600000, 1100000, 500000, 1000000 }, { 1100000, 2100000, 0, 1000000 } },
                { 1 } } },
        { "the last clip to the front", [this] { return audioTrack->moveClip(2, 0); },
            { { { 0, 1000000, 0, 1000000 }, { 1000000, 1600000, 0, 600000 }, { 1600000, 2100000, 500000, 1000000 } },
                { 0 } } },
        { "the middle clip over the gap it leaves",
            [this] { return audioTrack->moveClipToPosition(1, 2500000, false, true); },
            { { { 0, 1000000, 0, 1000000 }, { 1600000, 2100000, 500000, 1000000 }, { 2500000, 3100000, 0, 600000 } },
                {} } },
    };
    for (const SStep& step : steps) {
        // Stops at the first step that fails, since the later expectations build on its result.
        ASSERT_TRUE(step.run()) << step.edit;
        const SState now = state();
        EXPECT_EQ(now.clips, step.after.clips) << step.edit;
        EXPECT_EQ(now.transitions, step.after.transitions) << step.edit;
        EXPECT_EQ(audioTrack->getDuration(), step.after.clips.back()[1]) << step.edit;
    }
}

} // namespace
