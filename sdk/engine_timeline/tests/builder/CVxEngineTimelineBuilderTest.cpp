/*
 * Checks which clips, transitions and audio ranges the timeline builder accepts, and what it
 * writes to the debug output when it refuses. Each test starts with a fresh builder holding one
 * video and one audio track, then runs a table of cases against it. Accepted cases stay in the
 * builder, so the order of rows in the clip and transition tables matters.
 */
#include "CVxEngineTimelineBuilder.h"
#include "LoggerTest.h"
#include "SVxTransitionCallback.h"

#include <gtest/gtest.h>

namespace {

// Supplies constant answers so that a transition can be added with a callback that provides no
// effect.
struct CFixedTransitionCallback : SVxTransitionCallback {
    bool getEffectDescriptor(IVxEffectDescriptor**) const override { return false; }
    void getEffectObject(CVxComPtr<IVxEffectContext>*) override { }
    bool applySettings(IVxEffectSettings*, std::int64_t) override { return false; }
    float getEngineFloat() const override { return 1.0f; }
    std::int32_t getMatchMode() const override { return 0; }
    bool getEngineFlag() const override { return false; }
    bool getExtraEffectDescriptor(std::int32_t, IVxEffectDescriptor**) const override { return false; }
    void getExtraEffectObject(std::int32_t, CVxComPtr<IVxEffectContext>*) override { }
    bool applyExtraEffectSettings(std::int32_t, IVxEffectSettings*) override { return false; }
};

struct EngineTimelineBuilderTest : LoggerTest {
    CVxEngineTimelineBuilder builder { SVxVideoResolution(), { 25, 1 }, 1, 48000, 2, nullptr, 0 };
    CFixedTransitionCallback callback;
    // The track ids come from the builder, so the builder has to be declared above them.
    std::uint32_t video = builder.addVideoTrack(nullptr);
    std::uint32_t audio = builder.addAudioTrack();
    const CVxString path = CVxString::fromLatin1("a.mp4");

    // The source range is as long as the stream range, so these clips run at speed 1.
    bool addVideo(std::int64_t seqIn, std::int64_t seqOut)
    {
        return builder.addVideoClip(video, path, seqIn, seqOut, 0, seqOut - seqIn, false, nullptr, 0);
    }
    std::string transitionLog(std::int64_t source, std::int64_t in, std::int64_t out, bool* added)
    {
        return debugOutputOf(
            [&] { *added = builder.addVideoTransition(video, source, in, out, "Fade", &callback, {}); });
    }
};

TEST_F(EngineTimelineBuilderTest, DescendingTrimsReverseVideoClipsOnly)
{
    ASSERT_TRUE(builder.addVideoClip(video, path, 0, 3000000, 5000000, 2000000, false, nullptr, 0));
    const SVxBuilderClip& clip = builder.videoTracks()[video].clips.at(0);
    EXPECT_EQ(clip.reversed, 1);
    // The points went in as 5000000 and 2000000; the builder stores them ascending and keeps the
    // direction in reversed.
    EXPECT_EQ(clip.trimIn, 2000000);
    EXPECT_EQ(clip.trimOut, 5000000);

    std::string log = debugOutputOf([&] {
        // The same descending points are refused for an audio file, without a message, but
        // accepted below for a timeline clip on the audio track.
        EXPECT_FALSE(builder.addAudioClip(audio, path, 0, 3000000, 5000000, 2000000, -1, false, false, nullptr));
    });
    EXPECT_TRUE(log.empty()) << log;
    EXPECT_TRUE(builder.addTimelineClipToAudioTrack(audio, 7, 0, 10, 20, 10, -1, false, false, nullptr));
    EXPECT_EQ(builder.audioTracks()[audio].clips.at(0).reversed, 1);
}

TEST_F(EngineTimelineBuilderTest, ClipsMayTouchButNotOverlap)
{
    struct SCase {
        std::int64_t seqIn;
        std::int64_t seqOut;
        bool added;
        bool logged;
    };
    // The first three rows fill 0 to 3000 without a gap, the third going in front of the others.
    // Overlaps after that are refused with a message. An empty range (3000 to 3000) and a negative
    // start are refused silently.
    const SCase cases[] = {
        { 1000, 2000, true, false },
        { 2000, 3000, true, false },
        { 0, 1000, true, false },
        { 1000, 1500, false, true },
        { 2500, 3500, false, true },
        { 3000, 3000, false, false },
        { -1, 10, false, false },
        { 500, 1200, false, true },
    };
    for (const SCase& c : cases) {
        bool added = false;
        const std::string log = debugOutputOf([&] { added = addVideo(c.seqIn, c.seqOut); });
        EXPECT_EQ(added, c.added) << c.seqIn;
        // Comparing the search result with the flag also catches a message that should not be
        // there.
        EXPECT_EQ(log.find("Could not add clip a.mp4, seqIn=" + std::to_string(c.seqIn)) != std::string::npos, c.logged)
            << log;
    }
    // No track has the id 5.
    EXPECT_FALSE(builder.addVideoClip(5, path, 0, 10, 0, 10, false, nullptr, 0));
    EXPECT_EQ(builder.videoTracks()[video].clips.size(), 3u);
}

TEST_F(EngineTimelineBuilderTest, TransitionsNeedTouchingClipsAndRoomOnBothSides)
{
    ASSERT_TRUE(addVideo(0, 1000));
    ASSERT_TRUE(addVideo(1000, 2000));
    ASSERT_TRUE(addVideo(2500, 3000));
    struct SCase {
        std::int64_t source;
        std::int64_t in;
        std::int64_t out;
        bool added;
        const char* suffix; // null: no message
    };
    // The cuts are at 1000, where clips touch, and at 2000, where a gap runs to 2500. Row one
    // names a source at which no clip starts, and row four names the last clip, which has no
    // successor. An effect must stay within its two clips: -1 lies before the source's start at 0
    // and 2100 after the destination's end at 2000. The last row repeats the accepted one, so it
    // must come after it.
    const SCase cases[] = {
        { 500, 800, 1200, false, "" },
        { 0, 900, 900, false, nullptr },
        { 1000, 1800, 2200, false, ", source clip and destination clip are not adjacent!" },
        { 2500, 2600, 2700, false, "" },
        { 0, -1, 1200, false, ", effect in cross border!" },
        { 0, 800, 2100, false, ", effect out cross border!" },
        { 0, 800, 1200, true, nullptr },
        { 0, 800, 1200, false, ", Transition already existed!" },
    };
    for (const SCase& c : cases) {
        bool added = false;
        const std::string log = transitionLog(c.source, c.in, c.out, &added);
        EXPECT_EQ(added, c.added) << c.source << " " << c.in;
        // A null suffix demands silence, while an empty one demands the message but leaves its
        // ending open.
        if (!c.suffix) {
            EXPECT_TRUE(log.empty()) << log;
            continue;
        }
        const std::string message = "Could not add transition Fade, effectIn=" + std::to_string(c.in)
            + ", effectOut=" + std::to_string(c.out) + c.suffix;
        EXPECT_NE(log.find(message), std::string::npos) << log;
    }
    const auto& clips = builder.videoTracks()[video].clips;
    // Both clips point at one shared transition record, whose destination is the stored clip
    // itself.
    EXPECT_EQ(clips.at(0).outgoing, clips.at(1000).incoming);
    EXPECT_EQ(clips.at(0).outgoing->destination, &clips.at(1000));
}

TEST_F(EngineTimelineBuilderTest, AudioRangeIsFreeOnlyBetweenClips)
{
    ASSERT_TRUE(builder.addAudioClip(audio, path, 1000, 2000, 0, 1000, -1, false, false, nullptr));
    ASSERT_TRUE(builder.addAudioClip(audio, path, 3000, 4000, 0, 1000, -1, false, false, nullptr));
    struct SCase {
        std::int64_t position;
        std::int64_t length;
        bool free;
    };
    // The clips occupy [1000, 2000) and [3000, 4000). A length of 1000 from 2000 just fills the
    // gap and 1001 runs into the second clip. Nothing limits a range after the last clip, and an
    // empty range does not count as free.
    const SCase cases[] = {
        { 0, 1000, true },
        { 0, 1001, false },
        { 1500, 10, false },
        { 2000, 1000, true },
        { 2000, 1001, false },
        { 4000, 99999, true },
        { 3999, 1, false },
        { -1, 10, false },
        { 2000, 0, false },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(builder.isAudioRangeFree(audio, c.position, c.length), c.free) << c.position << "+" << c.length;
    // An unknown track has no free range, whereas a track without clips is free everywhere.
    EXPECT_FALSE(builder.isAudioRangeFree(3, 0, 10));
    const std::uint32_t empty = builder.addAudioTrack();
    EXPECT_TRUE(builder.isAudioRangeFree(empty, 5, 5));
}

} // namespace
