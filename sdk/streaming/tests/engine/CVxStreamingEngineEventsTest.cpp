#include "CVxHostVideoFrameAllocator.h"
#include "CVxStreamingEngineStateManager.h"
#include "EngineTestFixture.h"
#include "IVxAudioSamples.h"
#include "IVxAudioSamplesAllocator.h"
#include "IVxVideoFrame.h"
#include "VxEngineMainThreadEvents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Past the last main-thread event the engine knows.
constexpr std::int32_t kUnknownMainThreadEvent = 2099;

class EngineEventsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        makeEngine(0);
        registerTimeline(7, 10 * kSecond);
        CVxComPtr<IVxVideoFrameAllocator> allocator;
        IVxVideoFrameAllocator* made = nullptr;
        ASSERT_EQ(VxCreateHostVideoFrameAllocator(nullptr, 0, &made), VxResultSuccess);
        allocator.reset(made);
        IVxVideoFrame* frameMade = nullptr;
        ASSERT_EQ(
            allocator->AllocateVideoFrame(12, { 16, 16, 0, 0 }, { 1, 1 }, { 1, 1 }, 0, &frameMade), VxResultSuccess);
        frame.reset(frameMade);
        IVxAudioSamples* samplesMade = nullptr;
        ASSERT_EQ(engine->audioSamplesAllocator()->Allocate(1, 44100, 1024, 2, &samplesMade), VxResultSuccess);
        samples.reset(samplesMade);
    }
    void TearDown() override
    {
        frame.reset();
        samples.reset();
        EngineTest::TearDown();
    }
    void play(std::int32_t flags = 0)
    {
        ASSERT_TRUE(engine->playbackTimeline(7, 0, -1, 3, resolution, 0, nullptr, flags));
        callback.clear();
    }
    // Runs a call on a thread of its own, as a component would.
    static void onComponentThread(const std::function<void()>& call) { std::thread(call).join(); }
    // The callback's calls once the GUI thread has handled what is queued for it.
    std::vector<std::string> handledCalls(std::size_t count)
    {
        EXPECT_TRUE(pumpUntil([&] { return callback.calls().size() >= count; }));
        pump();
        return callback.calls();
    }

    CVxComPtr<IVxVideoFrame> frame;
    CVxComPtr<IVxAudioSamples> samples;
};

TEST_F(EngineEventsTest, StatusEventsReachTheCallbackOnTheGuiThread)
{
    play();
    struct SStatusCase {
        std::int32_t status;
        std::int64_t value;
        std::int64_t value2;
        const char* text;
        const char* call; // null: nothing is called
    };
    const SStatusCase cases[] = {
        { 11, 0, 2500000, "", "onPlaybackTimelinePosition 7 2500000" },
        { 12, 4567, 1, "", "onCompileFloatProgress 7 45.67" },
        { 12, 4567, 0, "", "onCompileProgress 7 4567" },
        { 14, 0, 0, "", "onFirstVideoFramePresented 7" },
        { 15, 2, 0, "/media/a.mp4", "onMediaFileOpenFailed 7 2 /media/a.mp4" },
        { 16, 3, 0, "/media/b.mp4", "onStreamingError 3 /media/b.mp4" },
        { 17, 0, 80, "", "onPlaybackDelayed 7 80 1" },
        { 18, 0, 60, "", "onPlaybackDelayed 7 60 0" },
        { 19, 4, 1200000, "", "onSeekingFramePresented 4 1200000" },
        { 3, 1, 2, "", "onCaptureDeviceNotification 1 2" },
        { 4, 1, 0, "", "onCaptureRecordingStarted 1" },
        { 0, 2, 0, "", "onCaptureDevicePreviewStarted 2" },
        { 1, 2, 0, "", "onCaptureDeviceStopped 2" },
        { 8, 0, 0, "", nullptr },
        { 10, 0, 0, "", nullptr }, // only a compile cares
        { 99, 0, 0, "", nullptr },
    };
    for (const SStatusCase& row : cases) {
        SCOPED_TRACE(row.status);
        callback.clear();
        onComponentThread([&] {
            engine->postEvent(
                new CVxStreamingStatusEvent(row.status, row.value, row.value2, CVxString::fromLatin1(row.text)));
        });
        if (row.call) {
            EXPECT_THAT(handledCalls(1), ElementsAre(row.call));
            continue;
        }
        engine->processEvents(VxEventEngineStatus);
        EXPECT_THAT(callback.calls(), IsEmpty());
    }
    EXPECT_TRUE(callback.allOnGuiThread());
    EXPECT_EQ(engine->getState(), 3);
}

TEST_F(EngineEventsTest, EndsStopTheEngineButStillNameTheirTimeline)
{
    play();
    engine->postEvent(new CVxStreamingStatusEvent(9, 0, 0));
    EXPECT_THAT(
        handledCalls(3), ElementsAre("onStreamingEngineStateChanged 0", "onPlaybackStopped 7", "onPlaybackEOF 7"));

    CVxSettingsMap settings;
    ASSERT_TRUE(engine->compileTimeline(
        7, 0, kSecond, CVxString::fromLatin1("/tmp/e.mp4"), resolution, { 25, 1 }, &settings, 0));
    callback.clear();
    engine->postEvent(new CVxStreamingCompileEvent(false, 0, CVxString::fromLatin1("/tmp/e.mp4")));
    EXPECT_THAT(
        handledCalls(2), ElementsAre("onStreamingEngineStateChanged 0", "onCompileCompleted 7 0 0 '/tmp/e.mp4' 0"));

    // A writer error and a capture device error stop too.
    for (const std::int32_t status : { 13, 2 }) {
        play();
        engine->postEvent(new CVxStreamingStatusEvent(status, 1, 5));
        ASSERT_TRUE(pumpUntil([&] { return engine->getState() == 0; })) << status;
    }
}

TEST_F(EngineEventsTest, ASourceThatCannotStartEndsTheCompile)
{
    CVxSettingsMap settings;
    ASSERT_TRUE(engine->compileTimeline(
        7, 0, kSecond, CVxString::fromLatin1("/tmp/e.mp4"), resolution, { 25, 1 }, &settings, 0));
    for (const std::int32_t status : { 7, 10 }) {
        journal->clear();
        engine->postEvent(new CVxStreamingStatusEvent(status, 0, 0));
        ASSERT_TRUE(pumpUntil([&] { return !journal->lines({ "file writer abort" }).empty(); })) << status;
    }
    // Outside a compile nothing is aborted.
    engine->stop(0);
    journal->clear();
    engine->postEvent(new CVxStreamingStatusEvent(7, 0, 0));
    engine->processEvents(VxEventEngineStatus);
    EXPECT_THAT(journal->lines({ "file writer abort" }), IsEmpty());
}

TEST_F(EngineEventsTest, OtherMainThreadEventsReachTheCallback)
{
    play();
    engine->postEvent(new CVxStreamingAudioOutputEvent({ 0.25f, 0.5f }, 400000));
    engine->postEvent(new CVxStreamingCaptureRecordingDurationEvent(1, 2, 3));
    EXPECT_THAT(
        handledCalls(2), ElementsAre("onAudioOutputLevels 7 0.25 0.5 400000", "onCaptureRecordingDuration 1 2 3"));
    const std::string output = debugOutputOf([&] {
        engine->postEvent(new CVxEvent(kUnknownMainThreadEvent));
        engine->processEvents(kUnknownMainThreadEvent);
    });
    EXPECT_NE(output.find("Invalid engine event type!"), std::string::npos) << output;
}

TEST_F(EngineEventsTest, RenderedFramesGoWhereTheStateSendsThem)
{
    const CVxRefPtr<CVxEngineTimeline> timeline = engine->timelineById(7);
    struct SFrameRoute {
        const char* name;
        std::function<void()> enter;
        std::int32_t flags;
        std::int32_t outputId;
        std::vector<std::string> journalLines;
        std::vector<std::string> calls;
        int creditReturned;
    };
    CVxSettingsMap settings;
    const std::vector<SFrameRoute> routes = {
        { "stopped", [] {}, 0, 3, {}, {}, 1 },
        { "playback", [&] { play(); }, 0, 3, { "output video 40000" }, {}, 0 },
        // Presented at once, and told as the output stage tells of the frames it presents.
        { "playback without output stage", [&] { play(1); }, 1, 3, {},
            { "deliverVideoFrame 40000 3", "onFirstVideoFramePresented 7", "onPlaybackTimelinePosition 7 40000" }, 1 },
        { "playback to no window", [&] { play(1); }, 1, 0, {},
            { "onFirstVideoFramePresented 7", "onPlaybackTimelinePosition 7 40000" }, 1 },
        { "seeking", [&] { ASSERT_TRUE(engine->seekTimeline(7, 0, 3, resolution, 0)); }, 0, 3, {},
            { "deliverVideoFrame 40000 3", "onSeekingFramePresented 7 40000" }, 1 },
        { "compiling",
            [&] {
                ASSERT_TRUE(engine->compileTimeline(
                    7, 0, kSecond, CVxString::fromLatin1("/tmp/f.mp4"), resolution, { 25, 1 }, &settings, 0));
            },
            0, 3, { "file writer video 40000" }, {}, 0 },
    };
    for (const SFrameRoute& route : routes) {
        SCOPED_TRACE(route.name);
        engine->stop(0);
        route.enter();
        pump();
        callback.clear();
        journal->clear();
        const std::int32_t credit = engine->videoCredit();
        onComponentThread([&] {
            engine->onVideoFrameOutput(frame.get(), 40000, timeline.get(), route.outputId, nullptr, route.flags);
            engine->onVideoFrameOutput(nullptr, 80000, timeline.get(), route.outputId, nullptr, route.flags);
        });
        EXPECT_EQ(engine->videoCredit(), credit + route.creditReturned);
        EXPECT_THAT(journal->lines({ "output video", "file writer video" }), ElementsAreArray(route.journalLines));
        if (!route.calls.empty())
            handledCalls(route.calls.size());
        EXPECT_THAT(callback.calls(), ElementsAreArray(route.calls));
    }
}

TEST_F(EngineEventsTest, PresentedFramesReportTheFirstFrameOnceAndEveryPosition)
{
    play();
    onComponentThread([&] {
        engine->onVideoFramePresented(frame.get(), 0, nullptr);
        engine->onVideoFramePresented(frame.get(), 40000, nullptr);
    });
    EXPECT_THAT(handledCalls(5),
        ElementsAre("deliverVideoFrame 0 3", "deliverVideoFrame 40000 3", "onFirstVideoFramePresented 7",
            "onPlaybackTimelinePosition 7 0", "onPlaybackTimelinePosition 7 40000"));
    // Each request reports its first frame again.
    engine->stop(0);
    play();
    onComponentThread([&] { engine->onVideoFramePresented(frame.get(), 0, nullptr); });
    EXPECT_THAT(handledCalls(3),
        ElementsAre("deliverVideoFrame 0 3", "onFirstVideoFramePresented 7", "onPlaybackTimelinePosition 7 0"));
    // Outside playback nothing is presented.
    engine->stop(0);
    callback.clear();
    onComponentThread([&] { engine->onVideoFramePresented(frame.get(), 0, nullptr); });
    pump();
    EXPECT_THAT(callback.calls(), IsEmpty());
}

TEST_F(EngineEventsTest, AudioBuffersGoWhereTheStateSendsThem)
{
    const CVxRefPtr<CVxEngineTimeline> timeline = engine->timelineById(7);
    // Playback with the output stage: the output plays them and returns the credit.
    play();
    ASSERT_TRUE(engine->tryAcquireAudioCredit());
    onComponentThread([&] { engine->onAudioSamplesOutput(samples.get(), timeline.get(), 1000, 0); });
    EXPECT_THAT(journal->lines({ "output audio" }), ElementsAre("output audio 1000"));
    EXPECT_EQ(engine->audioCredit(), 14);

    // Audio-only playback without an output stage: the buffers drive the position, then its end ends it.
    engine->stop(0);
    play(0x1 | 0x8000);
    ASSERT_TRUE(engine->tryAcquireAudioCredit());
    onComponentThread([&] { engine->onAudioSamplesOutput(samples.get(), timeline.get(), 2000, 0x1 | 0x8000); });
    EXPECT_EQ(engine->audioCredit(), 14);
    EXPECT_EQ(timeline->currentPosition(), 2000);
    onComponentThread([&] { engine->onAudioEndOfStream(timeline.get(), 0x1 | 0x8000); });
    EXPECT_THAT(handledCalls(4),
        ElementsAre("onPlaybackTimelinePosition 7 2000", "onStreamingEngineStateChanged 0", "onPlaybackStopped 7",
            "onPlaybackEOF 7"));
    // Through the output stage the end goes to the output, which ends the playback once it has played.
    play(0x8000);
    journal->clear();
    onComponentThread([&] { engine->onAudioEndOfStream(timeline.get(), 0x8000); });
    EXPECT_THAT(journal->lines({ "output end" }), ElementsAre("output end audio"));
    EXPECT_EQ(engine->getState(), CVxStreamingEngine::VxStatePlayback);
    engine->stop(0);

    // Compiling: the writer takes them, and the end of audio.
    CVxSettingsMap settings;
    ASSERT_TRUE(engine->compileTimeline(
        7, 0, kSecond, CVxString::fromLatin1("/tmp/a.mp4"), resolution, { 25, 1 }, &settings, 0));
    journal->clear();
    ASSERT_TRUE(engine->tryAcquireAudioCredit());
    onComponentThread([&] {
        engine->onAudioSamplesOutput(samples.get(), timeline.get(), 3000, 0x4040);
        engine->onAudioEndOfStream(timeline.get(), 0x4040);
    });
    ASSERT_TRUE(pumpUntil([&] { return !journal->lines({ "file writer 1005" }).empty(); }));
    EXPECT_THAT(journal->lines({ "file writer audio", "file writer 1005" }),
        ElementsAre("file writer audio 3000", "file writer 1005"));

    // Stopped: the credit comes straight back.
    engine->stop(0);
    ASSERT_TRUE(engine->tryAcquireAudioCredit());
    onComponentThread([&] { engine->onAudioSamplesOutput(samples.get(), timeline.get(), 4000, 0); });
    EXPECT_EQ(engine->audioCredit(), 14);
}

TEST_F(EngineEventsTest, CreditsStayAtZeroAndTheirReturnsWakeTheSources)
{
    play();
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(engine->tryAcquireVideoCredit());
    EXPECT_FALSE(engine->tryAcquireVideoCredit());
    EXPECT_EQ(engine->videoCredit(), 0);
    for (int i = 0; i < 14; ++i)
        ASSERT_TRUE(engine->tryAcquireAudioCredit());
    EXPECT_FALSE(engine->tryAcquireAudioCredit());
    EXPECT_EQ(engine->audioCredit(), 0);

    EXPECT_EQ(engine->frameInterval(), 0);
    engine->releaseVideoCredit();
    EXPECT_EQ(engine->frameInterval(), 40);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    engine->releaseVideoCredit();
    EXPECT_GE(engine->frameInterval(), 60);
    EXPECT_LT(engine->frameInterval(), 60000);
    engine->releaseAudioCredit();
    EXPECT_EQ(engine->videoCredit(), 2);
    EXPECT_EQ(engine->audioCredit(), 1);
    ASSERT_TRUE(pumpUntil([&] {
        return journal->lines({ "video source 1016" }).size() == 2
            && journal->lines({ "audio source 1004" }).size() == 1;
    }));

    // A stop forgets the interval and the credits start over.
    engine->stop(0);
    EXPECT_EQ(engine->frameInterval(), 0);
    EXPECT_EQ(engine->videoCredit(), 6);
    engine->releaseVideoCredit();
    EXPECT_EQ(engine->frameInterval(), 40);
}

TEST_F(EngineEventsTest, PipelineSetUpIsRefusedOutsideTheStoppedState)
{
    play();
    const std::string output = debugOutputOf([&] {
        engine->setupVideoPipeline(3840, 2160, true, true);
        engine->setupCaptureVideoPipeline(true);
    });
    EXPECT_NE(output.find("Setup video pipeline while not in stopped state!"), std::string::npos) << output;
    EXPECT_NE(output.find("Setup capture video pipeline while not in stopped state!"), std::string::npos) << output;
    EXPECT_EQ(engine->videoCredit(), 6);
    engine->stop(0);
    engine->setupCaptureVideoPipeline(true);
    EXPECT_EQ(engine->videoCredit(), 1);
    engine->setupCaptureVideoPipeline(false);
    EXPECT_EQ(engine->pipelineDepth(), 2);
}

TEST_F(EngineEventsTest, NoticesReachTheirComponentsOnlyInTheirStates)
{
    play();
    journal->clear();
    onComponentThread([&] {
        engine->onSourceEndOfStream();
        engine->onVideoEndOfStream();
        engine->onVideoDelay(30, 5000);
    });
    EXPECT_THAT(journal->lines({ "output end video" }), ElementsAre("output end video"));
    ASSERT_TRUE(pumpUntil([&] { return !journal->lines({ "video processor 1005" }).empty(); }));
    EXPECT_THAT(handledCalls(1), ElementsAre("onPlaybackDelayed 7 30 1"));
    // Without engine flag 0x1000 the video source hears nothing of the delay: its queue is empty
    // once a later request has come through.
    engine->reclaimResources(1, 0, true);
    ASSERT_TRUE(pumpUntil([&] { return !journal->lines({ "video source reclaim 0" }).empty(); }));
    EXPECT_THAT(journal->lines({ "video source 1022" }), IsEmpty());

    // Without the output stage nothing else can tell that the last frame was shown: the end of
    // the video is the end of the playback.
    engine->stop(0);
    play(1);
    pump();
    journal->clear();
    callback.clear();
    onComponentThread([&] { engine->onVideoEndOfStream(); });
    EXPECT_THAT(
        handledCalls(3), ElementsAre("onStreamingEngineStateChanged 0", "onPlaybackStopped 7", "onPlaybackEOF 7"));
    EXPECT_THAT(journal->lines({ "output end video" }), IsEmpty());

    engine->stop(0);
    journal->clear();
    callback.clear();
    onComponentThread([&] {
        engine->onSourceEndOfStream();
        engine->onVideoEndOfStream();
        engine->onOutputEndOfStream();
        engine->onRecordingDuration(1, 2, 3);
    });
    pump();
    EXPECT_THAT(journal->lines({ "output end video", "video processor 1005" }), IsEmpty());
    EXPECT_THAT(callback.calls(), IsEmpty());
}

TEST_F(EngineEventsTest, RenderWorkReachesTheProcessorOnlyWhileTheEngineRuns)
{
    const CVxRefPtr<CVxEngineTimeline> timeline = engine->timelineById(7);
    const auto submitAll = [&] {
        onComponentThread([&] {
            engine->submitRenderRequest(CreateRenderRequest(timeline, true, 1, 0, 0, 3, resolution, false, 0, 1.0f));
            engine->submitRenderRequest(CreateRenderRequest(timeline, false, 1, 2, 0, 3, resolution, false, 0, 1.0f));
            engine->submitSourceFrame(frame.get(), 1, 0, nullptr);
            engine->addChildRenderRequest(1, 0, 2, 0);
        });
    };
    const std::vector<std::string> work = { "video processor 1003", "video processor 1004", "video processor 1008" };
    // Stopped: the main request gives its credit back, the nested one holds none.
    const std::int32_t credit = engine->videoCredit();
    journal->clear();
    submitAll();
    EXPECT_EQ(engine->videoCredit(), credit + 1);
    // Frames and nested links reach the processor in every state (it drops them itself); they
    // must be in before the journal is cleared for the running engine's work.
    ASSERT_TRUE(pumpUntil([&] { return journal->lines(work).size() >= 2; }));
    EXPECT_THAT(journal->lines(work), ElementsAre("video processor 1003", "video processor 1008"));

    play();
    journal->clear();
    const std::int32_t playing = engine->videoCredit();
    submitAll();
    EXPECT_EQ(engine->videoCredit(), playing);
    ASSERT_TRUE(pumpUntil([&] { return journal->lines(work).size() >= 4; }));
    EXPECT_THAT(journal->lines(work),
        ElementsAre("video processor 1004", "video processor 1004", "video processor 1003", "video processor 1008"));
}

TEST_F(EngineEventsTest, LateFramesReachTheVideoSourceWithTheEngineFlag)
{
    engine.reset();
    makeEngine(0x1000);
    registerTimeline(7, 10 * kSecond);
    play();
    onComponentThread([&] { engine->onVideoDelay(30, 5000); });
    ASSERT_TRUE(pumpUntil([&] { return !journal->lines({ "video source 1022" }).empty(); }));
}

} // namespace
