#include "CBareVideoFrame.h"
#include "CEnvironmentGuard.h"
#include "CVxStreamingComponentFactory.h"
#include "EngineTestFixture.h"
#include "VxAudioTesting.h"
#include "VxSampleFormat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <thread>

// The engine over the real output stage, on the null sound device, with recording components for
// the rest: the test plays the video processor and the audio source.

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// The recording components, but the output stage and the sound device the engine really gets.
class COutputStageFactory : public CRecordingFactory {
public:
    explicit COutputStageFactory(std::shared_ptr<CEngineJournal> journal)
        : CRecordingFactory(std::move(journal), true)
    {
    }
    std::unique_ptr<IVxEngineOutput> createOutput(CVxStreamingEngine* engine) override
    {
        return m_real.createOutput(engine);
    }
    std::shared_ptr<const SVxAudioDeviceInfo> defaultAudioOutputDevice() override
    {
        return m_real.defaultAudioOutputDevice();
    }

private:
    CVxStreamingComponentFactory m_real;
};

class CVxStreamingEngineOutputTest : public EngineTest {
protected:
    void SetUp() override
    {
        environment.set("VX_AUDIO_OUTPUT", "null");
        EngineTest::SetUp();
    }

    void makeOutputEngine()
    {
        engine = CVxStreamingEngine::create(0, std::make_unique<COutputStageFactory>(journal));
        ASSERT_NE(engine, nullptr);
        engine->setEngineCallback(&callback);
    }
    // What the audio source does: as many blocks as there are credits, 1024 frames each, every
    // sample of the value.
    int pushAllAudio(CVxEngineTimeline* timeline, std::int16_t value = 0)
    {
        int pushed = 0;
        while (engine->tryAcquireAudioCredit()) {
            CVxComPtr<IVxAudioSamples> block = allocateSamples(VxSampleFormatS16, 44100, 1024, 2);
            SVxAudioPlanes planes;
            block->GetDataPlanes(&planes);
            std::fill_n(reinterpret_cast<std::int16_t*>(planes.planes[0]), 1024 * 2, value);
            block->SetActualSampleCount(1024);
            engine->onAudioSamplesOutput(block.get(), timeline, std::int64_t(pushed) * 23220, 0);
            ++pushed;
        }
        return pushed;
    }

    CEnvironmentGuard environment;
};

} // namespace

TEST_F(CVxStreamingEngineOutputTest, TheRealFactoryDescribesTheSoundDeviceAndMakesTheOutputStage)
{
    CVxStreamingComponentFactory factory;
    const std::shared_ptr<const SVxAudioDeviceInfo> device = factory.defaultAudioOutputDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->preferredFormat.channelCount, 2);
    EXPECT_EQ(device->preferredFormat.sampleSize, 16);
    EXPECT_EQ(device->preferredFormat.sampleRate, 44100);
    EXPECT_EQ(device->preferredFormat.sampleType, VxAudioSampleTypeSignedInt);
    EXPECT_THAT(device->supportedSampleSizes, ElementsAre(8, 16, 32));

    makeOutputEngine();
    EXPECT_TRUE(engine->hasAudioOutputDevice());
    EXPECT_EQ(engine->output()->objectName().toStdString(), "Output Thread");
}

TEST_F(CVxStreamingEngineOutputTest, PlaybackFramesReachTheLiveWindowInOrderAndTheEndStopsTheEngine)
{
    makeOutputEngine();
    registerTimeline(1, 10 * kSecond);
    ASSERT_TRUE(engine->playbackTimeline(1, 0, -1, 5, resolution, 0, nullptr, 0));
    ASSERT_TRUE(pumpUntil([&] { return engine->getState() == CVxStreamingEngine::VxStatePlayback; }));
    const CVxRefPtr<CVxEngineTimeline> timeline = engine->timelineById(1);

    // The processor's and the audio source's work, each from a thread of its own.
    int frames = 0;
    std::thread([&] {
        while (engine->tryAcquireVideoCredit()) {
            CVxComPtr<IVxVideoFrame> frame(new CBareVideoFrame());
            engine->onVideoFrameOutput(frame.get(), std::int64_t(frames) * 40000, timeline.get(), 5, nullptr, 0);
            ++frames;
        }
    }).join();
    int blocks = 0;
    std::thread([&] { blocks = pushAllAudio(timeline.get()); }).join();
    EXPECT_EQ(frames, 6);
    // Played blocks give their credits back while the source still pushes.
    EXPECT_GE(blocks, 14);

    ASSERT_TRUE(pumpUntil([&] { return engine->videoCredit() == 6; }));
    std::vector<std::string> delivered;
    for (const std::string& call : callback.calls()) {
        if (call.compare(0, 17, "deliverVideoFrame") == 0)
            delivered.push_back(call);
    }
    EXPECT_THAT(delivered,
        ElementsAre("deliverVideoFrame 0 5", "deliverVideoFrame 40000 5", "deliverVideoFrame 80000 5",
            "deliverVideoFrame 120000 5", "deliverVideoFrame 160000 5", "deliverVideoFrame 200000 5"));
    EXPECT_EQ(timeline->currentPosition(), 200000);

    engine->onVideoEndOfStream();
    ASSERT_TRUE(pumpUntil([&] { return engine->getState() == CVxStreamingEngine::VxStateStopped; }));
    pump();
    const std::vector<std::string> calls = callback.calls();
    EXPECT_THAT(calls, Contains("onFirstVideoFramePresented 1"));
    EXPECT_THAT(calls, Contains("onPlaybackTimelinePosition 1 200000"));
    EXPECT_THAT(calls, Contains("onPlaybackEOF 1"));
    // Every block went back, played or dropped by the stop.
    EXPECT_EQ(engine->audioCredit(), 14);
    EXPECT_EQ(engine->videoCredit(), 6);
}

TEST_F(CVxStreamingEngineOutputTest, PlayedSoundReachesTheCallbackWithItsLevels)
{
    makeOutputEngine();
    registerTimeline(1, 10 * kSecond);
    ASSERT_TRUE(engine->playbackTimeline(1, 0, -1, 5, resolution, 0, nullptr, 0));
    ASSERT_TRUE(pumpUntil([&] { return engine->getState() == CVxStreamingEngine::VxStatePlayback; }));
    const CVxRefPtr<CVxEngineTimeline> timeline = engine->timelineById(1);

    // Sound starts with the first frame: half of full scale.
    std::thread([&] {
        ASSERT_TRUE(engine->tryAcquireVideoCredit());
        CVxComPtr<IVxVideoFrame> frame(new CBareVideoFrame());
        engine->onVideoFrameOutput(frame.get(), 0, timeline.get(), 5, nullptr, 0);
        pushAllAudio(timeline.get(), 16384);
    }).join();

    // "onAudioOutputLevels <timeline> <left> <right> <time>" of the first period.
    float left = 0;
    float right = 0;
    const auto firstLevels = [&] {
        for (const std::string& call : callback.calls()) {
            std::istringstream fields(call);
            std::string name;
            int id = 0;
            std::int64_t time = -1;
            fields >> name >> id >> left >> right >> time;
            if (name == "onAudioOutputLevels" && id == 1 && time == 0)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(pumpUntil(firstLevels));
    const float halfScale = float(20.0 * std::log10(16384.0 / 32767.0));
    EXPECT_NEAR(left, halfScale, 0.01);
    EXPECT_NEAR(right, halfScale, 0.01);
    ASSERT_TRUE(pumpUntil([&] {
        const std::vector<std::string> calls = callback.calls();
        return std::find(calls.begin(), calls.end(), "onAudioSamplesPlayed 1 samples") != calls.end();
    }));

    engine->stop(0);
    EXPECT_EQ(engine->audioCredit(), 14);
}
