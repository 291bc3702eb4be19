// A still and a clip through the streaming context's real components. The video source uploads the
// still on its own GPU context and posts it with a fence; the video processor waits for that fence
// before it reads the frame, and fences what it read and what it drew; the output stage and the
// file writer wait for the processor's fences. Played, sought and exported, that hand-over leaves
// no GL error and no fence on a texture that already holds one; an export started and cancelled
// again and again while the timeline plays ends cleanly each time.
#include "CVxProjVideoTrack.h"
#include "CVxStreamingEngine.h"
#include "RoadTesting.h"
#include "VxStreamingRequestFlags.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class CVxGpuFrameHandOverRoadTest : public RealContextTest {
protected:
    void SetUp() override
    {
        RealContextTest::SetUp();
        VxSetLogToFile(true);
        STestVideoSpec clip;
        clip.frameCount = 25;
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("clip.mp4"), clip));
        SVxProjVideoSettings video;
        video.width = 320;
        video.height = 240;
        timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
        ASSERT_TRUE(timeline);
        CVxRefPtr<CVxProjVideoTrack> track;
        ASSERT_GE(timeline->appendVideoTrack(&track), 0);
        // The still holds [0, 4 s), the clip [4 s, 5 s).
        ASSERT_GE(track->appendClip(folder.pathOf("still.png")), 0);
        ASSERT_GE(track->appendClip(folder.pathOf("clip.mp4")), 0);
        ASSERT_TRUE(context->connectTimelineWithLiveWindow(timeline.get(), widget(0)));
        id = idOf(timeline.get());
    }
    void TearDown() override
    {
        if (context)
            context->stop(0);
        timeline.reset();
        RealContextTest::TearDown();
    }

    bool called(const std::string& call) const
    {
        const std::vector<std::string> calls = contextCallback.calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    bool calledWith(const std::string& prefix) const
    {
        const std::vector<std::string> calls = contextCallback.calls();
        return std::any_of(calls.begin(), calls.end(),
            [&](const std::string& call) { return call.compare(0, prefix.size(), prefix) == 0; });
    }
    bool stopped()
    {
        return pumpUntil([&] { return context->streamingEngine()->getState() == CVxStreamingEngine::VxStateStopped; });
    }
    // The records that tell of a GPU fault of the hand-over.
    std::vector<std::string> glFaults() const
    {
        std::vector<std::string> faults;
        for (const std::string& record : fileRecordsSoFar()) {
            if (record.find("Flushed GL error") != std::string::npos
                || record.find("You can't attach a sync object") != std::string::npos)
                faults.push_back(record);
        }
        return faults;
    }

    CVxRefPtr<CVxProjTimeline> timeline;
    std::string id;
};

TEST_F(CVxGpuFrameHandOverRoadTest, APlayASeekAndAnExportLogNoGlError)
{
    ASSERT_TRUE(context->playbackTimeline(timeline.get(), 3 * kSecond + kSecond / 2, -1, 0, 0, VxPlaybackNoAudio));
    ASSERT_TRUE(pumpUntil([&] { return called("onPlaybackEOF " + id); }));
    ASSERT_TRUE(stopped());

    ASSERT_TRUE(context->seekTimeline(timeline.get(), 3 * kSecond, 0, 0));
    ASSERT_TRUE(pumpUntil([&] { return calledWith("onSeekingFramePresented " + id); }));
    ASSERT_TRUE(context->seekTimeline(timeline.get(), 4 * kSecond + kSecond / 2, 0, 0));
    ASSERT_TRUE(pumpUntil([&] { return called("onSeekingFramePresented " + id + " 4500000"); }));

    const std::string path = folder.bytesOf("export.mp4");
    ASSERT_TRUE(context->compileTimeline(
        timeline.get(), 3 * kSecond, 5 * kSecond, CVxString::fromUtf8(path.c_str()), 256, 1, 1.0f, {}, 0));
    // "onCompileCompleted <timeline> <hardware encoder> <code> '<path>' <value>": code 0, done.
    const std::string completion = awaitCompileCompletion();
    EXPECT_EQ(completion.rfind("onCompileCompleted " + id + " ", 0), 0u) << completion;
    EXPECT_NE(completion.find(" 0 '" + path + "'"), std::string::npos) << completion;
    EXPECT_FALSE(DecodePictures(path).empty());

    const std::vector<std::string> faults = glFaults();
    EXPECT_TRUE(faults.empty()) << faults.front();
}

// Each round plays, starts an export while the still and the clip are on their way, and cancels
// it at once or once it has begun, as a user who presses export and then cancel: the engine stops
// with its credits back, whichever thread held a frame when the stop came.
TEST_F(CVxGpuFrameHandOverRoadTest, AnExportCancelledDuringPlaybackEndsCleanlyEveryTime)
{
    CVxStreamingEngine* engine = nullptr;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        contextCallback.clear();
        const std::int64_t start = round % 2 ? 3 * kSecond + kSecond / 2 : 0;
        ASSERT_TRUE(context->playbackTimeline(timeline.get(), start, -1, 0, 0, VxPlaybackNoAudio));
        ASSERT_TRUE(pumpUntil([&] { return calledWith("onPlaybackTimelinePosition " + id); }));
        engine = context->streamingEngine();
        const std::string path = folder.bytesOf("cancelled-" + std::to_string(round) + ".mp4");
        ASSERT_TRUE(context->compileTimeline(
            timeline.get(), start, 5 * kSecond, CVxString::fromUtf8(path.c_str()), 256, 1, 1.0f, {}, 0));
        if (round % 3)
            pumpUntil([&] { return calledWith("onCompileProgress " + id); });
        context->stop(0);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(engine->audioCredit(), CVxStreamingEngine::kAudioCredit);
    }
    // The engine still plays afterwards: no video credit stayed with a frame that was dropped.
    contextCallback.clear();
    ASSERT_TRUE(context->playbackTimeline(timeline.get(), 4 * kSecond, -1, 0, 0, VxPlaybackNoAudio));
    ASSERT_TRUE(pumpUntil([&] { return called("onPlaybackEOF " + id); }));
    const std::vector<std::string> faults = glFaults();
    EXPECT_TRUE(faults.empty()) << faults.front();
}

} // namespace
