/*
 * Checks the timeline itself: which settings it can be created with, what it derives from them,
 * when a change stops the engine, how tracks are numbered and what its duration is. Each test
 * makes its own timeline from a context, whose flags raise the largest allowed video size and
 * whose released list shows whether an edit stopped the engine. Refusals are checked by the return
 * value and, where one is expected, by a message in the debug output. The last test detaches a
 * timeline and expects later edits to fail.
 */
#include "CVxProjTimeline.h"
#include "CProjTestMedia.h"
#include "CTestProjContext.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjVideoTrack.h"
#include "LoggerTest.h"
#include "VxCreateProjTimeline.h"

#include <gtest/gtest.h>

namespace {

// The media helpers make files on demand: a 64x36 still, or a mono 8000 Hz sound of the given
// number of milliseconds.
struct ProjTimelineTest : LoggerTest {
    CTestProjContext context;
    CProjTestMedia media;

    CVxString still() { return CVxString::fromUtf8(media.still(64, 36).c_str()); }
    CVxString wav(int ms) { return CVxString::fromUtf8(media.wav(ms, 8000, 1).c_str()); }
};

TEST_F(ProjTimelineTest, CreationRefusesBadSettingsWithTheirMessage)
{
    struct SCase {
        std::uint32_t contextFlags;
        std::uint32_t width;
        std::uint32_t height;
        SVxRational fps;
        SVxProjAudioSettings audio;
        const char* message; // null: accepted
    };
    const SVxProjAudioSettings stereo;
    // Rows come in pairs around a limit. With no flags 1920x1080 passes and 1924x1080 is too
    // large, and flag 0x1 moves that edge to 3840x2160. A rate of 60/1 passes and 61/1 does not,
    // while 1/2 is half a frame per second and too small. A zero denominator is reported as
    // invalid, not as a small or large rate.
    const SCase cases[] = {
        { 0, 0, 720, { 25, 1 }, stereo, "Video width and height can't be zero!" },
        { 0, 1282, 720, { 25, 1 }, stereo, "Video width must be aligned to 4 and height must be aligned to 2!" },
        { 0, 1280, 721, { 25, 1 }, stereo, "Video width must be aligned to 4 and height must be aligned to 2!" },
        { 0, 1920, 1080, { 25, 1 }, stereo, nullptr },
        { 0, 1924, 1080, { 25, 1 }, stereo, "Video size is too large!" },
        { 0x1, 3840, 2160, { 25, 1 }, stereo, nullptr },
        { 0x1, 3844, 2160, { 25, 1 }, stereo, "Video size is too large!" },
        { 0x4, 7680, 4320, { 25, 1 }, stereo, nullptr },
        { 0x80, 15360, 8640, { 25, 1 }, stereo, nullptr },
        { 0, 1280, 720, { 25, 0 }, stereo, "Invalid video fps!" },
        { 0, 1280, 720, { 1, 2 }, stereo, "Video fps is too small!" },
        { 0, 1280, 720, { 61, 1 }, stereo, "Video fps is too large!" },
        { 0, 1280, 720, { 60, 1 }, stereo, nullptr },
        { 0, 1280, 720, { 25, 1 }, { 8000, 0, 2 }, "Unsupported audio sampe rate! Must be in range {16000, 128000}" },
        { 0, 1280, 720, { 25, 1 }, { 48000, 0, 3 }, "Unsupported audio channel count!" },
        { 0, 1280, 720, { 25, 1 }, { 48000, 10, 2 }, "Invalid audio sample format!" },
    };
    for (const SCase& c : cases) {
        // A fresh context for each row, because the size limit depends on the flags it was made
        // with.
        CTestProjContext owner(c.contextFlags);
        SVxProjVideoSettings video;
        video.width = c.width;
        video.height = c.height;
        CVxRefPtr<CVxProjTimeline> timeline;
        const std::string log
            = debugOutputOf([&] { timeline = VxCreateProjTimeline(&owner, video, c.fps, c.audio, 0); });
        // Names the size in a failure report, since the rows share the same assertions.
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        if (!c.message) {
            ASSERT_TRUE(timeline);
            EXPECT_EQ(timeline->streamingContext(), &owner);
            continue;
        }
        EXPECT_FALSE(timeline);
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
    }
}

TEST_F(ProjTimelineTest, SettingsGiveIdsAspectCodeAndBitDepth)
{
    SVxProjVideoSettings video;
    video.width = 720;
    video.height = 1280;
    // Creation does not refuse this bit depth but falls back to 0, unlike changeVideoBitDepth,
    // which refuses a bad value.
    video.bitDepth = 7;
    CVxRefPtr<CVxProjTimeline> portrait = VxCreateProjTimeline(&context, video, { 30, 1 }, {}, 0);
    CVxRefPtr<CVxProjTimeline> landscape = context.makeTimeline();
    EXPECT_EQ(portrait->aspectRatioCode(), 4);
    EXPECT_EQ(landscape->aspectRatioCode(), 1);
    EXPECT_EQ(portrait->videoSettings().bitDepth, 0);
    // The landscape timeline was made second, so its id must be the greater one.
    EXPECT_GT(landscape->timelineId(), portrait->timelineId());

    // The aspect code has to be worked out again on a size change: 1280x720 gave 1, and the square
    // gives 2.
    ASSERT_TRUE(landscape->changeVideoSize(1080, 1080, false));
    EXPECT_EQ(landscape->aspectRatioCode(), 2);
}

TEST_F(ProjTimelineTest, UnchangedSettingsDoNotStopTheEngine)
{
    CVxRefPtr<CVxProjTimeline> timeline = context.makeTimeline();
    // Setting the size and depth the timeline already has succeeds without stopping the engine,
    // which an edit that changes nothing should not cost.
    EXPECT_TRUE(timeline->changeVideoSize(1280, 720, false));
    EXPECT_TRUE(timeline->changeVideoBitDepth(0));
    EXPECT_TRUE(context.released.empty());

    std::string log = debugOutputOf([&] { EXPECT_FALSE(timeline->changeVideoBitDepth(3)); });
    EXPECT_NE(log.find("Change video bit depth error, input param is valid!"), std::string::npos);
    // A width of 1282 is not a multiple of 4. The check has to come before the engine is stopped,
    // so the released list stays empty after both refusals.
    EXPECT_FALSE(timeline->changeVideoSize(1282, 720, false));
    EXPECT_TRUE(context.released.empty());

    EXPECT_TRUE(timeline->changeVideoBitDepth(2));
    EXPECT_EQ(context.released.size(), 1u);
}

TEST_F(ProjTimelineTest, TracksKeepConsecutiveIndices)
{
    CVxRefPtr<CVxProjTimeline> timeline = context.makeTimeline();
    CVxRefPtr<CVxProjVideoTrack> first;
    EXPECT_EQ(timeline->appendVideoTrack(&first), 0);
    EXPECT_EQ(timeline->appendVideoTrack(), 1);
    CVxRefPtr<CVxProjVideoTrack> inserted;
    EXPECT_EQ(timeline->insertVideoTrack(0, &inserted), 0);
    // An index beyond the end is not an error: with three tracks present, 99 appends and the
    // answer is the real index, 3.
    EXPECT_EQ(timeline->insertVideoTrack(99), 3);
    for (std::uint32_t i = 0; i < timeline->videoTrackCount(); ++i)
        EXPECT_EQ(timeline->getVideoTrackByIndex(i)->trackIndex(), i);
    // The track appended first was pushed from 0 to 1 by the insertion before it.
    EXPECT_EQ(first->trackIndex(), 1u);
    EXPECT_EQ(timeline->getVideoTrackByIndex(4), nullptr);

    std::string log = debugOutputOf([&] { EXPECT_FALSE(timeline->removeVideoTrack(4)); });
    EXPECT_NE(log.find("Track index 4 out of range!"), std::string::npos);
    EXPECT_EQ(timeline->videoTrackCount(), 4u);

    // Removing the front track moves the others down by one, so first returns from index 1 to 0.
    ASSERT_TRUE(timeline->removeVideoTrack(0));
    EXPECT_TRUE(inserted->isDetached());
    EXPECT_EQ(first->trackIndex(), 0u);
}

TEST_F(ProjTimelineTest, AudioCountsTowardTheDurationOnlyWithoutVideoOrByFlag)
{
    // Both rounds pass the same base value, and only the second adds the 0x1 flag that lets audio
    // lengthen a timeline that has video.
    for (const std::int32_t flags : { 4, 4 | 0x1 }) {
        CVxRefPtr<CVxProjTimeline> timeline = context.makeTimeline(flags);
        CVxRefPtr<CVxProjVideoTrack> video;
        CVxRefPtr<CVxProjAudioTrack> audio;
        timeline->appendVideoTrack(&video);
        timeline->appendAudioTrack(&audio);
        ASSERT_EQ(audio->appendClip(wav(10000)), 0);
        EXPECT_EQ(timeline->getDuration(), 10000000);

        // An untrimmed still lasts 4 s, which is shorter than the 10 s of sound. The main end
        // follows the video in both rounds, while the duration is 4 s without the flag and 10 s
        // with it.
        ASSERT_EQ(video->appendClip(still()), 0);
        EXPECT_EQ(timeline->mainEnd(), 4000000);
        EXPECT_EQ(timeline->getDuration(), (flags & 0x1) ? 10000000 : 4000000) << flags;

        // Without a video track the sound decides the duration again, whatever the flag.
        ASSERT_TRUE(timeline->removeVideoTrack(0));
        EXPECT_EQ(timeline->getDuration(), 10000000);
    }
}

TEST_F(ProjTimelineTest, DetachedTimelineRefusesEdits)
{
    CVxRefPtr<CVxProjTimeline> timeline = context.makeTimeline();
    CVxRefPtr<CVxProjVideoTrack> track;
    timeline->appendVideoTrack(&track);
    timeline->detach(&context);
    EXPECT_TRUE(track->isDetached());
    // The failed append also clears the out parameter, so the test's reference to the old track is
    // gone after this call.
    EXPECT_EQ(timeline->appendVideoTrack(&track), -1);
    EXPECT_FALSE(track);
    EXPECT_FALSE(timeline->changeVideoSize(640, 360, false));
    EXPECT_FALSE(timeline->changeVideoBitDepth(1));
}

} // namespace
