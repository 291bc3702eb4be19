// The engine's notices as they reach the application: on the GUI thread with timeline objects in
// place of engine ids, and captured frames and sound on the capture threads, the sound at 44100 Hz.
#include "ContextTestFixture.h"

#include "CVxStreamingEngine.h"
#include "IVxAudioSamples.h"
#include "IVxVideoFrame.h"
#include "VxAudioTesting.h"
#include "VxEngineMainThreadEvents.h"
#include "VxFrameTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr double kPi = 3.14159265358979323846;

// Runs a call on a thread of its own, as a component or a capture device would.
void onOtherThread(const std::function<void()>& call)
{
    std::thread(call).join();
}

// Packed float samples of a 1 kHz tone on every channel.
CVxComPtr<IVxAudioSamples> tone(int rate, int channels, int count, std::int64_t streamTime = 0)
{
    CVxComPtr<IVxAudioSamples> samples = allocateSamples(3, rate, std::max(count, 1), channels);
    if (!samples)
        return nullptr;
    SVxAudioPlanes planes;
    EXPECT_EQ(samples->GetDataPlanes(&planes), VxResultSuccess);
    auto* data = reinterpret_cast<float*>(planes.planes[0]);
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < channels; ++c)
            data[i * channels + c] = float(0.5 * std::sin(2 * kPi * 1000.0 * i / rate));
    }
    samples->SetActualSampleCount(std::uint32_t(count));
    samples->SetStreamTime(streamTime);
    return samples;
}

// Sign changes per second of the first channel: twice the tone's frequency.
double crossingsPerSecond(IVxAudioSamples* samples)
{
    SVxAudioPlanes planes;
    EXPECT_EQ(samples->GetDataPlanes(&planes), VxResultSuccess);
    const auto* data = reinterpret_cast<const float*>(planes.planes[0]);
    const int channels = samples->GetChannelCount();
    const int count = samples->GetActualSampleCount();
    int crossings = 0;
    // The converter's first samples are its filter's start-up.
    for (int i = 33; i < count; ++i)
        crossings += (data[(i - 1) * channels] < 0) != (data[i * channels] < 0);
    return crossings * double(samples->GetSampleRate()) / (count - 33);
}

class ContextCallbacksTest : public ContextTest {
protected:
    void SetUp() override
    {
        ContextTest::SetUp();
        makeContext();
        timeline = stillTimeline();
    }
    void TearDown() override
    {
        timeline.reset();
        ContextTest::TearDown();
    }
    // Playback of the timeline into a window, so that the engine's notices name it.
    void play()
    {
        ASSERT_TRUE(context->connectTimelineWithLiveWindow(timeline.get(), widget(0)));
        ASSERT_TRUE(context->playbackTimeline(timeline.get(), 0, -1, 0, 0, 0));
        contextCallback.clear();
    }
    std::vector<std::string> handledCalls(std::size_t count)
    {
        EXPECT_TRUE(pumpUntil([&] { return contextCallback.calls().size() >= count; }));
        pump();
        return contextCallback.calls();
    }
    CVxStreamingEngine& engine() const { return *context->streamingEngine(); }
    std::string id() const { return idOf(timeline.get()); }

    CVxRefPtr<CVxProjTimeline> timeline;
};

TEST_F(ContextCallbacksTest, EngineNoticesReachTheCallbackOnTheGuiThreadWithTheirTimeline)
{
    play();
    const std::int32_t engineId = timeline->timelineId();
    struct SCase {
        std::function<void()> notice; // on a component's thread
        std::string call; // empty: nothing is called
    };
    const auto status = [this](std::int32_t type, std::int64_t value, std::int64_t value2, const char* text = "") {
        return
            [=] { engine().postEvent(new CVxStreamingStatusEvent(type, value, value2, CVxString::fromLatin1(text))); };
    };
    const SCase cases[] = {
        { [this] { engine().onAudioPosition(2500000); }, "onPlaybackTimelinePosition " + id() + " 2500000" },
        { status(12, 4567, 1), "onCompileFloatProgress " + id() + " 45.67" },
        { status(12, 4567, 0), "onCompileProgress " + id() + " 4567" },
        { status(14, 0, 0), "onFirstVideoFramePresented " + id() },
        { [this] { engine().postStreamingError(3, CVxString::fromLatin1("/media/b.mp4")); },
            "onStreamingError 3 /media/b.mp4" },
        { status(15, 2, 0, "/media/a.mp4"), "onMediaFileOpenFailed " + id() + " 2 /media/a.mp4" },
        { [this] { engine().onVideoDelay(80, 0); }, "onPlaybackDelayed " + id() + " 80 1" },
        { [this] { engine().onAudioDelay(60); }, "onPlaybackDelayed " + id() + " 60 0" },
        { status(19, engineId, 1200000), "onSeekingFramePresented " + id() + " 1200000" },
        { status(19, engineId + 1000, 1200000), "" }, // an id no timeline has
        { [this] {
             engine().onAudioLevels({ 0.5f, 0.25f }, 100);
         },
            "onAudioOutputLevels " + id() + " 0.5 0.25 100" },
        { [this] { engine().onAudioSamplesPlayed(tone(44100, 2, 16).get()); }, "onAudioSamplesPlayed null samples" },
        // The engine's (value, index) arrive as (index, value).
        { status(3, 1, 2), "onCaptureDeviceNotification 2 1" },
        { status(4, 1, 0), "onCaptureRecordingStarted 1" },
        { status(0, 2, 0), "onCaptureDevicePreviewStarted 2" },
        { status(1, 2, 0), "onCaptureDeviceStopped 2" },
        { [this] { engine().postEvent(new CVxStreamingCaptureRecordingDurationEvent(1, 5, 6)); },
            "onCaptureRecordingDuration 1 5 6" },
    };
    for (const SCase& row : cases) {
        SCOPED_TRACE(row.call);
        contextCallback.clear();
        onOtherThread(row.notice);
        if (!row.call.empty()) {
            EXPECT_THAT(handledCalls(1), ElementsAre(row.call));
            continue;
        }
        engine().processEvents(VxEventEngineStatus);
        EXPECT_THAT(contextCallback.calls(), IsEmpty());
    }
    EXPECT_TRUE(contextCallback.allOnGuiThread());
}

TEST_F(ContextCallbacksTest, APresentedFrameReachesTheWindowAndItsNoticesTheApplication)
{
    play();
    const std::uint32_t window = liveWindows->containerOf(widget(0))->id();
    const CVxComPtr<IVxVideoFrameAllocator> allocator = makeHostAllocator(0);
    const CVxComPtr<IVxVideoFrame> frame = allocateFrame(allocator.get(), 11, 16, 16);
    ASSERT_NE(frame.get(), nullptr);

    // As the output thread presents it.
    onOtherThread([&] { engine().onVideoFramePresented(frame.get(), 40000, nullptr); });
    EXPECT_THAT(journal->lines({ "live window frame" }),
        ElementsAre("live window frame " + std::to_string(window) + " 40000 owned"));
    EXPECT_THAT(handledCalls(2),
        ElementsAre("onFirstVideoFramePresented " + id(), "onPlaybackTimelinePosition " + id() + " 40000"));

    // The end stops the engine, and the stop and the end still name the timeline.
    contextCallback.clear();
    onOtherThread([&] { engine().onOutputEndOfStream(); });
    EXPECT_THAT(handledCalls(3),
        ElementsAre("onStreamingEngineStateChanged 0", "onPlaybackStopped " + id(), "onPlaybackEOF " + id()));
    EXPECT_TRUE(contextCallback.allOnGuiThread());
}

TEST_F(ContextCallbacksTest, ACompileEndNamesItsTimelineAndItsOutput)
{
    ASSERT_TRUE(
        context->compileTimeline(timeline.get(), 0, kSecond, CVxString::fromLatin1("/tmp/c.mp4"), 2, 1, 1.0f, {}, 0));
    contextCallback.clear();
    onOtherThread(
        [&] { engine().postEvent(new CVxStreamingCompileEvent(true, 0, CVxString::fromLatin1("/tmp/c.mp4"))); });
    EXPECT_THAT(handledCalls(2),
        ElementsAre("onStreamingEngineStateChanged 0", "onCompileCompleted " + id() + " 1 0 '/tmp/c.mp4' 0"));
}

TEST_F(ContextCallbacksTest, NoticesForTimelinesThatAreGoneReachNobodyUnlessTheyNameNone)
{
    play();
    const std::int32_t engineId = timeline->timelineId();
    ASSERT_TRUE(context->removeTimeline(timeline.get()));
    contextCallback.clear();
    // The engine's main-thread handler makes these calls; a removed timeline no longer answers.
    context->onPlaybackTimelinePosition(engineId, 1000);
    context->onPlaybackEOF(engineId);
    context->onSeekingFramePresented(engineId, 1000);
    EXPECT_THAT(contextCallback.calls(), IsEmpty());
    // These name the timeline when they can, and report anyway.
    context->onFirstVideoFramePresented(0);
    context->onFirstVideoFramePresented(engineId);
    context->onMediaFileOpenFailed(engineId, 1, CVxString::fromLatin1("/media/c.mp4"));
    EXPECT_THAT(contextCallback.calls(),
        ElementsAre("onFirstVideoFramePresented null", "onFirstVideoFramePresented null",
            "onMediaFileOpenFailed null 1 /media/c.mp4"));

    // Without a callback nothing is called at all.
    context->setStreamingContextCallback(nullptr);
    contextCallback.clear();
    context->onFirstVideoFramePresented(0);
    context->onStreamingEngineStateChanged(3);
    EXPECT_THAT(contextCallback.calls(), IsEmpty());
}

TEST_F(ContextCallbacksTest, CapturedFramesAndSoundComeOnTheCaptureThread)
{
    ASSERT_TRUE(context->EnsureStreamingEngine());
    const CVxComPtr<IVxVideoFrameAllocator> allocator = makeHostAllocator(0);
    const CVxComPtr<IVxVideoFrame> frame = allocateFrame(allocator.get(), 0, 16, 16);
    ASSERT_NE(frame.get(), nullptr);
    const CVxComPtr<IVxAudioSamples> sound = tone(44100, 2, 1024, 777);

    onOtherThread([&] {
        engine().onCapturedFrame(frame.get(), 123);
        engine().onCapturedAudioSamples(sound.get());
    });
    EXPECT_THAT(contextCallback.calls(),
        ElementsAre("onCapturedVideoFrameGrabbed frame 123", "onCapturedAudioSamplesArrived 44100 1024"));
    // Sound at the capture rate is handed on as it is.
    ASSERT_EQ(contextCallback.capturedSamples().size(), 1u);
    EXPECT_EQ(contextCallback.capturedSamples()[0].get(), sound.get());
}

TEST_F(ContextCallbacksTest, CapturedSoundIsResampledTo44100Hz)
{
    const CVxComPtr<IVxAudioSamples> sound = tone(48000, 2, 1024, 5000);
    onOtherThread([&] { context->onCapturedAudioSamples(sound.get()); });
    const auto captured = contextCallback.capturedSamples();
    ASSERT_EQ(captured.size(), 1u);
    IVxAudioSamples* out = captured[0].get();
    EXPECT_EQ(out->GetSampleRate(), 44100);
    EXPECT_EQ(out->GetSampleFormat(), 3);
    EXPECT_EQ(out->GetChannelCount(), 2);
    // 941 expected; room for 10 more that the converter may still hold.
    EXPECT_EQ(out->GetMaxSampleCount(), 951);
    EXPECT_GT(out->GetActualSampleCount(), 900);
    EXPECT_LE(out->GetActualSampleCount(), 951);
    EXPECT_EQ(out->GetStreamTime(), 5000);
    EXPECT_NEAR(crossingsPerSecond(out), 2000, 100);

    // Nothing to resample without a callback, and an empty buffer is dropped with its record.
    context->setStreamingContextCallback(nullptr);
    context->onCapturedAudioSamples(sound.get());
    context->setStreamingContextCallback(&contextCallback);
    const CVxComPtr<IVxAudioSamples> empty = tone(48000, 2, 0);
    const std::string log = debugOutputOf([&] { context->onCapturedAudioSamples(empty.get()); });
    EXPECT_THAT(log, HasSubstr("current sample rate is invalid! sampleRate:44100"));
    context->onCapturedAudioSamples(nullptr);
    EXPECT_EQ(contextCallback.capturedSamples().size(), 1u);
}

TEST_F(ContextCallbacksTest, ANewRateOrLayoutOfCapturedSoundGetsAConverterOfItsOwn)
{
    const struct {
        int rate;
        int channels;
        int expectedCount; // at 44100 Hz
    } buffers[] = {
        { 48000, 2, 941 },
        { 22050, 2, 2048 }, // a converter kept from 48000 Hz would give about 941
        { 22050, 1, 2048 }, // one kept for two channels would read past the end of this one
        { 48000, 1, 941 },
    };
    for (const auto& buffer : buffers) {
        SCOPED_TRACE(std::to_string(buffer.rate) + " Hz, " + std::to_string(buffer.channels) + " channels");
        contextCallback.clear();
        const CVxComPtr<IVxAudioSamples> sound = tone(buffer.rate, buffer.channels, 1024);
        onOtherThread([&] { context->onCapturedAudioSamples(sound.get()); });
        const auto captured = contextCallback.capturedSamples();
        ASSERT_EQ(captured.size(), 1u);
        IVxAudioSamples* out = captured[0].get();
        EXPECT_EQ(out->GetChannelCount(), buffer.channels);
        EXPECT_GT(out->GetActualSampleCount(), buffer.expectedCount - 48);
        EXPECT_LE(out->GetActualSampleCount(), buffer.expectedCount + 10);
        EXPECT_NEAR(crossingsPerSecond(out), 2000, 100);
    }
}

} // namespace
