// CAF files with embedded MP4 streams: the frame count and key-frame interval of the colour
// stream, frames by index in any order, the alpha stream, the composed image, packed alpha, and
// streams that cannot be used.
#include "CVxCafFile.h"
#include "CafTesting.h"
#include "LoggerTest.h"
#include "VxPixelFormat.h"
#include "VxVideoFrameProperties.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One channel of an RGBA image as a plane, to read the frame number the test video drew.
int frameNumberOfChannel(const QImage& image, int channel)
{
    std::vector<std::uint8_t> plane(std::size_t(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            plane[std::size_t(y * image.width() + x)] = row[4 * x + channel];
    }
    return VxTestFrameNumber(plane.data(), image.width(), 1);
}

// The mean of a plane's samples in [x0, x1) x [y0, y1).
double meanOf(IVxVideoFrame* frame, int plane, int x0, int x1, int y0, int y1)
{
    SVxImagePlanes planes;
    frame->GetHostPlanes(&planes);
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            sum += planes.data[plane][std::ptrdiff_t(y) * planes.lineSize[plane] + x];
    }
    return sum / double((x1 - x0) * (y1 - y0));
}

class CVxCafFileStreamsTest : public LoggerTest {
protected:
    std::unique_ptr<CVxCafFile> open(
        const std::string& name, const STestCafFile& file, std::string* output = nullptr, int flags = 0)
    {
        const CVxString path = VxWriteTestCafFile(name, file);
        std::unique_ptr<CVxCafFile> opened;
        const std::string lines = debugOutputOf([&] { opened = std::make_unique<CVxCafFile>(path, flags); });
        if (output)
            *output = lines;
        return opened;
    }
};

} // namespace

TEST_F(CVxCafFileStreamsTest, TheColourStreamGivesTheFrameCountAndKeyFrameInterval)
{
    const auto opened
        = open("colour-alpha.caf", VxTestCafStreamsFile({ VxTestCafStreamBytes(), VxTestCafStreamBytes() }));
    ASSERT_TRUE(opened->isOpen());
    EXPECT_EQ(opened->imageFormat(), VxCafImageFormatMp4);
    EXPECT_EQ(opened->frameCount(), std::uint32_t(kTestCafStreamFrames));
    EXPECT_FLOAT_EQ(opened->durationMs(), 1200.0f);
    EXPECT_EQ(opened->keyFrameInterval(), 10);
    // Key frames at 0 only: the interval is the whole stream.
    STestVideoSpec single = VxTestCafStreamSpec(kTestCafStreamFrames + 10);
    const auto once = open("one-key.caf", VxTestCafStreamsFile({ VxTestVideoBytes("one-key.mp4", single) }));
    ASSERT_TRUE(once->isOpen());
    EXPECT_EQ(once->keyFrameInterval(), kTestCafStreamFrames);
}

TEST_F(CVxCafFileStreamsTest, FramesDecodeByIndexInAnyOrder)
{
    struct SStreamCase {
        int gopSize;
        int bFrames;
    };
    const std::vector<int> orders[] = {
        { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 },
        { 29, 28, 27, 15, 14, 13, 1, 0 },
        { 0, 29, 3, 4, 6, 5, 20, 21, 2, 2, 19, 11 },
    };
    for (const SStreamCase c :
        { SStreamCase { 1, 0 }, SStreamCase { 5, 0 }, SStreamCase { 5, 2 }, SStreamCase { 12, 3 } }) {
        const std::string name = "order-" + std::to_string(c.gopSize) + "-" + std::to_string(c.bFrames) + ".caf";
        auto opened = open(name, VxTestCafStreamsFile({ VxTestCafStreamBytes(c.gopSize, c.bFrames) }));
        ASSERT_TRUE(opened->isOpen()) << name;
        for (const std::vector<int>& order : orders) {
            for (const int index : order) {
                CVxComPtr<IVxVideoFrame> color;
                CVxComPtr<IVxVideoFrame> alpha;
                opened->readFrames(index, &color, &alpha);
                ASSERT_TRUE(color) << name << " frame " << index;
                EXPECT_FALSE(alpha);
                EXPECT_EQ(VxTestFrameNumberOfPlane(color.get(), 0), index) << name;
            }
        }
        CVxComPtr<IVxVideoFrame> color;
        opened->readFrames(kTestCafStreamFrames, &color, nullptr);
        EXPECT_FALSE(color);
    }
}

TEST_F(CVxCafFileStreamsTest, TheAlphaStreamGivesAGreyFrameOfTheSameIndex)
{
    auto opened = open("alpha-frames.caf", VxTestCafStreamsFile({ VxTestCafStreamBytes(), VxTestCafStreamBytes(5) }));
    ASSERT_TRUE(opened->isOpen());
    for (const int index : { 3, 4, 17, 0 }) {
        CVxComPtr<IVxVideoFrame> color;
        CVxComPtr<IVxVideoFrame> alpha;
        opened->readFrames(index, &color, &alpha);
        ASSERT_TRUE(color && alpha) << index;
        EXPECT_EQ(alpha->GetPixelFormat(), VxPixelFormatGRAY8);
        SVxImagePlanes planes;
        alpha->GetHostPlanes(&planes);
        EXPECT_EQ(planes.data[1], nullptr);
        EXPECT_EQ(VxTestFrameNumberOfPlane(alpha.get(), 0), index);
        EXPECT_EQ(VxTestFrameNumberOfPlane(color.get(), 0), index);
    }
}

TEST_F(CVxCafFileStreamsTest, TheFrameImageIsColourMultipliedByAlpha)
{
    auto opened = open("composed.caf", VxTestCafStreamsFile({ VxTestCafStreamBytes(), VxTestCafStreamBytes() }));
    ASSERT_TRUE(opened->isOpen());
    for (const int index : { 7, 8, 25 }) {
        const QImage image = opened->frameImage(index);
        ASSERT_FALSE(image.isNull()) << index;
        EXPECT_EQ(image.format(), QImage::Format_RGBA8888_Premultiplied);
        EXPECT_EQ(image.size(), QSize(kTestCafStreamWidth, kTestCafStreamHeight));
        // The alpha stream's picture is the colour stream's, so both channels carry the number.
        EXPECT_EQ(frameNumberOfChannel(image, 1), index);
        EXPECT_EQ(frameNumberOfChannel(image, 3), index);
        CVxComPtr<IVxVideoFrame> color;
        CVxComPtr<IVxVideoFrame> alpha;
        opened->readFrames(index, &color, &alpha);
        SVxImagePlanes alphaPlanes;
        alpha->GetHostPlanes(&alphaPlanes);
        int unpremultiplied = 0;
        int alphaDifferences = 0;
        for (int y = 0; y < kTestCafStreamHeight; ++y) {
            const std::uint8_t* row = image.constScanLine(y);
            for (int x = 0; x < kTestCafStreamWidth; ++x) {
                const std::uint8_t* pixel = row + 4 * x;
                unpremultiplied += pixel[0] > pixel[3] || pixel[1] > pixel[3] || pixel[2] > pixel[3];
                alphaDifferences += pixel[3] != alphaPlanes.data[0][std::ptrdiff_t(y) * alphaPlanes.lineSize[0] + x];
            }
        }
        EXPECT_EQ(unpremultiplied, 0);
        EXPECT_EQ(alphaDifferences, 0);
    }
}

TEST_F(CVxCafFileStreamsTest, AnAlphaStreamOfAnotherSizeGivesNoImage)
{
    STestVideoSpec wide = VxTestCafStreamSpec();
    wide.width = 320;
    auto opened
        = open("alpha-size.caf", VxTestCafStreamsFile({ VxTestCafStreamBytes(), VxTestVideoBytes("wide.mp4", wide) }));
    ASSERT_TRUE(opened->isOpen());
    EXPECT_TRUE(opened->frameImage(2).isNull());
    EXPECT_TRUE(opened->isOpen());
}

TEST_F(CVxCafFileStreamsTest, StreamsThatCannotBeUsedCloseTheFile)
{
    STestVideoSpec matroska = VxTestCafStreamSpec();
    matroska.container = "matroska";
    struct SUnusableCase {
        const char* name;
        STestCafFile file;
        const char* message;
    };
    STestCafFile beyond = VxTestCafStreamsFile({ VxTestCafStreamBytes() });
    beyond.records[0] = { 64 + 16, 1u << 30 };
    STestCafFile noStreams = VxTestCafStreamsFile({});
    const SUnusableCase cases[] = {
        // A container that does not count its frames.
        { "uncounted.caf", VxTestCafStreamsFile({ VxTestVideoBytes("uncounted.mkv", matroska) }),
            "Failed to read video frame count for " },
        { "garbage.caf", VxTestCafStreamsFile({ std::string(4096, 'x') }),
            "CAF: avformat_open_input() failed due to:" },
        { "bad-alpha.caf", VxTestCafStreamsFile({ VxTestCafStreamBytes(), std::string(100, 'y') }),
            "CAF: avformat_open_input() failed due to:" },
        { "beyond.caf", beyond, "Stream record lies beyond the end of " },
        { "empty.caf", noStreams, "PrepareReader() failed for " },
    };
    for (const SUnusableCase& c : cases) {
        std::string output;
        const auto opened = open(c.name, c.file, &output);
        EXPECT_FALSE(opened->isOpen()) << c.name;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.name << ": " << output;
        EXPECT_NE(
            output.find("PrepareReader() failed for " + utf8Of(VxCafTestFolder().pathOf(c.name))), std::string::npos)
            << output;
        EXPECT_EQ(opened->frameCount(), 0u);
    }
}

TEST_F(CVxCafFileStreamsTest, AHeaderOnlyFileCountsTheFramesWithoutDecoding)
{
    auto opened = open("probe-mp4.caf", VxTestCafStreamsFile({ VxTestCafStreamBytes(), VxTestCafStreamBytes() }),
        nullptr, VxCafOpenHeaderOnly);
    ASSERT_TRUE(opened->isOpen());
    EXPECT_EQ(opened->frameCount(), std::uint32_t(kTestCafStreamFrames));
    EXPECT_EQ(opened->keyFrameInterval(), 10);
    EXPECT_TRUE(opened->frameImage(0).isNull());
    CVxComPtr<IVxVideoFrame> color;
    opened->readFrames(0, &color, nullptr);
    EXPECT_FALSE(color);
}

namespace {

// U and V packed into the top and bottom of the first chroma plane, and alpha (200 on the left,
// 60 on the right) in the second.
std::string packedAlphaBytes()
{
    STestVideoSpec recipe = VxTestCafStreamSpec();
    recipe.chroma444 = true;
    recipe.paint = [](AVFrame* picture, int) {
        for (int y = 0; y < picture->height; ++y) {
            std::uint8_t* cb = picture->data[1] + std::ptrdiff_t(y) * picture->linesize[1];
            std::uint8_t* cr = picture->data[2] + std::ptrdiff_t(y) * picture->linesize[2];
            for (int x = 0; x < picture->width; ++x) {
                cb[x] = y < picture->height / 2 ? 90 : 170;
                cr[x] = x < picture->width / 2 ? 200 : 60;
            }
        }
    };
    return VxTestVideoBytes("packed.mp4", recipe);
}

} // namespace

TEST_F(CVxCafFileStreamsTest, PackedAlphaIsReadAsStraightYuvaFromTheChromaPlanes)
{
    STestCafFile file = VxTestCafStreamsFile({ packedAlphaBytes() });
    file.payloadFlags = 1;
    auto opened = open("packed.caf", file);
    ASSERT_TRUE(opened->isOpen());
    CVxComPtr<IVxVideoFrame> color;
    opened->readFrames(4, &color, nullptr);
    ASSERT_TRUE(color);
    EXPECT_EQ(color->GetPixelFormat(), VxPixelFormatYUVA420P);
    EXPECT_TRUE(color->GetProperty(VxPropertyNonPremultiplied).toBool());
    EXPECT_EQ(VxTestFrameNumberOfPlane(color.get(), 0), 4);
    EXPECT_NEAR(meanOf(color.get(), 1, 0, kTestCafStreamWidth / 2, 0, kTestCafStreamHeight / 2), 90, 4);
    EXPECT_NEAR(meanOf(color.get(), 2, 0, kTestCafStreamWidth / 2, 0, kTestCafStreamHeight / 2), 170, 4);
    EXPECT_NEAR(meanOf(color.get(), 3, 8, kTestCafStreamWidth / 2 - 8, 0, kTestCafStreamHeight), 200, 4);
    EXPECT_NEAR(
        meanOf(color.get(), 3, kTestCafStreamWidth / 2 + 8, kTestCafStreamWidth, 0, kTestCafStreamHeight), 60, 4);

    const QImage image = opened->frameImage(4);
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(qAlpha(image.pixel(20, 2)), 200, 6);
    EXPECT_NEAR(qAlpha(image.pixel(kTestCafStreamWidth - 20, 2)), 60, 6);
    EXPECT_LE(image.constScanLine(2)[4 * (kTestCafStreamWidth - 20)],
        image.constScanLine(2)[4 * (kTestCafStreamWidth - 20) + 3]);
}

TEST_F(CVxCafFileStreamsTest, AVersionOneFileIgnoresThePayloadFlags)
{
    STestCafFile file = VxTestCafStreamsFile({ packedAlphaBytes() });
    file.version = 1;
    file.payloadFlags = 1;
    auto opened = open("packed-v1.caf", file);
    ASSERT_TRUE(opened->isOpen());
    CVxComPtr<IVxVideoFrame> color;
    opened->readFrames(4, &color, nullptr);
    ASSERT_TRUE(color);
    EXPECT_NE(color->GetPixelFormat(), VxPixelFormatYUVA420P);
    EXPECT_FALSE(color->GetProperty(VxPropertyNonPremultiplied).toBool());
    EXPECT_EQ(VxTestFrameNumberOfPlane(color.get(), 0), 4);
}
