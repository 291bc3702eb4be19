/*
 * Builds small timelines and checks how they are cut into segments and how clips, tracks and paths
 * are looked up by time, index or name. Tests add tracks, clips and transitions to the fixture's
 * builder, create a timeline from it and query the result. The builder keeps its contents after a
 * create, so a test can add another track and create a second timeline holding both. Output
 * arguments are often filled with odd values first, to show whether a query writes them.
 */
#include "CVxEngineTimeline.h"
#include "CVxEngineTimelineBuilder.h"
#include "EngineTimelineFakes.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kS = 1000000;

struct EngineTimelineSegmentsTest : ::testing::Test {
    CVxEngineTimelineBuilder builder { SVxVideoResolution(), { 25, 1 }, 1, 48000, 2, nullptr, 0 };
    // One callback per track, so that the flags of two overlapping transitions can differ.
    CFakeTransitionCallback topTransition;
    CFakeTransitionCallback lowerTransition;

    void addVideo(std::uint32_t track, std::int64_t in, std::int64_t out, const char* path = "v.mp4")
    {
        // The second range starts at 0 and is as long as the first. An ASSERT failing in a helper
        // like this leaves only the helper; the test body goes on.
        ASSERT_TRUE(builder.addVideoClip(track, CVxString::fromLatin1(path), in, out, 0, out - in, false, nullptr, 0));
    }
    void addAudio(std::uint32_t track, std::int64_t in, std::int64_t out)
    {
        ASSERT_TRUE(builder.addAudioClip(
            track, CVxString::fromLatin1("a.wav"), in, out, 0, out - in, -1, false, false, nullptr));
    }
    static std::vector<std::pair<std::int64_t, std::int64_t>> spans(const CVxEngineTimeline& timeline)
    {
        std::vector<std::pair<std::int64_t, std::int64_t>> result;
        for (const auto& entry : timeline.videoSegments())
            result.emplace_back(entry.second.start, entry.second.end);
        return result;
    }
    static std::vector<std::int64_t> startsOf(const std::vector<CVxEngineClip*>& clips)
    {
        // Clips are identified by their start. The entries are dereferenced without a check, so a
        // null in the list crashes the test.
        std::vector<std::int64_t> starts;
        for (const CVxEngineClip* clip : clips)
            starts.push_back(clip->sequenceIn);
        return starts;
    }
};

TEST_F(EngineTimelineSegmentsTest, TouchingClipsAndGapsGiveHalfOpenSegments)
{
    const std::uint32_t track = builder.addVideoTrack(nullptr);
    addVideo(track, 0, 2 * kS, "first.mp4");
    // Leaves a gap from 2 to 3 kS, while the next clip touches this one at 5 kS.
    addVideo(track, 3 * kS, 5 * kS, "second.mp4");
    addVideo(track, 5 * kS, 6 * kS, "third.mp4");
    const std::uint32_t audio = builder.addAudioTrack();
    addAudio(audio, 0, 2 * kS);
    addAudio(audio, 3 * kS, 5 * kS);
    const auto timeline = CVxEngineTimeline::create(&builder);

    using CSpans = std::vector<std::pair<std::int64_t, std::int64_t>>;
    // The gap yields no segment of its own, and touching clips stay two segments.
    EXPECT_EQ(spans(*timeline), (CSpans { { 0, 2 * kS }, { 3 * kS, 5 * kS }, { 5 * kS, 6 * kS } }));
    // A start belongs to its segment and an end doesn't: 2 * kS - 1 still finds the first clip, 2
    // * kS finds none, and 5 * kS finds the third clip without the second.
    const struct {
        std::int64_t t;
        std::vector<std::int64_t> clips;
    } at[] = {
        { 0, { 0 } },
        { 2 * kS - 1, { 0 } },
        { 2 * kS, {} },
        { 2500000, {} },
        { 3 * kS, { 3 * kS } },
        { 5 * kS, { 5 * kS } },
        { 6 * kS, {} },
        { -1, {} },
    };
    for (const auto& c : at) {
        // The stale null entry and the mode 7 must both be replaced, even at times where no clip
        // is found.
        std::vector<CVxEngineClip*> clips { nullptr };
        std::uint8_t mode = 7;
        timeline->videoClipsAt(c.t, &clips, &mode);
        EXPECT_EQ(startsOf(clips), c.clips) << c.t;
        EXPECT_EQ(mode, 0) << c.t;
        SVxTimelineSegment segment;
        EXPECT_EQ(timeline->videoSegmentAt(c.t, &segment), !c.clips.empty()) << c.t;
    }

    const struct {
        std::int64_t t;
        bool found;
        std::int64_t start; // -1: the caller's record untouched
    } next[] = {
        { -5, true, 0 },
        // Inside the first segment, a gap before the next: true with the record untouched.
        { kS, true, -1 },
        { 2500000, true, 3 * kS },
        // At a segment's start: the one directly after it, or nothing across a gap.
        { 0, false, 0 },
        { 3 * kS, true, 5 * kS },
        { 4 * kS, true, 5 * kS },
        { 5 * kS, false, 0 },
        { 6 * kS, false, 0 },
    };
    for (const auto& c : next) {
        SVxTimelineSegment segment;
        // No segment starts at -1, so this value tells an untouched record from a written one.
        segment.start = -1;
        EXPECT_EQ(timeline->nextVideoSegment(c.t, &segment), c.found) << c.t;
        // For rows with nothing found, the start in the table is a filler and isn't compared.
        if (c.found) {
            EXPECT_EQ(segment.start, c.start) << c.t;
        }
    }

    // The rows expect the last segment that starts strictly before the time. At kS that is the
    // segment containing it, and at 5 * kS it is the one from 3 * kS, not the one starting there.
    const struct {
        std::int64_t t;
        bool found;
        std::int64_t start;
    } previous[]
        = { { 0, false, 0 }, { kS, true, 0 }, { 3 * kS, true, 0 }, { 5 * kS, true, 3 * kS }, { 9 * kS, true, 5 * kS } };
    for (const auto& c : previous) {
        SVxTimelineSegment segment;
        EXPECT_EQ(timeline->previousVideoSegment(c.t, &segment), c.found) << c.t;
        if (c.found) {
            EXPECT_EQ(segment.start, c.start) << c.t;
        }
    }

    std::vector<CVxEngineClip*> clips;
    // Same rule as for video: from inside a segment with a gap after it, the next start is
    // returned but no clips are listed.
    EXPECT_EQ(timeline->nextAudioSegment(kS, &clips), 3 * kS);
    EXPECT_TRUE(clips.empty());
    EXPECT_EQ(timeline->nextAudioSegment(-1, &clips), 0);
    EXPECT_EQ(clips.size(), 1u);
    // At a segment's start with a gap behind it the answer is -1, and the clip left in the list by
    // the previous call must be gone.
    EXPECT_EQ(timeline->nextAudioSegment(0, &clips), -1);
    EXPECT_TRUE(clips.empty());
    EXPECT_EQ(timeline->nextAudioSegment(3 * kS, &clips), -1);
    timeline->audioClipsAt(4 * kS, &clips);
    EXPECT_EQ(startsOf(clips), (std::vector<std::int64_t> { 3 * kS }));
    timeline->audioClipsAt(2 * kS, &clips);
    EXPECT_TRUE(clips.empty());
}

TEST_F(EngineTimelineSegmentsTest, TransitionOverlapsAndTheTransitionModeFlag)
{
    const std::uint32_t lower = builder.addVideoTrack(nullptr);
    addVideo(lower, 0, 10 * kS);
    addVideo(lower, 10 * kS, 20 * kS);
    // The transition reaches one kS to either side of the cut at 10 kS. Both clips are active in
    // that span, so it becomes a segment of its own between the two plain ones.
    ASSERT_TRUE(builder.addVideoTransition(lower, 0, 9 * kS, 11 * kS, "Fade", &lowerTransition, {}));
    const auto single = CVxEngineTimeline::create(&builder);
    using CSpans = std::vector<std::pair<std::int64_t, std::int64_t>>;
    EXPECT_EQ(spans(*single), (CSpans { { 0, 9 * kS }, { 9 * kS, 11 * kS }, { 11 * kS, 20 * kS } }));
    std::vector<CVxEngineClip*> clips;
    // Starts at 1 so that the expected 0 has to be written by the call.
    std::uint8_t mode = 1;
    single->videoClipsAt(10 * kS, &clips, &mode);
    EXPECT_EQ(startsOf(clips), (std::vector<std::int64_t> { 0, 10 * kS }));
    EXPECT_EQ(mode, 0);

    // Added after the lower track, which makes it the topmost one. The builder still holds the
    // lower pair, hence four clips at 10 kS below.
    const std::uint32_t top = builder.addVideoTrack(nullptr);
    addVideo(top, 0, 10 * kS);
    addVideo(top, 10 * kS, 20 * kS);
    ASSERT_TRUE(builder.addVideoTransition(top, 0, 9 * kS, 11 * kS, "Fade", &topTransition, {}));
    for (const bool property : { false, true }) {
        // Only the topmost pair's transition property decides.
        topTransition.engineFlag = property;
        lowerTransition.engineFlag = false;
        // Created anew in each round, after the flags are set, so the result doesn't depend on
        // whether they are read at creation or at the query.
        const auto both = CVxEngineTimeline::create(&builder);
        both->videoClipsAt(10 * kS, &clips, &mode);
        EXPECT_EQ(clips.size(), 4u);
        EXPECT_EQ(mode, property ? 1 : 0);
        // Away from the transition the mode falls back to 0, even when the top flag is set.
        both->videoClipsAt(5 * kS, &clips, &mode);
        EXPECT_EQ(mode, 0);
    }
}

TEST_F(EngineTimelineSegmentsTest, ClipAtTrackAndPathLookups)
{
    const std::uint32_t track = builder.addVideoTrack(nullptr);
    addVideo(track, kS, 2 * kS, "a.mp4");
    addVideo(track, 2 * kS, 3 * kS, "b.mp4");
    const std::uint32_t audio = builder.addAudioTrack();
    addAudio(audio, 0, kS);
    const auto timeline = CVxEngineTimeline::create(&builder);

    const struct {
        std::int32_t index;
        std::int64_t t;
        std::int64_t clip; // -1 for none
    } cases[] = { { 0, kS, kS }, { 0, 2 * kS, 2 * kS }, { 0, 0, -1 }, { 0, 3 * kS, -1 }, { 1, kS, -1 }, { 2, kS, -1 },
        { -1, kS, -1 } };
    // On track 0, times before the first clip and at the last clip's end find nothing, and the
    // shared edge at 2 * kS goes to the later clip. A negative or too large index gives null as
    // well.
    for (const auto& c : cases) {
        const CVxEngineClip* clip = timeline->clipAt(c.index, c.t);
        EXPECT_EQ(clip ? clip->sequenceIn : -1, c.clip) << c.index << " " << c.t;
    }
    // Index 1 is a valid entry although only one video track was added here; index 2 gives null.
    EXPECT_EQ(timeline->videoTrack(1), timeline->videoTracks()[1].get());
    EXPECT_EQ(timeline->videoTrack(2), nullptr);
    // The flag selects the kind of clip searched: true finds the video file, and false finds the
    // audio file but not the video one.
    EXPECT_EQ(timeline->findClipByPath(CVxString::fromLatin1("b.mp4"), true)->sequenceIn, 2 * kS);
    EXPECT_EQ(timeline->findClipByPath(CVxString::fromLatin1("b.mp4"), false), nullptr);
    EXPECT_EQ(timeline->findClipByPath(CVxString::fromLatin1("a.wav"), false)->mediaKind, 2);
    EXPECT_EQ(timeline->findClipByPath(CVxString(), true), nullptr);
}

} // namespace
