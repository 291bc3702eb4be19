#include "CVxStreamingContext.h"

#include "CEnvironmentGuard.h"
#include "CPluxHost.h"
#include "CTemporaryFolder.h"
#include "CVxFFmpegAudioReaderFactory.h"
#include "CVxThreadStorage.h"
#include "IVxImageFileReader.h"
#include "IVxImageFileReaderFactory.h"
#include "IVxVideoFrame.h"
#include "LoggerTest.h"
#include "VxAVFileType.h"
#include "VxBoundFFMpegAllocations.h"
#include "VxCreateCommonImageReaderFactory.h"
#include "VxGetAVFileInfo.h"
#include "VxImagePixelLimit.h"
#include "VxImageTesting.h"
#include "VxStreamingContextFlags.h"
#include "VxTestImageFiles.h"
#include "VxTestMedia.h"
#include "VxValidateTimelineSettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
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

// The sanitizers' allocation hooks, absent from a build without them.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*onMalloc)(const volatile void*, std::size_t), void (*onFree)(const volatile void*)) __attribute__((weak));

std::atomic<std::size_t> g_largestAllocation { 0 };

void recordAllocation(const volatile void*, std::size_t size)
{
    std::size_t largest = g_largestAllocation.load(std::memory_order_relaxed);
    while (size > largest && !g_largestAllocation.compare_exchange_weak(largest, size, std::memory_order_relaxed)) { }
}

bool allocationsAreRecorded()
{
    static const bool installed = __sanitizer_install_malloc_and_free_hooks
        && __sanitizer_install_malloc_and_free_hooks(recordAllocation, [](const volatile void*) {}) != 0;
    return installed;
}

// A WAV of 33 bytes whose INFO list claims a title of about 1.4 GB.
std::string wavWithAHugeTag()
{
    const auto le32 = [](std::uint32_t v) {
        return std::string { char(v), char(v >> 8), char(v >> 16), char(v >> 24) };
    };
    return "RIFF" + le32(0xFFFFFFF0) + "WAVE" + "LIST" + le32(0xFFFFFFF0) + "INFO" + "INAM" + le32(0x55555555) + "x";
}

TEST_F(CVxStreamingContextTest, AFewBytesOfMediaCostABoundedAmountOfMemoryOnceInitialised)
{
    if (!allocationsAreRecorded())
        GTEST_SKIP() << "allocations are seen through a sanitizer's hooks";
    ASSERT_NE(VxInitStreamingContext(nullptr, 0), nullptr);
    CTemporaryFolder folder;
    const std::string wav = wavWithAHugeTag();
    ASSERT_EQ(wav.size(), 33u);
    const CVxString path = folder.makeFile("tag.wav", wav);
    IVxAudioFileReaderFactory* made = nullptr;
    ASSERT_EQ(CreateFFmpegAudioReaderFactory(nullptr, &made), VxResultSuccess);
    const CVxComPtr<IVxAudioFileReaderFactory> factory(made);

    g_largestAllocation = 0;
    IVxAudioFileReader* reader = nullptr;
    VxResult result = VxResultSuccess;
    const std::string log = debugOutputOf([&] { result = factory->createReader(path, nullptr, -1, &reader); });
    EXPECT_LT(result, 0);
    EXPECT_EQ(reader, nullptr);
    EXPECT_LE(g_largestAllocation.load(), kVxLargestFFMpegAllocation);
    EXPECT_NE(log.find("tag.wav"), std::string::npos) << log;
}

// Image clips keep to the context's pixel limit (33,177,600 with the application's flags): a photo
// of more pixels is read smaller, and an image that cannot be decoded smaller is refused before any
// of it is decoded.
TEST_F(CVxStreamingContextTest, ImagesAboveTheContextsPixelLimitAreReadSmallerOrRefused)
{
    CTemporaryFolder folder;
    ASSERT_TRUE(VxWriteTestStill(folder.bytesOf("photo.jpg"), 8000, 6000));
    QImage wide(2000, 1100, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    const CVxByteArray bitmap = VxImageFileBytes(wide, "BMP");
    folder.makeFile("wide.bmp", std::string(bitmap.constData(), std::size_t(bitmap.size())));
    for (const auto& gif : { std::make_pair("canvas.gif", VxHugeCanvasGif()),
             std::make_pair("small-frame.gif", VxHugeScreenGifWithASmallFrame()) })
        folder.makeFile(gif.first, std::string(gif.second.constData(), std::size_t(gif.second.size())));
    const struct {
        const char* file;
        int flags;
        SVxVideoSize read; // {0, 0}: refused
        const char* logged;
    } cases[] = {
        { "photo.jpg", 0x22004, { 6651, 4988 }, "Image size 8000x6000 is above 33177600 pixels, decoded at 6651x4988" },
        { "canvas.gif", 0x22004, {}, "Image size 10498x24576 is too large! " },
        { "small-frame.gif", 0x22004, {}, "Image size 10498x24576 is too large! " },
        // 2,200,000 pixels: above the limit of a context without flags, within that of flag 0x1.
        { "wide.bmp", 0, {}, "Image size 2000x1100 is too large! " },
        { "wide.bmp", 0x1, { 2000, 1100 }, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " with flags " + std::to_string(c.flags));
        ASSERT_NE(VxInitStreamingContext(nullptr, c.flags), nullptr);
        EXPECT_EQ(VxLargestImagePixels(), VxMaxTimelinePixels(std::uint32_t(c.flags)));
        IVxImageFileReaderFactory* made = nullptr;
        ASSERT_EQ(VxCreateCommonImageReaderFactory(4096, &made), VxResultSuccess);
        const CVxComPtr<IVxImageFileReaderFactory> factory(made);
        IVxImageFileReader* reader = nullptr;
        IVxVideoFrame* frame = nullptr;
        VxResult result = VxResultFailure;
        const std::string log = debugOutputOf([&] {
            ASSERT_EQ(factory->createReader(folder.pathOf(c.file), 0, &reader), VxResultSuccess);
            result = reader->readImage({ -1, -1 }, 0, &frame);
        });
        const CVxComPtr<IVxImageFileReader> held(reader);
        const CVxComPtr<IVxVideoFrame> heldFrame(frame);
        CVxStreamingContext::destroyInstance();
        EXPECT_EQ(VxLargestImagePixels(), kVxDefaultLargestImagePixels);
        if (c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        }
        ASSERT_EQ(result == VxResultSuccess, c.read.width > 0) << log;
        if (!frame)
            continue;
        SVxImagePosition position {};
        frame->GetImagePosition(&position);
        EXPECT_EQ(int(position.width), c.read.width);
        EXPECT_EQ(int(position.height), c.read.height);
    }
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
