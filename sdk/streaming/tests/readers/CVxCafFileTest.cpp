// CAF files written by the tests from the layout: the header's checks and defaults, the frame
// index and its bounds, picture frames, the companion's repeat pattern, and header-only opening.
#include "CVxCafFile.h"
#include "CafTesting.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class CVxCafFileTest : public LoggerTest {
protected:
    // Opens the file written under the name; the log lines of opening go to *output.
    std::unique_ptr<CVxCafFile> open(const std::string& name, const STestCafFile& file, std::string* output = nullptr,
        const std::optional<std::string>& companion = std::nullopt, int flags = 0)
    {
        const CVxString path = VxWriteTestCafFile(name, file, companion);
        std::unique_ptr<CVxCafFile> opened;
        const std::string lines = debugOutputOf([&] { opened = std::make_unique<CVxCafFile>(path, flags); });
        if (output)
            *output = lines;
        return opened;
    }

    static STestCafFile pictures(int count, const char* format = "PNG")
    {
        STestCafFile file;
        file.payloadKind = std::string(format) == "PNG" ? "PNG " : "JPEG";
        file.payloads = VxTestCafPictureFrames(count, format);
        return file;
    }
};

struct SHeaderCase {
    const char* name;
    std::function<void(STestCafFile*)> change;
    const char* message;
};

} // namespace

TEST_F(CVxCafFileTest, AHeaderThatBreaksARuleLeavesTheFileClosedWithItsMessage)
{
    const SHeaderCase cases[] = {
        { "signature.caf", [](STestCafFile* f) { f->signature = ".CAV"; }, "Invalid signature in " },
        { "version3.caf", [](STestCafFile* f) { f->version = 3; }, "Unsupported file version(3) in " },
        { "version0.caf", [](STestCafFile* f) { f->version = 0; }, "Unsupported file version(0) in " },
        { "headersize.caf", [](STestCafFile* f) { f->headerSize = 65; }, "Invalid header size in " },
        // The kind needs its trailing blank.
        { "png0.caf", [](STestCafFile* f) { f->payloadKind = std::string("PNG\0", 4); }, "Invalid image format in " },
        { "width0.caf", [](STestCafFile* f) { f->width = 0; }, "Invalid image size in " },
        { "height0.caf", [](STestCafFile* f) { f->height = 0; }, "Invalid image size in " },
        { "widthhuge.caf", [](STestCafFile* f) { f->width = 0x80000000u; }, "Invalid image size in " },
        { "offset63.caf", [](STestCafFile* f) { f->frameIndexOffset = 63; }, "Invalid frame index table offset in " },
    };
    for (const SHeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        STestCafFile file = pictures(2);
        c.change(&file);
        std::string output;
        const auto opened = open(c.name, file, &output);
        EXPECT_FALSE(opened->isOpen());
        const std::string path = utf8Of(VxCafTestFolder().pathOf(c.name));
        EXPECT_NE(output.find(c.message + path), std::string::npos) << output;
        EXPECT_NE(output.find("Failed to read header of " + path), std::string::npos) << output;
        EXPECT_EQ(opened->imageFormat(), -1);
        EXPECT_EQ(opened->width(), 0);
        EXPECT_EQ(opened->frameCount(), 0u);
        EXPECT_EQ(opened->defaultLoopMode(), -1);
        EXPECT_TRUE(opened->frameImage(0).isNull());
    }
}

TEST_F(CVxCafFileTest, FilesThatAreMissingOrTooShortDoNotOpen)
{
    std::string output
        = debugOutputOf([] { EXPECT_FALSE(CVxCafFile(VxCafTestFolder().pathOf("none.caf"), 0).isOpen()); });
    EXPECT_NE(output.find("Failed to open file " + utf8Of(VxCafTestFolder().pathOf("none.caf"))), std::string::npos);
    const CVxString shortPath = VxCafTestFolder().makeFile("short.caf", std::string(".CAF\2\0\0", 7));
    output = debugOutputOf([&] { EXPECT_FALSE(CVxCafFile(shortPath, 0).isOpen()); });
    // A short read has no message of its own.
    EXPECT_EQ(output.find("Invalid"), std::string::npos) << output;
    EXPECT_NE(output.find("Failed to read header of "), std::string::npos) << output;
    const CVxString truncated = VxCafTestFolder().makeFile("truncated.caf", VxTestCafBytes(pictures(1)).substr(0, 40));
    output = debugOutputOf([&] { EXPECT_FALSE(CVxCafFile(truncated, 0).isOpen()); });
    EXPECT_NE(output.find("Failed to read header of "), std::string::npos) << output;
}

TEST_F(CVxCafFileTest, OddHeaderValuesFallBackAndTheFileStillOpens)
{
    STestCafFile file = pictures(10);
    file.pixelAspectNum = 0;
    file.frameRateDen = 0;
    file.defaultLoopMode = 7;
    file.frameIndexOffset = 64;
    std::string output;
    const auto opened = open("fallbacks.caf", file, &output);
    ASSERT_TRUE(opened->isOpen());
    const std::string path = utf8Of(VxCafTestFolder().pathOf("fallbacks.caf"));
    for (const char* message :
        { "Invalid pixel aspect ratio in ", "Invalid frame rate in ", "Invalid default loop mode format in " })
        EXPECT_NE(output.find(message + path), std::string::npos) << message;
    EXPECT_EQ(opened->pixelAspectRatio().num, 1);
    EXPECT_EQ(opened->pixelAspectRatio().den, 1);
    EXPECT_EQ(opened->frameRate().num, 1);
    EXPECT_EQ(opened->frameRate().den, 1);
    // One frame a second.
    EXPECT_FLOAT_EQ(opened->durationMs(), 10000.0f);
    EXPECT_EQ(opened->defaultLoopMode(), 0);
    EXPECT_EQ(opened->profileAndLevel(), std::make_pair(-1, -1));
    EXPECT_EQ(opened->keyFrameInterval(), 0);
}

TEST_F(CVxCafFileTest, ThePropertiesComeFromTheHeader)
{
    STestCafFile file = pictures(10);
    file.version = 1;
    file.payloadFlags = 7;
    file.width = 320;
    file.height = 180;
    file.pixelAspectNum = 32;
    file.pixelAspectDen = 18;
    file.frameRateNum = 30000;
    file.frameRateDen = 1001;
    file.defaultLoopMode = 2;
    const auto opened = open("properties.caf", file);
    ASSERT_TRUE(opened->isOpen());
    EXPECT_EQ(opened->imageFormat(), VxCafImageFormatPng);
    EXPECT_EQ(opened->width(), 320);
    EXPECT_EQ(opened->height(), 180);
    EXPECT_EQ(opened->pixelAspectRatio().num, 16);
    EXPECT_EQ(opened->pixelAspectRatio().den, 9);
    EXPECT_EQ(opened->frameRate().num, 30000);
    EXPECT_EQ(opened->frameCount(), 10u);
    EXPECT_FLOAT_EQ(opened->durationMs(), 1001.0f / 30000.0f * 1000.0f * 10.0f);
    EXPECT_EQ(opened->defaultLoopMode(), VxCafPlayPingPong);
    EXPECT_FALSE(opened->repeatPattern().has_value());
}

TEST_F(CVxCafFileTest, PictureFramesDecodeByIndexAsImagesAndHostFrames)
{
    for (const char* format : { "PNG", "JPEG" }) {
        SCOPED_TRACE(format);
        auto opened = open(std::string("frames-") + format + ".caf", pictures(4, format));
        ASSERT_TRUE(opened->isOpen());
        for (int i : { 2, 0, 3, 1 }) {
            const QImage image = opened->frameImage(i);
            ASSERT_FALSE(image.isNull()) << i;
            EXPECT_EQ(image.size(), QSize(16, 8));
            EXPECT_NEAR(qRed(image.pixel(3, 3)), VxTestCafRed(i), 4) << i;
            CVxComPtr<IVxVideoFrame> color;
            CVxComPtr<IVxVideoFrame> alpha;
            opened->readFrames(i, &color, &alpha);
            ASSERT_TRUE(color) << i;
            EXPECT_FALSE(alpha);
            EXPECT_NEAR(VxRedOfFrame(color.get()), VxTestCafRed(i), 4) << i;
        }
        EXPECT_TRUE(opened->frameImage(4).isNull());
        EXPECT_TRUE(opened->frameImage(-1).isNull());
        CVxComPtr<IVxVideoFrame> color;
        opened->readFrames(4, &color, nullptr);
        EXPECT_FALSE(color);
        opened->readFrames(0, nullptr, nullptr);
        EXPECT_TRUE(opened->isOpen());
    }
}

TEST_F(CVxCafFileTest, AHeaderOnlyFileAnswersItsPropertiesAndRefusesFrames)
{
    const auto opened = open("probe.caf", pictures(3), nullptr, std::nullopt, VxCafOpenHeaderOnly);
    ASSERT_TRUE(opened->isOpen());
    EXPECT_EQ(opened->frameCount(), 3u);
    EXPECT_TRUE(opened->frameImage(0).isNull());
    CVxComPtr<IVxVideoFrame> color;
    opened->readFrames(0, &color, nullptr);
    EXPECT_FALSE(color);
}

// The sizes and offsets of the file are checked against its size before anything is read or
// allocated for them: a table or a frame beyond the end is an error, never a huge allocation.
TEST_F(CVxCafFileTest, AnIndexBeyondTheEndOfTheFileIsRefusedBeforeItIsRead)
{
    const std::function<void(STestCafFile*)> changes[] = {
        [](STestCafFile* f) {
            f->frameCount = 0xFFFFFFFFu;
            f->recordsWritten = 2;
        },
        [](STestCafFile* f) {
            f->frameCount = 1000;
            f->recordsWritten = 2;
        },
        [](STestCafFile* f) { f->frameIndexOffset = 0x7FFFFFFFFFFFFFF0ull; },
        [](STestCafFile* f) { f->frameIndexOffset = 0xFFFFFFFFFFFFFFF8ull; },
    };
    int n = 0;
    for (const auto& change : changes) {
        STestCafFile file = pictures(2);
        change(&file);
        const std::string name = "index-beyond-" + std::to_string(n++) + ".caf";
        std::string output;
        const auto opened = open(name, file, &output);
        EXPECT_FALSE(opened->isOpen()) << name;
        EXPECT_NE(output.find("Frame index table lies beyond the end of " + utf8Of(VxCafTestFolder().pathOf(name))),
            std::string::npos)
            << output;
    }
}

TEST_F(CVxCafFileTest, AFrameRecordBeyondTheEndGivesNoFrameAndTheOthersStillDecode)
{
    STestCafFile file = pictures(5);
    file.records[1] = { 1 << 30, 100 };
    file.records[2] = { 64, 0xFFFFFFF0u };
    file.records[3] = { -100, 50 };
    std::string output;
    auto opened = open("records.caf", file);
    ASSERT_TRUE(opened->isOpen());
    for (int i : { 1, 2, 3 }) {
        output = debugOutputOf([&] { EXPECT_TRUE(opened->frameImage(i).isNull()) << i; });
        EXPECT_NE(output.find("Frame " + std::to_string(i) + " lies beyond the end of "), std::string::npos) << output;
    }
    EXPECT_TRUE(opened->isOpen());
    EXPECT_EQ(qRed(opened->frameImage(4).pixel(0, 0)), VxTestCafRed(4));
    EXPECT_EQ(qRed(opened->frameImage(0).pixel(0, 0)), VxTestCafRed(0));
}

TEST_F(CVxCafFileTest, BrokenPicturePayloadsGiveNullImagesAndLeaveTheFileOpen)
{
    STestCafFile file = pictures(2);
    file.payloads[0] = "not a picture";
    auto opened = open("broken-picture.caf", file);
    ASSERT_TRUE(opened->isOpen());
    EXPECT_TRUE(opened->frameImage(0).isNull());
    EXPECT_FALSE(opened->frameImage(1).isNull());
}

TEST_F(CVxCafFileTest, TheCompanionPatternIsFittedIntoTheAnimation)
{
    struct SPatternCase {
        const char* companion;
        std::optional<SVxCafLoopRange> expected;
    };
    // 75 frames at 25 per second last 3000 milliseconds.
    const SPatternCase cases[] = {
        { R"({"repeatPattern":"1200;1100;2"})", SVxCafLoopRange { 1200, 1201, 2 } },
        { R"({"repeatPattern":"-5;9000;3"})", SVxCafLoopRange { 0, 3000, 3 } },
        { R"({"repeatPattern":"3500;3600;1"})", SVxCafLoopRange { 0, 3000, 1 } },
        { R"({"repeatPattern":"100;;200;;-4"})", SVxCafLoopRange { 100, 200, 0 } },
        { R"({"repeatPattern":"1;2"})", std::nullopt },
        { R"({"repeatPattern":"1;2;3;4"})", std::nullopt },
        { R"({"repeatPattern":""})", std::nullopt },
        { R"({"repeatPattern":5})", std::nullopt },
        { R"({"other":"1;2;3"})", std::nullopt },
        { "not json", std::nullopt },
    };
    int n = 0;
    for (const SPatternCase& c : cases) {
        SCOPED_TRACE(c.companion);
        STestCafFile file = pictures(1);
        file.frameCount = 75;
        const auto opened = open("pattern-" + std::to_string(n++) + ".caf", file, nullptr, std::string(c.companion));
        ASSERT_TRUE(opened->isOpen());
        const std::optional<SVxCafLoopRange>& pattern = opened->repeatPattern();
        ASSERT_EQ(pattern.has_value(), c.expected.has_value());
        if (!pattern)
            continue;
        EXPECT_FLOAT_EQ(pattern->startMilliseconds, c.expected->startMilliseconds);
        EXPECT_FLOAT_EQ(pattern->endMilliseconds, c.expected->endMilliseconds);
        EXPECT_FLOAT_EQ(pattern->repeatCount, c.expected->repeatCount);
    }
}
