#include "VxImageReading.h"

#include "CTemporaryFolder.h"
#include "LoggerTest.h"
#include "VxImagePixelLimit.h"
#include "VxImageTesting.h"
#include "VxTestHugeMedia.h"
#include "VxTestImageFiles.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

CVxByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return VxImageFileBytes(image, "PNG");
}

std::string s_qtWarnings;

void collectQtWarning(QtMsgType, const QMessageLogContext&, const QString& text)
{
    s_qtWarnings += text.toStdString() + "\n";
}

TEST(VxImageReadingTest, InformationFromDataAndFiles)
{
    const CVxByteArray png = pngOf(40, 30);
    SVxImageInfo info;
    ASSERT_TRUE(VxDetectImageInfoFromData(png, &info));
    EXPECT_EQ(info.formatName, "png");
    EXPECT_EQ(info.width, 40);
    EXPECT_EQ(info.height, 30);
    EXPECT_EQ(info.displayRotation, 0);
    EXPECT_FALSE(info.mirrored);

    CTemporaryFolder folder;
    // The content decides, not the suffix.
    const CVxString path = folder.makeFile("still.jpg", std::string(png.constData(), std::size_t(png.size())));
    SVxImageInfo fromFile;
    ASSERT_TRUE(VxDetectImageInfoFromFile(path, &fromFile));
    EXPECT_EQ(fromFile.width, 40);

    SVxImageInfo missing;
    EXPECT_FALSE(VxDetectImageInfoFromFile(CVxString::fromUtf8(":/none.png"), &missing));
    EXPECT_TRUE(VxReadImageFromFile(CVxString::fromUtf8(":/none.png"), true, QSize(), 0).isNull());
    EXPECT_FALSE(VxDetectImageInfoFromData(CVxByteArray("not an image"), &missing));
    EXPECT_FALSE(VxDetectImageInfoFromData(CVxByteArray(), &missing));
    EXPECT_FALSE(VxDetectImageInfoFromFile(path, nullptr));
}

TEST(VxImageReadingTest, ScaleModes)
{
    const CVxByteArray png = pngOf(400, 300);
    const struct {
        int mode;
        QSize size;
    } cases[] = {
        { VxImageScaleStretch, { 192, 108 } },
        { VxImageScaleFit, { 144, 108 } },
        { VxImageScaleCover, { 192, 144 } },
        { 7, { 192, 144 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VxReadImageFromData(png, true, QSize(192, 108), c.mode).size(), c.size) << c.mode;
    EXPECT_EQ(VxReadImageFromData(png, true, QSize(0, 108), 1).size(), QSize(400, 300));
    EXPECT_TRUE(VxReadImageFromData(CVxByteArray(), true, QSize(), 0).isNull());
    // Covering 1920 x 1080 with a 2,000,000 : 1 strip asks for a width beyond any int: no picture.
    EXPECT_TRUE(VxReadImageFromData(pngOf(2000000, 1), true, QSize(1920, 1080), VxImageScaleCover).isNull());
}

TEST(VxImageReadingTest, Regions)
{
    const CVxByteArray png = pngOf(40, 30);
    EXPECT_EQ(VxReadImageRegionFromData(png, { 10, 5, 19, 14 }).size(), QSize(10, 10));
    EXPECT_TRUE(VxReadImageRegionFromData(png, { 10, 10, 9, 20 }).isNull());
    EXPECT_TRUE(VxReadImageRegionFromFile(CVxString::fromUtf8("/no/such/file.png"), { 10, 10, 9, 20 }).isNull());

    s_qtWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectQtWarning);
    const QImage clipped = VxReadImageRegionFromData(png, { 30, 20, 49, 39 });
    qInstallMessageHandler(previous);
    EXPECT_FALSE(clipped.isNull());
    EXPECT_NE(s_qtWarnings.find("ROI is out of bound!"), std::string::npos) << s_qtWarnings;
}

class VxImagePixelLimitTest : public LoggerTest {
protected:
    void TearDown() override
    {
        VxSetLargestImagePixels(kVxDefaultLargestImagePixels);
        LoggerTest::TearDown();
    }
};

CVxByteArray bytesOf(std::initializer_list<unsigned char> bytes)
{
    const std::vector<char> chars(bytes.begin(), bytes.end());
    return CVxByteArray(chars.data(), int(chars.size()));
}

// Each GIF's screen is 10498 x 24576, which its decoder allocates whole: once with a frame that
// covers it, and twice with a first frame that Qt gives as the image's much smaller size.
TEST_F(VxImagePixelLimitTest, AHugeDeclaredCanvasIsRefusedBeforeDecoding)
{
    CTemporaryFolder folder;
    const CVxByteArray gifs[] = {
        VxHugeCanvasGif(),
        VxHugeScreenGifWithASmallFrame(),
        bytesOf({ 0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x29, 0x00, 0x60, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00,
            0x00, 0x02, 0x00, 0x3A, 0x29, 0x00, 0x60, 0x00 }),
    };
    for (const CVxByteArray& gif : gifs) {
        SCOPED_TRACE(std::to_string(gif.size()) + " bytes");
        SVxImageInfo info;
        ASSERT_TRUE(VxDetectImageInfoFromData(gif, &info));
        EXPECT_EQ(QSize(info.canvasWidth, info.canvasHeight), QSize(10498, 24576));
        const CVxString path = folder.makeFile("canvas.gif", std::string(gif.constData(), std::size_t(gif.size())));
        QImage scaled;
        QImage region;
        QImage fromFile;
        const std::string log = debugOutputOf([&] {
            scaled = VxReadImageFromData(gif, true, QSize(192, 108), VxImageScaleCover);
            region = VxReadImageRegionFromData(gif, { 0, 0, 99, 99 });
            fromFile = VxReadImageFromFile(path, false, QSize(), VxImageScaleStretch);
        });
        EXPECT_TRUE(scaled.isNull());
        EXPECT_TRUE(region.isNull());
        EXPECT_TRUE(fromFile.isNull());
        std::size_t refusals = 0;
        for (std::size_t at = log.find("Image size 10498x24576 is too large!"); at != std::string::npos;
             at = log.find("Image size 10498x24576 is too large!", at + 1))
            ++refusals;
        EXPECT_EQ(refusals, 3u) << log;
    }
}

// A screen of 50822 x 1 and a first frame that reaches 23808 x 41: the decoder's canvas takes both,
// 2,083,702 pixels, while Qt gives the frame's extent as the image's size.
TEST_F(VxImagePixelLimitTest, AGifIsCheckedAtTheCanvasItsFramesAreDrawnOn)
{
    const CVxByteArray gif = bytesOf({ 0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x86, 0xC6, 0x00, 0x00, 0x01, 0x00, 0x00,
        0x2C, 0x00, 0x5B, 0x00, 0x00, 0x00, 0x02, 0x29, 0x00, 0x60, 0x00, 0x02, 0x00, 0x3B });
    SVxImageInfo info;
    ASSERT_TRUE(VxDetectImageInfoFromData(gif, &info));
    EXPECT_EQ(QSize(info.canvasWidth, info.canvasHeight), QSize(50822, 41));
    const struct {
        std::uint64_t limit;
        QSize read; // 0 x 0: refused
    } cases[] = {
        { 2083702, { 50822, 41 } },
        { 2083701, { 0, 0 } },
    };
    for (const auto& c : cases) {
        VxSetLargestImagePixels(c.limit);
        QImage image;
        const std::string log
            = debugOutputOf([&] { image = VxReadImageFromData(gif, false, QSize(), VxImageScaleStretch); });
        EXPECT_EQ(image.size(), c.read) << c.limit;
        EXPECT_EQ(log.find("Image size 50822x41 is too large!") != std::string::npos, c.read.isEmpty()) << log;
    }
}

// Above the limit an image is read at the largest size of its shape within it when its decoder can
// decode smaller (JPEG, PNG), and a region in the image's own pixels at that scale, its edges moved
// outwards; any other image is refused, whatever part of it is asked for.
TEST_F(VxImagePixelLimitTest, EveryReadKeepsToTheLimit)
{
    CTemporaryFolder folder;
    const struct {
        const char* format;
        QSize size;
        std::uint64_t limit;
        QSize whole; // 0 x 0: refused
        QSize region; // of { 0, 0, 9, 9 }
    } cases[] = {
        { "PNG", { 40, 30 }, 1200, { 40, 30 }, { 10, 10 } },
        { "PNG", { 40, 30 }, 300, { 20, 15 }, { 5, 5 } },
        { "JPEG", { 40, 30 }, 300, { 20, 15 }, { 5, 5 } },
        { "JPEG", { 40, 30 }, 299, { 19, 14 }, { 5, 5 } },
        // A side that would fall below one pixel keeps one.
        { "PNG", { 2000, 1 }, 1000, { 1000, 1 }, { 5, 1 } },
        { "PNG", { 1, 1 }, 0, { 0, 0 }, { 0, 0 } },
        { "BMP", { 40, 30 }, 1200, { 40, 30 }, { 10, 10 } },
        { "BMP", { 41, 30 }, 1200, { 0, 0 }, { 0, 0 } },
        { "BMP", { 30, 41 }, 1200, { 0, 0 }, { 0, 0 } },
        { "BMP", { 40, 30 }, kVxDefaultLargestImagePixels, { 40, 30 }, { 10, 10 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.size.width()) + "x"
            + std::to_string(c.size.height()) + " within " + std::to_string(c.limit));
        VxSetLargestImagePixels(c.limit);
        QImage image(c.size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const CVxByteArray bytes = VxImageFileBytes(image, c.format);
        const CVxString path = folder.makeFile("still.img", std::string(bytes.constData(), std::size_t(bytes.size())));
        const std::string log = debugOutputOf([&] {
            EXPECT_EQ(VxReadImageFromData(bytes, false, QSize(), VxImageScaleStretch).size(), c.whole);
            EXPECT_EQ(VxReadImageFromFile(path, true, QSize(), VxImageScaleFit).size(), c.whole);
            EXPECT_EQ(VxReadImageRegionFromData(bytes, { 0, 0, 9, 9 }).size(), c.region);
            EXPECT_EQ(VxReadImageRegionFromFile(path, { 0, 0, 9, 9 }).size(), c.region);
            // A request of its own still reads, or is refused, alike.
            EXPECT_EQ(VxReadImageFromData(bytes, false, QSize(8, 8), VxImageScaleStretch).isNull(), c.whole.isEmpty());
        });
        const bool refused = c.whole.isEmpty();
        EXPECT_EQ(log.find("is too large!") != std::string::npos, refused) << log;
        EXPECT_EQ(log.find(" pixels, decoded at ") != std::string::npos, !refused && c.whole != c.size) << log;
        if (refused || c.whole != c.size) {
            EXPECT_NE(log.find("still.img"), std::string::npos) << log; // a file read names its file
        }
    }
}

// A JPEG written progressively, as image editors save for the web.
CVxByteArray progressiveJpegOf(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return CVxByteArray(buffer.data().constData(), int(buffer.data().size()));
}

// The PNG with its header marked interlaced (its data stays as it was: only the header is read).
CVxByteArray interlacedHeaderOf(CVxByteArray png)
{
    char* bytes = png.data();
    bytes[28] = 1;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes + 12), 17);
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = char(crc >> (24 - 8 * i));
    return png;
}

QImage filled(QImage::Format format)
{
    QImage image(40, 30, format);
    image.fill(Qt::gray);
    return image;
}

// What the header tells of a decoder's smaller reading: streamed for the PNGs that Qt reads row by
// row into the smaller picture and for sequential JPEGs; whole-held for the PNGs it decodes whole
// first and for progressive JPEGs; none for the formats that cannot read smaller. How far above the
// limit an image of 40 x 30 (1200 pixels) is still read, smaller: 16 times the limit when streamed,
// 8 times when whole-held, not above the limit otherwise.
TEST_F(VxImagePixelLimitTest, HowMuchAboveTheLimitIsReadDependsOnWhatTheDecoderHolds)
{
    const struct {
        const char* what;
        CVxByteArray bytes;
        EVxReducedDecode expected;
    } cases[] = {
        { "8-bit RGB PNG", VxImageFileBytes(filled(QImage::Format_RGB32), "PNG"), EVxReducedDecode::Streamed },
        { "8-bit RGBA PNG", VxImageFileBytes(filled(QImage::Format_ARGB32), "PNG"), EVxReducedDecode::Streamed },
        { "grey PNG", VxImageFileBytes(filled(QImage::Format_Grayscale8), "PNG"), EVxReducedDecode::WholeHeld },
        { "16-bit grey PNG", VxImageFileBytes(filled(QImage::Format_Grayscale16), "PNG"), EVxReducedDecode::WholeHeld },
        { "one-bit PNG", VxImageFileBytes(filled(QImage::Format_Mono), "PNG"), EVxReducedDecode::WholeHeld },
        { "palette PNG", VxImageFileBytes(filled(QImage::Format_Indexed8), "PNG"), EVxReducedDecode::WholeHeld },
        { "interlaced RGB PNG", interlacedHeaderOf(VxImageFileBytes(filled(QImage::Format_RGB32), "PNG")),
            EVxReducedDecode::WholeHeld },
        { "sequential JPEG", VxImageFileBytes(filled(QImage::Format_RGB32), "JPEG"), EVxReducedDecode::Streamed },
        { "progressive JPEG", progressiveJpegOf(filled(QImage::Format_RGB32)), EVxReducedDecode::WholeHeld },
        { "BMP", VxImageFileBytes(filled(QImage::Format_RGB32), "BMP"), EVxReducedDecode::None },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SVxImageInfo info;
        ASSERT_TRUE(VxDetectImageInfoFromData(c.bytes, &info));
        EXPECT_EQ(int(info.reducedDecode), int(c.expected));
        const std::uint64_t factor = c.expected == EVxReducedDecode::Streamed ? 16
            : c.expected == EVxReducedDecode::WholeHeld                       ? 8
                                                                              : 1;
        if (std::string(c.what).rfind("interlaced", 0) == 0)
            continue; // its data is not interlaced: only the header tells
        for (const std::uint64_t limit : { std::uint64_t(1200), std::uint64_t(300), std::uint64_t(100) }) {
            SCOPED_TRACE(limit);
            VxSetLargestImagePixels(limit);
            EXPECT_EQ(VxLargestDeclaredImagePixels(info), factor * limit);
            const bool read = 1200 <= factor * limit;
            QImage image;
            const std::string log = debugOutputOf([&] { image = VxReadImageFromData(c.bytes, false, QSize(), 0); });
            EXPECT_EQ(!image.isNull(), read) << log;
            if (read) {
                EXPECT_LE(std::uint64_t(image.width()) * std::uint64_t(image.height()), limit);
            } else {
                EXPECT_NE(log.find("Image size 40x30 is too large!"), std::string::npos) << log;
            }
        }
    }
}

// Files of a few hundred bytes or kilobytes whose headers declare 60000 x 60000 pixels are refused
// from their headers, at the application's limit, by every read and without decoding (each within
// a second, where decoding the whole PNG alone takes gigabytes and many seconds). A large picture
// that is whole, within 16 times the limit (here a smaller limit, for time), is read smaller, its
// bands where they are.
TEST_F(VxImagePixelLimitTest, AbsurdDeclaredSizesAreRefusedAndALargePictureIsReadSmaller)
{
    CTemporaryFolder folder;
    VxSetLargestImagePixels(33177600);
    const CVxString png = folder.makeFile("huge.png", "");
    const CVxString jpeg = folder.makeFile("huge.jpg", "");
    const CVxString gif = folder.makeFile("huge.gif", "");
    ASSERT_TRUE(VxWriteDeclaredPng(png.toUtf8().constData(), 60000, 60000, 1, 0, true));
    ASSERT_TRUE(VxWriteDeclaredJpeg(jpeg.toUtf8().constData(), 60000, 60000));
    ASSERT_TRUE(VxWriteDeclaredGif(gif.toUtf8().constData(), 60000, 60000));
    for (const CVxString& path : { png, jpeg, gif }) {
        SCOPED_TRACE(path.toUtf8().constData());
        std::string log = debugOutputOf([&] {
            EXPECT_TRUE(VxReadImageFromFile(path, true, QSize(), VxImageScaleStretch).isNull());
            EXPECT_TRUE(VxReadImageFromFile(path, false, QSize(192, 108), VxImageScaleCover).isNull());
            EXPECT_TRUE(VxReadImageRegionFromFile(path, { 0, 0, 99, 99 }).isNull());
        });
        // Refused by the header's size, before any decoder ran.
        EXPECT_NE(log.find("Image size 60000x60000 is too large!"), std::string::npos) << log;
    }

    VxSetLargestImagePixels(2073600);
    const CVxString banded = folder.makeFile("large.png", "");
    ASSERT_TRUE(VxWriteBandedPng(banded.toUtf8().constData(), 4000, 4000));
    const QImage thumbnail = VxReadImageFromFile(banded, false, QSize(192, 108), VxImageScaleCover);
    ASSERT_EQ(thumbnail.size(), QSize(192, 192));
    const QColor top = thumbnail.pixelColor(96, 8);
    const QColor second = thumbnail.pixelColor(96, 24 + 8);
    EXPECT_GT(top.red(), 180) << "red band at the top";
    EXPECT_LT(top.green(), 80);
    EXPECT_GT(second.green(), 160) << "green band below it";
    EXPECT_EQ(VxReadImageFromFile(banded, false, QSize(), VxImageScaleStretch).size(), QSize(1440, 1440))
        << "the largest of its shape within the limit";
}

} // namespace
