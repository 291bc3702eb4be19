// The context as the timeline model sees it: timelines made through it answer to it, and the
// model's view of a probe carries what the context's probe learnt.
#include "CVxStreamingContext.h"

#include "CTemporaryFolder.h"
#include "CVxProjTimeline.h"
#include "CVxStreamingContextResources.h"
#include "LoggerTest.h"
#include "SVxProjMediaInfo.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

namespace {

class ContextTimelinesTest : public LoggerTest {
protected:
    // Destroys the instance after each test, so that the next one starts with its own flags and
    // resources.
    void TearDown() override
    {
        CVxStreamingContext::destroyInstance();
        LoggerTest::TearDown();
    }

    // Sets only the picture size; the other settings keep their defaults.
    static SVxProjVideoSettings videoOf(std::uint32_t width, std::uint32_t height)
    {
        SVxProjVideoSettings video;
        video.width = width;
        video.height = height;
        return video;
    }
};

TEST_F(ContextTimelinesTest, TimelinesAreCheckedAgainstTheContextsFlags)
{
    CVxStreamingContext* context = VxInitStreamingContext(nullptr, 0);
    ASSERT_NE(context, nullptr);
    const CVxRefPtr<CVxProjTimeline> hd = context->createTimeline(videoOf(1920, 1080), { 25, 1 }, {}, 0);
    ASSERT_NE(hd.get(), nullptr);
    // A timeline keeps the way back to the context that made it.
    EXPECT_EQ(hd->streamingContext(), context);
    // Making a timeline has already set up the resources, so both calls must name the same object.
    EXPECT_EQ(context->contextResources(), context->ensureResources());

    // 4K exceeds the limit of a context made without a size flag, not that of one made with 0x4.
    CVxRefPtr<CVxProjTimeline> uhd;
    // The refusal is told in two ways, a null timeline and a log line, so the call runs inside the
    // capture and its result is checked outside.
    const std::string log = debugOutputOf([&] {
        uhd = context->createTimeline(videoOf(3840, 2160), { 25, 1 }, {}, 0);
    });
    EXPECT_EQ(uhd.get(), nullptr);
    EXPECT_NE(log.find("Video size is too large!"), std::string::npos) << log;
    // The flags are given when the context is made, so another limit needs another context. The
    // first timeline is still held by hd here and outlives its context.
    CVxStreamingContext::destroyInstance();
    context = VxInitStreamingContext(nullptr, 0x4);
    ASSERT_NE(context, nullptr);
    EXPECT_NE(context->createTimeline(videoOf(3840, 2160), { 25, 1 }, {}, 0).get(), nullptr);
}

TEST_F(ContextTimelinesTest, TheModelsProbeCarriesTheContextsRecord)
{
    CVxStreamingContext* context = VxInitStreamingContext(nullptr, 0);
    ASSERT_NE(context, nullptr);
    // Asked for without making a timeline first: the resources must be there on a fresh context
    // too.
    IVxProjContextResources* resources = context->contextResources();
    CTemporaryFolder folder;
    ASSERT_TRUE(VxWriteTestStill(folder.bytesOf("still.png"), 64, 48));
    ASSERT_TRUE(VxWriteTestAudio(folder.bytesOf("tone.wav"), 48000, 2, 500));

    SVxProjMediaInfo still;
    ASSERT_TRUE(resources->getAVFileInfo(folder.pathOf("still.png"), &still));
    // The probe tells a still by media type 2 and a file with only sound by 1.
    EXPECT_EQ(still.mediaType, 2);
    EXPECT_EQ(still.width, 64);
    EXPECT_EQ(still.height, 48);
    EXPECT_FALSE(still.hasAudio);

    SVxProjMediaInfo tone;
    ASSERT_TRUE(resources->getAVFileInfo(folder.pathOf("tone.wav"), &tone));
    EXPECT_EQ(tone.mediaType, 1);
    EXPECT_TRUE(tone.hasAudio);
    EXPECT_EQ(tone.audioStreamCount, 1);
    // Durations are in microseconds: 500 ms is 500000, and anything from 470000 to 530000 passes.
    EXPECT_NEAR(tone.audioDuration, 500000, 30000);
    EXPECT_EQ(tone.width, 0);

    SVxProjMediaInfo missing;
    // The probe of a missing file must return false; its log output is captured and dropped, as is
    // that of the unknown effect below.
    debugOutputOf([&] { EXPECT_FALSE(resources->getAVFileInfo(folder.pathOf("none.mp4"), &missing)); });
    EXPECT_NE(resources->createVideoAppFx("Fade").get(), nullptr);
    debugOutputOf([&] { EXPECT_EQ(resources->createAudioAppFx("No Such Effect").get(), nullptr); });
}

} // namespace
