// Playback, seek, compile and grab as the context turns them into engine requests: the output
// resolution of each, the live window they go to, the settings and flags a compile hands on.
#include "ContextTestFixture.h"

#include "CVxStreamingEngine.h"
#include "CVxStreamingEngineStateManager.h"
#include "CVxStreamingImageGrabberCallbackBase.h"
#include "IVxVideoFrame.h"
#include "VxCreateProjTimeline.h"
#include "VxFrameTesting.h"
#include "VxRequestResolution.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

std::string text(const SVxVideoResolution& resolution)
{
    return std::to_string(resolution.width) + "x" + std::to_string(resolution.height) + " par "
        + std::to_string(resolution.pixelAspectRatio.num) + ":" + std::to_string(resolution.pixelAspectRatio.den)
        + " proxy " + std::to_string(resolution.proxyScale.num) + ":" + std::to_string(resolution.proxyScale.den)
        + " depth " + std::to_string(resolution.bitDepth);
}

TEST(VxRequestResolutionTest, LiveWindowsShrinkThePictureToTheirSize)
{
    const struct {
        SVxVideoResolution timeline;
        SVxVideoSize window;
        const char* expected;
    } cases[] = {
        { { 1920, 1080, { 1, 1 }, { 1, 1 }, 0 }, { 960, 540 }, "960x540 par 1:1 proxy 1:2 depth 0" },
        // Less than 10% smaller: the timeline's own size.
        { { 1920, 1080, { 1, 1 }, { 1, 1 }, 0 }, { 1800, 1000 }, "1920x1080 par 1:1 proxy 1:1 depth 0" },
        // The side of the window that limits the picture counts as at least 256.
        { { 1920, 1080, { 1, 1 }, { 1, 1 }, 1 }, { 100, 200 }, "256x144 par 1:1 proxy 2:15 depth 1" },
        { { 1920, 1080, { 1, 1 }, { 1, 1 }, 0 }, { 200, 100 }, "448x252 par 1:1 proxy 7:30 depth 0" },
        // A portrait timeline in a landscape window: the height limits, the width follows.
        { { 1080, 1920, { 1, 1 }, { 1, 1 }, 0 }, { 1280, 720 }, "400x710 par 1:1 proxy 71:192 depth 0" },
        // Wide pixels: the display aspect decides.
        { { 1440, 1080, { 4, 3 }, { 1, 1 }, 0 }, { 960, 540 }, "960x540 par 1:1 proxy 2:3 depth 0" },
        // A window larger than the timeline keeps the timeline's size.
        { { 640, 360, { 1, 1 }, { 1, 1 }, 0 }, { 3840, 2160 }, "640x360 par 1:1 proxy 1:1 depth 0" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(text(VxLiveWindowOutputResolution(row.timeline, row.window)), row.expected);
    }
}

TEST(VxRequestResolutionTest, CompileGradesGiveCommonSizesAndNoUpscale)
{
    const SVxVideoResolution hd { 1920, 1080, { 1, 1 }, { 1, 1 }, 0 };
    const struct {
        int grade;
        std::uint32_t customHeight;
        SVxVideoResolution timeline;
        bool align16;
        bool upscale;
        const char* expected;
    } cases[] = {
        { 3, 0, hd, true, false, "1920x1080 par 1:1 proxy 1:1 depth 0" },
        { 2, 0, hd, true, false, "1280x720 par 1:1 proxy 2:3 depth 0" },
        { 1, 0, hd, true, false, "864x480 par 1:1 proxy 9:20 depth 0" },
        { 0, 0, hd, true, false, "640x360 par 1:1 proxy 1:3 depth 0" },
        { 99, 0, hd, true, false, "640x360 par 1:1 proxy 1:3 depth 0" },
        // 2160 lines are more than the timeline has, unless upscaling is asked for.
        { 4, 0, hd, true, false, "1920x1080 par 1:1 proxy 1:1 depth 0" },
        { 4, 0, hd, true, true, "3840x2160 par 1:1 proxy 2:1 depth 0" },
        { 2, 0, { 1000, 1000, { 1, 1 }, { 1, 1 }, 0 }, true, false, "720x720 par 1:1 proxy 18:25 depth 0" },
        { 1, 0, { 640, 480, { 1, 1 }, { 1, 1 }, 2 }, true, false, "640x480 par 1:1 proxy 1:1 depth 2" },
        // The custom height; 0 means the timeline's.
        { 256, 100, hd, true, false, "192x112 par 1:1 proxy 14:135 depth 0" },
        { 256, 100, hd, false, false, "178x100 par 1:1 proxy 89:960 depth 0" },
        { 256, 0, hd, true, false, "1920x1080 par 1:1 proxy 1:1 depth 0" },
        // Wide pixels: the width comes from the display aspect.
        { 2, 0, { 1440, 1080, { 4, 3 }, { 1, 1 }, 0 }, true, false, "1280x720 par 1:1 proxy 2:3 depth 0" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.expected);
        const int height = VxCompileGradeHeight(row.grade, row.customHeight, row.timeline.height);
        const SVxVideoSize size = VxCompileVideoSize(height, row.timeline, row.align16);
        EXPECT_EQ(text(VxCompileOutputResolution(size, row.timeline, row.upscale)), row.expected);
    }
}

// Keeps the images it is handed.
class CRecordingImageGrabber : public CVxStreamingImageGrabberCallbackBase {
public:
    explicit CRecordingImageGrabber(bool* destroyed)
        : m_destroyed(destroyed)
    {
    }
    void onImageGrabbed(const QImage& image, std::int64_t time) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_images.push_back({ image, time });
    }
    std::vector<std::pair<QImage, std::int64_t>> images() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_images;
    }

protected:
    ~CRecordingImageGrabber() override { *m_destroyed = true; }

private:
    bool* const m_destroyed;
    mutable std::mutex m_mutex;
    std::vector<std::pair<QImage, std::int64_t>> m_images;
};

class ContextRequestsTest : public ContextTest {
protected:
    void SetUp() override
    {
        ContextTest::SetUp();
        makeContext();
        timeline = stillTimeline(1920, 1080);
    }
    void TearDown() override
    {
        timeline.reset();
        ContextTest::TearDown();
    }
    std::uint32_t connect(SVxVideoSize size)
    {
        liveWindows->setWindowSize(widget(0), size);
        EXPECT_TRUE(context->connectTimelineWithLiveWindow(timeline.get(), widget(0)));
        return liveWindows->containerOf(widget(0))->id();
    }
    std::string idText() const { return std::to_string(timeline->timelineId()); }
    std::vector<std::string> seeks() const { return journal->lines({ "video source seek" }); }
    // The compile that reached the engine.
    const CVxStreamingEngineStateManager::CompileTimelineRequest& compileRequest() const
    {
        return *context->streamingEngine()->stateManager()->currentCompileRequest();
    }
    bool compile(int grade, const CVxSettingsMap& settings = {}, int flags = 0, int bitrateGrade = 1)
    {
        return context->compileTimeline(timeline.get(), 0, 2 * kSecond, CVxString::fromLatin1("/tmp/out.mp4"), grade,
            bitrateGrade, 1.5f, settings, flags);
    }

    CVxRefPtr<CVxProjTimeline> timeline;
};

TEST_F(ContextRequestsTest, PlaybackGoesToTheConnectedWindowAtItsSize)
{
    // Neither an unknown timeline nor one without a window plays.
    EXPECT_FALSE(context->playbackTimeline(nullptr, 0, -1, 0, 0, 0));
    std::string log = debugOutputOf([&] { EXPECT_FALSE(context->playbackTimeline(timeline.get(), 0, -1, 1, 0, 0)); });
    EXPECT_THAT(log, HasSubstr("This timeline has not been connected with a live window!"));
    log = debugOutputOf([&] { EXPECT_FALSE(context->playbackTimeline(timeline.get(), 0, -1, 0, 0, 0)); });
    EXPECT_THAT(log, HasSubstr("This timeline has not been connected with a live window!"));
    EXPECT_EQ(context->getStreamingEngineState(), 0);

    const std::uint32_t window = connect({ 960, 540 });
    ASSERT_TRUE(context->playbackTimeline(timeline.get(), kSecond, -1, 1, 0, 0));
    EXPECT_EQ(context->getStreamingEngineState(), 3);
    EXPECT_EQ(context->streamingEngine()->currentTimelineId(), timeline->timelineId());
    EXPECT_EQ(context->streamingEngine()->currentOutputId(), std::int32_t(window));
    ASSERT_TRUE(pumpUntil([&] { return !journal->lines({ "video source 1011" }).empty(); }));
    // A negative end is the timeline's duration.
    EXPECT_THAT(journal->lines({ "video source 1011" }), ElementsAre("video source 1011 1000000..4000000 flags 0"));
    EXPECT_EQ(text(journal->sourceResolution()), "960x540 par 1:1 proxy 1:2 depth 0");

    // Size mode 0 plays at the timeline's size; a window that reports no size does too.
    journal->clear();
    ASSERT_TRUE(context->playbackTimeline(timeline.get(), 0, 3 * kSecond, 0, 0, 0x8));
    ASSERT_TRUE(pumpUntil([&] { return !journal->lines({ "video source 1011" }).empty(); }));
    EXPECT_THAT(journal->lines({ "video source 1011" }), ElementsAre("video source 1011 0..3000000 flags 8"));
    EXPECT_EQ(text(journal->sourceResolution()), "1920x1080 par 1:1 proxy 1:1 depth 0");
}

TEST_F(ContextRequestsTest, SeeksNeedAWindowUnlessFlag0x80SaysOtherwise)
{
    const std::string log = debugOutputOf([&] { EXPECT_FALSE(context->seekTimeline(timeline.get(), kSecond, 0, 16)); });
    EXPECT_THAT(log, HasSubstr("This timeline has not been connected with a live window!"));
    ASSERT_TRUE(context->seekTimeline(timeline.get(), kSecond, 0, 0x80));
    const std::uint32_t window = connect({ 480, 270 });
    ASSERT_TRUE(context->seekTimeline(timeline.get(), 2 * kSecond, 1, 16));
    EXPECT_THAT(seeks(),
        ElementsAre("video source seek " + idText() + " 1000000 window 0 flags 128",
            "video source seek " + idText() + " 2000000 window " + std::to_string(window) + " flags 16"));
    EXPECT_EQ(text(journal->sourceResolution()), "480x270 par 1:1 proxy 1:4 depth 0");
    EXPECT_FALSE(context->seekTimeline(nullptr, 0, 0, 0x80));
}

TEST_F(ContextRequestsTest, ACompileHandsTheGradesSizeSettingsAndFlagsOn)
{
    ASSERT_TRUE(compile(2));
    const CVxStreamingEngineStateManager::CompileTimelineRequest& request = compileRequest();
    EXPECT_EQ(request.timelineId, timeline->timelineId());
    EXPECT_EQ(request.path.toStdString(), "/tmp/out.mp4");
    EXPECT_EQ(text(request.resolution), "1280x720 par 1:1 proxy 2:3 depth 0");
    EXPECT_EQ(request.frameRate.num, 25);
    EXPECT_EQ(request.settings.at(CVxString::fromLatin1("video-bitrate-grade")).toInt(), 1);
    EXPECT_FLOAT_EQ(request.settings.at(CVxString::fromLatin1("video-bitrate-multiplier")).toFloat(), 1.5f);
    // The video source and the video processor gave back their cached resources first.
    EXPECT_THAT(journal->lines({ "video source reclaim", "video processor reclaim" }),
        UnorderedElementsAre("video source reclaim 7", "video processor reclaim 7"));

    // The caller's keys win; a frame rate needs both of its keys; the flags are translated.
    CVxSettingsMap settings;
    settings[CVxString::fromLatin1("video-bitrate-grade")] = CVxVariant(0);
    settings[CVxString::fromLatin1("fps-num")] = CVxVariant(30);
    settings[CVxString::fromLatin1("fps-den")] = CVxVariant(0);
    ASSERT_TRUE(compile(3, settings, 0x1 | 0x100 | 0x400 | 0x800, 7));
    EXPECT_EQ(compileRequest().settings.at(CVxString::fromLatin1("video-bitrate-grade")).toInt(), 0);
    EXPECT_EQ(compileRequest().frameRate.num, 25);
    EXPECT_EQ(compileRequest().flags, 0x4 | 0x1000);
    EXPECT_EQ(text(compileRequest().resolution), "1920x1080 par 1:1 proxy 1:1 depth 0");
    settings[CVxString::fromLatin1("fps-den")] = CVxVariant(1);
    settings.erase(CVxString::fromLatin1("video-bitrate-grade"));
    ASSERT_TRUE(compile(3, settings, 0, 7));
    EXPECT_EQ(compileRequest().frameRate.num, 30);
    EXPECT_EQ(compileRequest().frameRate.den, 1);
    EXPECT_EQ(compileRequest().settings.at(CVxString::fromLatin1("video-bitrate-grade")).toInt(), 2);

    const std::string log = debugOutputOf([&] { ASSERT_TRUE(compile(2)); });
    EXPECT_THAT(log, HasSubstr("Compile video with size=1280x720"));
}

TEST_F(ContextRequestsTest, TheCustomHeightIsRaisedToTheEncodersMinimum)
{
    CVxSettingsMap gif;
    gif[CVxString::fromLatin1("video-encoder-name")] = CVxVariant(CVxString::fromLatin1("gif"));
    context->setCompileCustomHeight(100);
    ASSERT_TRUE(compile(256, gif, 0x100));
    EXPECT_EQ(context->compileCustomHeight(), 100u);
    EXPECT_EQ(text(compileRequest().resolution), "178x100 par 1:1 proxy 89:960 depth 0");
    ASSERT_TRUE(compile(256));
    EXPECT_EQ(context->compileCustomHeight(), 144u);
    EXPECT_EQ(text(compileRequest().resolution), "256x144 par 1:1 proxy 2:15 depth 0");
    // Only grows: a gif compile after it keeps 144.
    ASSERT_TRUE(compile(256, gif));
    EXPECT_EQ(context->compileCustomHeight(), 144u);
}

TEST_F(ContextRequestsTest, WithoutACustomHeightGrade256CompilesAtTheTimelinesHeight)
{
    ASSERT_TRUE(compile(256));
    EXPECT_EQ(context->compileCustomHeight(), 0u);
    EXPECT_EQ(text(compileRequest().resolution), "1920x1080 par 1:1 proxy 1:1 depth 0");
}

TEST_F(ContextRequestsTest, CompilesRefuseTimelinesTheContextDoesNotKnow)
{
    EXPECT_FALSE(context->compileTimeline(nullptr, 0, kSecond, CVxString::fromLatin1("/tmp/a.mp4"), 2, 1, 1.0f, {}, 0));
    const CVxRefPtr<CVxProjTimeline> stranger
        = VxCreateProjTimeline(context, timeline->videoSettings(), { 25, 1 }, {}, 0);
    const std::string log = debugOutputOf([&] {
        EXPECT_FALSE(context->compileTimeline(
            stranger.get(), 0, kSecond, CVxString::fromLatin1("/tmp/a.mp4"), 2, 1, 1.0f, {}, 0));
    });
    EXPECT_THAT(log, HasSubstr("Invalid timeline object!"));
    EXPECT_EQ(context->streamingEngine(), nullptr);
}

TEST_F(ContextRequestsTest, AGrabIsASeekWhoseFrameReachesTheGrabberAsAnImage)
{
    std::string log = debugOutputOf([&] { EXPECT_FALSE(context->grabImageFromTimeline(timeline.get(), 0, 1, 2, 0)); });
    EXPECT_THAT(log, HasSubstr("The image grabber callback is null!"));

    bool destroyed = false;
    CVxRefPtr<CRecordingImageGrabber> grabber(new CRecordingImageGrabber(&destroyed));
    context->setImageGrabberCallback(grabber.get());
    ASSERT_NE(context->streamingEngine(), nullptr);
    log = debugOutputOf([&] { EXPECT_FALSE(context->grabImageFromTimeline(timeline.get(), 0, 0, 2, 0)); });
    EXPECT_THAT(log, HasSubstr("Invalid proxy scale!"));

    // No live window is needed; the proxy scale applies to the engine copy's size.
    ASSERT_TRUE(context->grabImageFromTimeline(timeline.get(), kSecond, 1, 16, 16));
    EXPECT_EQ(text(journal->sourceResolution()), "128x72 par 1:1 proxy 1:16 depth 0");
    ASSERT_TRUE(context->grabImageFromTimeline(timeline.get(), 2 * kSecond, 1, 2, 0));
    EXPECT_EQ(text(journal->sourceResolution()), "960x540 par 1:1 proxy 1:2 depth 0");
    EXPECT_THAT(seeks(),
        ElementsAre("video source seek " + idText() + " 1000000 window 0 flags 17",
            "video source seek " + idText() + " 2000000 window 0 flags 1"));

    // The frame of the seek, handed over as the rendering thread does.
    const CVxComPtr<IVxVideoFrameAllocator> allocator = makeHostAllocator(0);
    const CVxComPtr<IVxVideoFrame> frame = allocateFrame(allocator.get(), 11, 4, 2);
    ASSERT_NE(frame.get(), nullptr);
    std::thread([&] {
        context->streamingEngine()->useImageGrabber([&](IVxStreamingVideoFrameGrabberCallback* receiver) {
            ASSERT_NE(receiver, nullptr);
            EXPECT_EQ(receiver->getRequiredPixelFormat(), 11);
            receiver->onVideoFrameGrabbed(frame.get(), 2 * kSecond);
        });
    }).join();
    const auto images = grabber->images();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].first.size(), QSize(4, 2));
    EXPECT_EQ(images[0].second, 2 * kSecond);

    // The context holds its own count until the callback is replaced.
    grabber.reset();
    EXPECT_FALSE(destroyed);
    context->setImageGrabberCallback(nullptr);
    EXPECT_TRUE(destroyed);
    context->streamingEngine()->useImageGrabber(
        [](IVxStreamingVideoFrameGrabberCallback* receiver) { EXPECT_EQ(receiver, nullptr); });
}

} // namespace
