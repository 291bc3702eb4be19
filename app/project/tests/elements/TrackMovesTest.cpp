// Clips moved between the tracks of the bridge's main timeline: the moved clip keeps its settings
// through the clip element, both tracks stay in step with their SDK tracks, emptied tracks go
// (never the main track), and a move that cannot finish changes nothing.
#include "BridgeTesting.h"
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "ModelTesting.h"

#include <QStringList>

#include <random>

namespace {

// Builds a timeline of three filled video tracks with six numbered clips, moves clips about, and
// compares the wrappers with the SDK timeline. SetUp gives each clip settings computed from its
// number, so keepsItsMarks can recompute them after a move without a stored copy. The tests read
// the order of clips as one string from layout and use allTracksAgree to hold each wrapper against
// its SDK track. Track pointers are looked up anew through track(index), since removing an emptied
// track shifts the indexes behind it.
class TrackMovesTest : public BridgeTest {
protected:
    // A fatal failure here or in markClip makes gtest skip the test body, so the tests use the
    // tracks and effects without checking again.
    void SetUp() override
    {
        BridgeTest::SetUp();
        main = bridge()->createMainTimeline(true);
        ASSERT_TRUE(main);
        // The count runs on across the tracks, "a" being 1 and "f" 6, and the tests pass these
        // same numbers to keepsItsMarks.
        int gain = 0;
        // The first list spells out its type because the loop's element type is deduced from it; a
        // bare braced list gives nothing to deduce from. The appended tracks take indexes 1 to 3,
        // behind the one already at index 0.
        for (const auto& names : { std::initializer_list<const char*> { "a", "b", "c" }, { "d", "e" }, { "f" } }) {
            CTNVideoTrack* track = main->appendVideoTrack();
            ASSERT_NE(track, nullptr);
            ASSERT_TRUE(appendNamedClips(*track, clipPath(), names));
            for (int index = 0; index < track->getClipCount(); ++index)
                markClip(*track->getClipByIndex(index), ++gain);
        }
    }
    void TearDown() override
    {
        // The bridge gets the timeline while main still holds it, and before the base class tears
        // down.
        bridge()->destroyVxsTimeline(main.data());
        main.reset();
        BridgeTest::TearDown();
    }
    // Settings and an effect that only the clip element carries, told apart by the clip's number.
    static void markClip(CTNClip& clip, int number)
    {
        clip.setVolumeGain(0.05f * float(number));
        clip.setAudioFadeInDuration(4000 * number);
        clip.setPublicPath(QStringLiteral("cloud/") + clip.getDisplayName());
        // The cast is unchecked, so only clips of video tracks may be passed in.
        CTNVideoClipFilter* blur = static_cast<CTNVideoClip&>(clip).appendBuiltinFx(QStringLiteral("Box Blur"));
        ASSERT_NE(blur, nullptr);
        blur->setFloatVal("Radius", number);
    }
    static ::testing::AssertionResult keepsItsMarks(const CTNClip& clip, int number)
    {
        // Exact float comparison holds because markClip computes the gain with the same
        // expression; clip 2 has 0.1 and a fade of 8000 in both places.
        if (clip.getVolumeGain() != 0.05f * float(number) || clip.getAudioFadeInDuration() != 4000 * number
            || clip.getPublicPath() != QStringLiteral("cloud/") + clip.getDisplayName())
            return ::testing::AssertionFailure() << clip.getDisplayName().toStdString() << " lost its settings";
        const auto& video = static_cast<const CTNVideoClip&>(clip);
        const CTNVideoClipFilter* blur = video.getFxByIndex(0);
        // A count other than one catches an effect applied twice as well as one that was lost.
        if (video.getFxCount() != 1 || !blur || blur->getFloatVal("Radius") != number)
            return ::testing::AssertionFailure() << clip.getDisplayName().toStdString() << " lost its effect";
        return ::testing::AssertionSuccess();
    }
    // Each overlay track's names, the tracks parted by "|".
    QString layout() const
    {
        QStringList tracks;
        // Index 0 is left out. An empty track adds an empty string, so "a b c|f e|" means that the
        // third track is still there without clips.
        for (int index = 1; index < main->getVideoTrackCount(); ++index)
            tracks.append(displayNames(*main->getVideoTrackByIndex(index)));
        return tracks.join(QLatin1Char('|'));
    }
    ::testing::AssertionResult allTracksAgree() const
    {
        if (main->getVideoTrackCount() != int(sdkTimeline()->videoTrackCount()))
            return ::testing::AssertionFailure() << "track counts differ";
        for (int index = 0; index < main->getVideoTrackCount(); ++index) {
            const CTNVideoTrack* track = main->getVideoTrackByIndex(index);
            // The stored index is compared too: after a track is removed, the wrappers behind it
            // must have moved down by one.
            if (!track || track->getTrackIndex() != index)
                return ::testing::AssertionFailure() << "no wrapper of SDK track " << index;
            if (const ::testing::AssertionResult agrees = agreesWithSdkTrack(*track); !agrees)
                return ::testing::AssertionFailure() << "track " << index << ": " << agrees.message();
        }
        return ::testing::AssertionSuccess();
    }
    CVxRefPtr<CVxProjTimeline> sdkTimeline() const
    {
        CVxRefPtr<CVxProjTimeline> held;
        main->getVxsTimeline(&held);
        return held;
    }
    CTNVideoTrack* track(int index) const { return main->getVideoTrackByIndex(index); }

    QSharedPointer<CTNTimeline> main;
};

TEST_F(TrackMovesTest, AMovedClipKeepsItsSettingsAndLeavesNoTraceBehind)
{
    ASSERT_TRUE(main->moveClipToTrack(track(1), 1, track(2), 1, false));
    EXPECT_EQ(layout(), QStringLiteral("a c|d b e|f"));
    EXPECT_TRUE(allTracksAgree());
    EXPECT_TRUE(keepsItsMarks(*track(2)->getClipByIndex(1), 2));

    // "f" alone fills one clip length, so "d" lands at three lengths, with a gap of two before it.
    const std::int64_t at = track(3)->getDuration() + 2 * kClipLength;
    ASSERT_TRUE(main->moveClipToTrackPosition(track(2), 0, track(3), at, true, true, true));
    EXPECT_EQ(layout(), QStringLiteral("a c|b e|f d"));
    EXPECT_TRUE(allTracksAgree());
    EXPECT_EQ(track(3)->getClipByIndex(1)->getInPoint(), at);
    EXPECT_TRUE(keepsItsMarks(*track(3)->getClipByIndex(1), 4));
    // keepGap leaves the moved clip's place empty.
    EXPECT_EQ(track(2)->getClipByIndex(0)->getInPoint(), kClipLength);
}

TEST_F(TrackMovesTest, AnEmptiedTrackGoesUnlessItIsTheMainTrackOrMustStay)
{
    // "f" is laid over "d" at time 0 and replaces it. The last argument is false, so the emptied
    // third track stays, where the moves by index below let theirs go.
    ASSERT_TRUE(main->moveClipToTrackPosition(track(3), 0, track(2), 0, false, true, false));
    EXPECT_EQ(layout(), QStringLiteral("a b c|f e|"));
    ASSERT_TRUE(main->moveClipToTrack(track(2), 0, track(3), 0, false));
    EXPECT_EQ(layout(), QStringLiteral("a b c|e|f"));
    ASSERT_TRUE(main->moveClipToTrack(track(2), 0, track(3), 1, false));
    EXPECT_EQ(layout(), QStringLiteral("a b c|f e"));
    EXPECT_TRUE(allTracksAgree());
    // Index 0 is taken each time and inserted at the front, so "a b c" arrives reversed. The track
    // at index 1 stays although it is emptied.
    for (int moved = 0; moved < 3; ++moved)
        ASSERT_TRUE(main->moveClipToTrack(track(1), 0, track(2), 0, false)) << moved;
    EXPECT_EQ(layout(), QStringLiteral("|c b a f e"));
    EXPECT_TRUE(allTracksAgree());
}

TEST_F(TrackMovesTest, AMoveThatCannotFinishChangesNothing)
{
    CTNAudioTrack* audio = main->appendAudioTrack();
    ASSERT_NE(audio, nullptr);
    const QString before = layout();
    const std::int64_t middle = track(1)->getClipByIndex(1)->getInPoint();
    // A move by index within one track is refused; the next two lines try an index just past the
    // last clip and a negative one.
    EXPECT_FALSE(main->moveClipToTrack(track(1), 0, track(1), 2, false));
    EXPECT_FALSE(main->moveClipToTrack(track(1), 3, track(2), 0, false));
    EXPECT_FALSE(main->moveClipToTrack(track(1), -1, track(2), 0, false));
    EXPECT_FALSE(main->moveClipToTrack(track(1), 0, audio, 0, false));
    EXPECT_FALSE(main->moveClipToTrackPosition(track(1), 0, audio, 0, false, true, true));
    // Time 0 of the target is covered by "d"; with the sixth argument false the move is refused
    // instead of replacing it.
    EXPECT_FALSE(main->moveClipToTrackPosition(track(1), 0, track(2), 0, false, false, true));
    // Laid over itself, the clip would be cut by its own copy.
    EXPECT_FALSE(main->moveClipToTrackPosition(track(1), 1, track(1), middle + kClipLength / 2, false, true, true));
    EXPECT_FALSE(main->moveClipToTrackPosition(track(1), 1, track(1), middle - kClipLength / 2, false, true, true));
    EXPECT_EQ(layout(), before);
    EXPECT_EQ(audio->getClipCount(), 0);
    EXPECT_TRUE(allTracksAgree());

    // Clear of itself, a clip moves along its own track.
    const std::int64_t end = track(1)->getDuration();
    // The start at the track's end is past the clip's own span. With the gap kept, "b" and "c" do
    // not slide, so "a" stands exactly at end.
    ASSERT_TRUE(main->moveClipToTrackPosition(track(1), 0, track(1), end, true, true, true));
    EXPECT_EQ(layout(), QStringLiteral("b c a|d e|f"));
    EXPECT_EQ(track(1)->getClipByIndex(2)->getInPoint(), end);
    EXPECT_TRUE(keepsItsMarks(*track(1)->getClipByIndex(2), 1));
    EXPECT_TRUE(allTracksAgree());
}

// Random clips to random tracks, by index or by time: after each move the wrappers agree with the
// SDK tracks, and the moved clip stands where it was put with the settings it had.
TEST_F(TrackMovesTest, RandomMovesKeepTheTracksInStepAndTheClipsTheirSettings)
{
    const unsigned seed = std::random_device()();
    // The seed is printed with a failure; put in place of the random one, it repeats the same
    // moves.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Gives 0 to count - 1; the max keeps the divisor from being zero.
    const auto below = [&random](int count) { return int(random() % unsigned(std::max(count, 1))); };
    const QStringList names { "a", "b", "c", "d", "e", "f" };
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE("step " + std::to_string(step) + ": " + layout().toStdString());
        const int tracks = main->getVideoTrackCount();
        CTNVideoTrack* source = track(1 + below(tracks - 1));
        // The track at index 1 can be emptied and remain, so a drawn source may have no clip to
        // take.
        if (source->getClipCount() == 0)
            continue;
        const int clipIndex = below(source->getClipCount());
        const QString name = source->getClipByIndex(clipIndex)->getDisplayName();
        CTNVideoTrack* target = track(1 + below(tracks - 1));
        const bool sameTrack = source == target;
        const bool byTime = random() % 2 == 0;
        // Zero, a half or a whole clip length past the target's end: nothing is overlapped there,
        // not even the clip itself on its own track, so each move by time must succeed.
        const std::int64_t at = target->getDuration() + below(3) * kClipLength / 2;
        // One more than the count, so that appending behind the last clip is drawn too.
        const int targetIndex = below(target->getClipCount() + 1);
        const bool moved = byTime ? main->moveClipToTrackPosition(source, clipIndex, target, at, false, true, true)
                                  : main->moveClipToTrack(source, clipIndex, target, targetIndex, false);
        ASSERT_TRUE(allTracksAgree());
        // Only a move by index within one track may be refused.
        ASSERT_EQ(moved, !sameTrack || byTime) << name.toStdString();
        if (!moved)
            continue;
        // The target may have been the only track after the source: find the clip by its name.
        const CTNClip* found = nullptr;
        int foundTrack = 0;
        for (int index = 1; index < main->getVideoTrackCount() && !found; ++index)
            for (int clip = 0; clip < track(index)->getClipCount(); ++clip)
                if (track(index)->getClipByIndex(clip)->getDisplayName() == name) {
                    found = track(index)->getClipByIndex(clip);
                    foundTrack = index;
                }
        ASSERT_NE(found, nullptr) << name.toStdString();
        EXPECT_TRUE(keepsItsMarks(*found, names.indexOf(name) + 1));
        // Compares the wrapper's address: the target must keep its wrapper even when the source's
        // removal has changed its index.
        EXPECT_EQ(main->getVideoTrackByIndex(foundTrack), target);
        if (byTime)
            // Taken from before its new place, the clip drew the track after it in by its length.
            EXPECT_EQ(found->getInPoint(), at - (sameTrack ? kClipLength : 0)) << name.toStdString();
        else
            EXPECT_EQ(track(foundTrack)->indexOfClip(found), targetIndex);
        int clips = 0;
        for (int index = 1; index < main->getVideoTrackCount(); ++index)
            clips += track(index)->getClipCount();
        // Together with the search by name, this shows that no clip was lost or doubled.
        EXPECT_EQ(clips, names.size());
    }
}

} // namespace
