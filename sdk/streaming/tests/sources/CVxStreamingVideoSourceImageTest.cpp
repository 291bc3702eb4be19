#include "VideoSourceTesting.h"

#include <gtest/gtest.h>

namespace {

class CVxStreamingVideoSourceImageTest : public VideoSourceTest {
protected:
    void SetUp() override
    {
        VideoSourceTest::SetUp();
        makeSourceEngine();
    }

    // An image clip over [0, 1 s) of a timeline of that size.
    void registerImageTimeline(std::int32_t id, int width, int height, const CVxString& image, bool raw)
    {
        CProbedClipCallback* clipCallback = callbackFor(image);
        if (raw)
            clipCallback->attributes["videoclip-original-render"] = CVxVariant(true);
        CVxEngineTimelineBuilder builder = builderOf(width, height);
        ASSERT_TRUE(builder.addImageClip(builder.addVideoTrack(nullptr), image, 0, kSecond, clipCallback));
        registerBuilt(id, builder);
    }
};

TEST_F(CVxStreamingVideoSourceImageTest, AnImageIsDecodedToCoverTheFullHdBoxOfItsTimeline)
{
    struct SCase {
        int width;
        int height;
        int decodedWidth;
        int decodedHeight;
    };
    // Small timelines are enlarged to the full-HD box, portrait ones to its upright form, which the
    // reader turns to the picture's own orientation; larger ones keep their size.
    const SCase cases[] = {
        { 640, 360, 1920, 1440 },
        { 360, 640, 1920, 1440 },
        { 1280, 720, 1920, 1440 },
        { 3840, 2160, 3840, 2880 },
    };
    std::int32_t id = 1;
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        input().clear();
        // A file of its own: the cache would serve the reader of an earlier case.
        const CVxString image = testStill("large" + std::to_string(id) + ".png", 4000, 3000);
        registerImageTimeline(id, c.width, c.height, image, true);
        seekAndWait(id, kSecond / 2);
        ASSERT_TRUE(input().waitUntil([](const CRecordedVideoInput& in) { return !in.frames().empty(); }));
        const SRecordedSourceFrame frame = input().frames().back();
        EXPECT_TRUE(frame.image);
        EXPECT_TRUE(frame.hasFrame);
        EXPECT_TRUE(frame.onGpu);
        EXPECT_EQ(frame.width, c.decodedWidth);
        EXPECT_EQ(frame.height, c.decodedHeight);
        engine->stop(0);
        ++id;
    }
}

TEST_F(CVxStreamingVideoSourceImageTest, APlainImageArrivesPlacedInTheOutputForEveryFrameOfItsClip)
{
    const CVxString image = testStill("plain.png", 640, 480);
    registerImageTimeline(1, 640, 360, image, false);
    playAndWait(1, 0, -1, 25);
    const std::vector<SRecordedSourceFrame> frames = input().frames();
    ASSERT_EQ(frames.size(), 25u);
    for (const SRecordedSourceFrame& frame : frames) {
        EXPECT_TRUE(frame.image);
        ASSERT_TRUE(frame.hasFrame);
        EXPECT_TRUE(frame.onGpu);
        EXPECT_EQ(frame.width, smallResolution.width);
        EXPECT_EQ(frame.height, smallResolution.height);
    }
    EXPECT_FALSE(logged("Can not complete preload task!"));
}

TEST_F(CVxStreamingVideoSourceImageTest, AnImageThatCannotBeReadIsReportedAndGivesNoFrame)
{
    const CVxString broken = CVxString::fromLatin1("/nonexistent/broken.png");
    registerImageTimeline(1, 640, 360, broken, false);
    seekAndWait(1, 0);
    ASSERT_TRUE(input().waitUntil([](const CRecordedVideoInput& in) { return !in.frames().empty(); }));
    EXPECT_FALSE(input().frames().back().hasFrame);
    EXPECT_TRUE(waitForOpenFailure("broken.png"));
}

} // namespace
