#include "CVxStreamingContext.h"

#include "CEnvironmentGuard.h"
#include "CPluxHost.h"
#include "CTemporaryFolder.h"
#include "CVxThreadStorage.h"
#include "LoggerTest.h"
#include "VxAVFileType.h"
#include "VxGetAVFileInfo.h"
#include "VxStreamingContextFlags.h"
#include "VxTestMedia.h"
#include "VxValidateTimelineSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

class CVxStreamingContextTest : public LoggerTest {
protected:
    void TearDown() override
    {
        CVxStreamingContext::destroyInstance();
        LoggerTest::TearDown();
    }
};

TEST_F(CVxStreamingContextTest, TheFirstInitialisationMakesTheOneContext)
{
    EXPECT_EQ(CVxStreamingContext::getInstance(), nullptr);
    int detachedCalls = 0;
    const std::string log = debugOutputOf(
        [&] { ASSERT_NE(VxInitStreamingContext([&](CVxProjObject*) { ++detachedCalls; }, 0x4), nullptr); });
    EXPECT_NE(log.find("Zelvan SDK version: 3.6.0, build number: 0"), std::string::npos) << log;
    CVxStreamingContext* context = CVxStreamingContext::getInstance();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->creationFlags(), 0x5);

    // A second call returns the first context; its flags and callback are dropped.
    int secondCalls = 0;
    EXPECT_EQ(VxInitStreamingContext([&](CVxProjObject*) { ++secondCalls; }, 0x80), context);
    EXPECT_EQ(context->creationFlags(), 0x5);
    context->notifyObjectDetached(nullptr);
    EXPECT_EQ(detachedCalls, 1);
    EXPECT_EQ(secondCalls, 0);

    CVxStreamingContext::destroyInstance();
    EXPECT_EQ(CVxStreamingContext::getInstance(), nullptr);
    // A new context after shut-down takes the new flags.
    CVxStreamingContext* next = VxInitStreamingContext(nullptr, 0x80);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->creationFlags(), 0x85);
    next->notifyObjectDetached(nullptr); // no callback: nothing happens
}

TEST_F(CVxStreamingContextTest, ThePluginHostIsMadeOnceAndOutlivesTheContext)
{
    ASSERT_NE(VxInitStreamingContext(nullptr, 0), nullptr);
    CPluxHost* host = CPluxHost::instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->pluginCount(), 0u);
    CVxStreamingContext::destroyInstance();
    EXPECT_EQ(CPluxHost::instance(), host);
    ASSERT_NE(VxInitStreamingContext(nullptr, 0), nullptr);
    EXPECT_EQ(CPluxHost::instance(), host);
}

TEST(VxStreamingContextFlagsTest, ImplicationsEngineFlagsAndPixelLimits)
{
    const struct {
        int given;
        int kept;
        int engine;
        std::uint64_t maxPixels;
    } cases[] = {
        { 0, 0, 0, 2073600 },
        { 0x1, 0x1, 0x4, 8294400 },
        { 0x4, 0x5, 0x14, 33177600 },
        { 0x80, 0x85, 0x114, 132710400 },
        // What the application passes: the GIF switch and 0x20000 stay in the context only.
        { 0x22004, 0x22005, 0x14, 33177600 },
        { 0x2 | 0x8 | 0x10 | 0x20 | 0x40, 0x7A, 0x8 | 0x1 | 0x20 | 0x40 | 0x80, 2073600 },
        { 0x100, 0x100, 0, 2073600 },
        { 0x1E00, 0x1E00, 0x1E00, 2073600 },
        { 0x1C000, 0x1C000, 0x1C000, 2073600 },
        { 0x1C0000, 0x1C0000, 0xE0000, 2073600 },
        { 0x200000 | 0x40000000, 0x200000 | 0x40000000, 0, 2073600 },
    };
    for (const auto& c : cases) {
        const int kept = VxApplyContextFlagImplications(c.given);
        EXPECT_EQ(kept, c.kept) << std::hex << c.given;
        EXPECT_EQ(VxEngineFlagsFromContextFlags(kept), c.engine) << std::hex << c.given;
        EXPECT_EQ(VxMaxTimelinePixels(kept), c.maxPixels) << std::hex << c.given;
    }
}

TEST_F(CVxStreamingContextTest, ReaderCountsGoToTheEnvironmentWithOrWithoutAContext)
{
    CEnvironmentGuard environment;
    environment.set("VX_STREAMING_IMAGE_READER_COUNT", "1");
    environment.set("VX_MAX_STREAMING_READER", "1");
    ASSERT_EQ(CVxStreamingContext::getInstance(), nullptr);
    CVxStreamingContext::setStreamingImageReaderCount(5);
    EXPECT_STREQ(std::getenv("VX_STREAMING_IMAGE_READER_COUNT"), "5");
    CVxStreamingContext* context = VxInitStreamingContext(nullptr, 0);
    ASSERT_NE(context, nullptr);
    context->setStreamingImageReaderCount(7);
    context->setMaxStreamingReaderCount(-3);
    EXPECT_STREQ(std::getenv("VX_STREAMING_IMAGE_READER_COUNT"), "7");
    EXPECT_STREQ(std::getenv("VX_MAX_STREAMING_READER"), "-3");
}

std::vector<void*> g_contextTestDestroyedValues;

TEST_F(CVxStreamingContextTest, ShutDownResetsTheCallingThreadsStorage)
{
    g_contextTestDestroyedValues.clear();
    CVxThreadStorage storage([](void* value) { g_contextTestDestroyedValues.push_back(value); });
    int value = 0;
    ASSERT_NE(VxInitStreamingContext(nullptr, 0), nullptr);
    storage.set(&value);
    CVxStreamingContext::destroyInstance();
    EXPECT_EQ(g_contextTestDestroyedValues, std::vector<void*> { &value });
    EXPECT_EQ(storage.get(), nullptr);
}

// The suffix table is built once per process, so the switch is seen in a process of its own.
TEST(CVxStreamingContextDeathTest, TheGifSwitchMakesGifFilesVideo)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            VxInitStreamingContext(nullptr, 0x22004);
            const bool video = CVxStreamingContext::isGifAsVideo()
                && VxGetAVFileTypeFromPath(CVxString::fromUtf8("a.GIF")) == 0
                && VxGetAVFileTypeFromPath(CVxString::fromUtf8("b.png")) == 2;
            // A picture FFmpeg cannot describe as video is read as an image again, but only under
            // the lower-case suffix.
            const bool fallback = [] {
                CTemporaryFolder folder;
                VxWriteTestStill(folder.bytesOf("still.gif"), 8, 8);
                VxWriteTestStill(folder.bytesOf("still.GIF"), 8, 8);
                SVxAVFileInfo info;
                return VxGetAVFileInfo(folder.pathOf("still.gif"), &info, 0) && info.avFileType == 2
                    && !VxGetAVFileInfo(folder.pathOf("still.GIF"), &info, 0);
            }();
            // A later context without the switch does not rebuild the table.
            CVxStreamingContext::destroyInstance();
            VxInitStreamingContext(nullptr, 0);
            const bool kept
                = !CVxStreamingContext::isGifAsVideo() && VxGetAVFileTypeFromPath(CVxString::fromUtf8("a.gif")) == 0;
            std::_Exit(video && fallback && kept ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
