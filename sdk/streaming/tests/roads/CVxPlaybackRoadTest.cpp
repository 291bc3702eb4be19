// Generated clips played, sought and grabbed through the engine's real video source, video
// processor and output stage: what reaches the engine callback has the times, the order and the
// pictures of the clips' frames as FFmpeg decodes them.
#include "../engine/VideoProcessorTesting.h"
#include "CEnvironmentGuard.h"
#include "CVxStreamingComponentFactory.h"
#include "RoadTesting.h"
#include "VxStreamingRequestFlags.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class CVxPlaybackRoadTest : public VideoSourceTest {
protected:
    static constexpr std::int32_t kTimeline = 1;

    void SetUp() override
    {
        environment.set("VX_AUDIO_OUTPUT", "null");
        VideoSourceTest::SetUp();
        engine = CVxStreamingEngine::create(0, std::make_unique<CVxStreamingComponentFactory>());
        ASSERT_NE(engine, nullptr);
        engine->setEngineCallback(&sink);
        engine->setImageGrabberCallback(&grabber);
        reader = std::make_unique<CEngineFrameReader>(*engine);
        ASSERT_TRUE(reader->ready());
        references = DecodePictures(testVideo().toStdString());
        ASSERT_EQ(references.size(), 50u);
    }
    void TearDown() override
    {
        if (engine) {
            engine->stop(0);
            engine->setImageGrabberCallback(nullptr);
        }
        sink.releaseFrames();
        reader.reset();
        VideoSourceTest::TearDown();
    }

    // Frames 0 to 9 of the test video over [0, 0.4 s), then frames 25 to 39 over [0.4 s, 1 s).
    void registerTwoClips()
    {
        registerClips(kTimeline,
            { { testVideo(), 0, 10 * kFrame, 0, 10 * kFrame },
                { testVideo(), 10 * kFrame, 25 * kFrame, 25 * kFrame, 40 * kFrame } });
    }
    static int expectedFrameAt(std::int64_t time)
    {
        const int index = int(time / kFrame);
        return index < 10 ? index : 25 + index - 10;
    }
    // The test video frame the picture is closest to, and how close.
    std::pair<int, double> nearestReference(const SDecodedPicture& picture) const
    {
        std::pair<int, double> best { -1, 255.0 };
        for (std::size_t i = 0; i < references.size(); ++i) {
            const double difference = MeanDifference(picture, references[i]);
            if (difference < best.second)
                best = { int(i), difference };
        }
        return best;
    }
    void expectFrameAt(const SDecodedPicture& picture, std::int64_t time)
    {
        const auto [nearest, difference] = nearestReference(picture);
        EXPECT_EQ(nearest, expectedFrameAt(time)) << "at " << time;
        EXPECT_LT(difference, 2.5) << "at " << time;
    }
    bool waitForFrames(std::size_t count)
    {
        return pumpUntil([&] { return sink.frames().size() >= count; });
    }

    CEnvironmentGuard environment;
    CFrameKeepingCallback sink;
    CRecordingGrabber grabber;
    std::unique_ptr<CEngineFrameReader> reader;
    std::vector<SDecodedPicture> references;
};

TEST_F(CVxPlaybackRoadTest, PlaybackPresentsEveryFrameInOrderAtItsTimeWithItsPictureAndSaysHowItWent)
{
    registerTwoClips();
    // Paced by the output stage or presented as the frames come, with and without sound: each
    // tells of its first frame, its positions and its end.
    const struct {
        const char* name;
        std::int32_t flags;
    } modes[] = {
        { "paced", VxPlaybackNoAudio },
        { "paced with sound", 0 },
        { "unpaced", VxPlaybackNoOutputStage | VxPlaybackNoAudio },
        { "unpaced with sound", VxPlaybackNoOutputStage },
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.name);
        sink.clear();
        sink.releaseFrames();
        ASSERT_TRUE(engine->playbackTimeline(kTimeline, 0, -1, kWindow, smallResolution, 0, nullptr, mode.flags));
        ASSERT_TRUE(pumpUntil([&] {
            const std::vector<std::string> calls = sink.calls();
            return std::find(calls.begin(), calls.end(), "onPlaybackEOF 1") != calls.end();
        }));
        ASSERT_TRUE(pumpUntil([&] { return engine->getState() == CVxStreamingEngine::VxStateStopped; }));
        const std::vector<std::string> calls = sink.calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "onFirstVideoFramePresented 1"), 1);
        EXPECT_NE(std::find(calls.begin(), calls.end(), "onPlaybackTimelinePosition 1 " + std::to_string(24 * kFrame)),
            calls.end());

        const std::vector<SDeliveredFrame> frames = sink.frames();
        ASSERT_EQ(frames.size(), 25u);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].streamTime, std::int64_t(i) * kFrame);
            EXPECT_EQ(frames[i].outputId, kWindow);
            const SDecodedPicture picture = reader->picture(frames[i].frame.get());
            ASSERT_EQ(picture.width, 320);
            ASSERT_EQ(picture.height, 240);
            expectFrameAt(picture, frames[i].streamTime);
        }
    }
}

TEST_F(CVxPlaybackRoadTest, SeeksShowAndAGrabHandsOverTheFrameAtTheirTime)
{
    registerTwoClips();
    const std::int64_t seeks[] = { 15 * kFrame, 5 * kFrame, 24 * kFrame };
    for (std::size_t i = 0; i < std::size(seeks); ++i) {
        ASSERT_TRUE(engine->seekTimeline(kTimeline, seeks[i], kWindow, smallResolution, 0));
        ASSERT_TRUE(waitForFrames(i + 1)) << seeks[i];
        const SDeliveredFrame shown = sink.frames()[i];
        EXPECT_EQ(shown.streamTime, seeks[i]);
        EXPECT_EQ(shown.outputId, kWindow);
        expectFrameAt(reader->picture(shown.frame.get()), seeks[i]);
    }

    // A grab's frame goes to the grabber alone, in the format it asks for.
    ASSERT_TRUE(engine->seekTimeline(kTimeline, 20 * kFrame, kWindow, smallResolution, 0x1));
    ASSERT_TRUE(grabber.waitForGrabs(1));
    const SGrabbedFrame grabbed = grabber.grabs()[0];
    EXPECT_EQ(grabbed.time, 20 * kFrame);
    ASSERT_EQ(grabbed.pixelFormat, VxPixelFormatRGBA);
    SDecodedPicture picture;
    picture.width = grabbed.width;
    picture.height = grabbed.height;
    for (std::size_t i = 0; i < grabbed.rgba.size(); i += 4)
        picture.rgb.insert(
            picture.rgb.end(), grabbed.rgba.begin() + std::ptrdiff_t(i), grabbed.rgba.begin() + std::ptrdiff_t(i) + 3);
    expectFrameAt(picture, 20 * kFrame);
    EXPECT_EQ(sink.frames().size(), std::size(seeks));
}

} // namespace
