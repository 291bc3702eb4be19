#include "VxImageReading.h"

#include "CTemporaryFolder.h"
#include "LoggerTest.h"
#include "VxImagePixelLimit.h"
#include "VxTestImageFiles.h"

#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

// A GIF of 26 bytes: a canvas of 10498 x 24576 and one empty frame that covers it, which a decoder
// would fill whole, twice over for a region.
CVxByteArray hugeCanvasGif()
{
    const unsigned char bytes[] = { 'G', 'I', 'F', '8', '9', 'a', 0x02, 0x29, 0x00, 0x60, 0x00, 0x00, 0x00, 0x2C, 0x00,
        0x00, 0x00, 0x00, 0x02, 0x29, 0x00, 0x60, 0x00, 0x02, 0x00, 0x3B };
    return CVxByteArray(reinterpret_cast<const char*>(bytes), int(sizeof bytes));
}

class VxImagePixelLimitTest : public LoggerTest {
protected:
    void TearDown() override
    {
        VxSetLargestImagePixels(kVxDefaultLargestImagePixels);
        LoggerTest::TearDown();
    }
};

TEST_F(VxImagePixelLimitTest, AHugeDeclaredCanvasIsRefusedBeforeDecoding)
{
    const CVxByteArray gif = hugeCanvasGif();
    ASSERT_EQ(gif.size(), 26);
    SVxImageInfo info;
    ASSERT_TRUE(VxDetectImageInfoFromData(gif, &info));
    ASSERT_EQ(QSize(info.width, info.height), QSize(10498, 24576));
    QImage scaled;
    QImage region;
    const std::string log = debugOutputOf([&] {
        scaled = VxReadImageFromData(gif, true, QSize(192, 108), VxImageScaleCover);
        region = VxReadImageRegionFromData(gif, { 0, 0, 99, 99 });
    });
    EXPECT_TRUE(scaled.isNull());
    EXPECT_TRUE(region.isNull());
    EXPECT_NE(log.find("Image size 10498x24576 is too large!"), std::string::npos) << log;
}

// The limit counts pixels of the declared size, whatever part of the image is asked for.
TEST_F(VxImagePixelLimitTest, EveryReadKeepsToTheLimit)
{
    CTemporaryFolder folder;
    const struct {
        int width;
        int height;
        std::uint64_t limit;
        bool read;
    } cases[] = {
        { 40, 30, 1200, true },
        { 41, 30, 1200, false },
        { 30, 41, 1200, false },
        { 1, 1, 0, false },
        { 40, 30, kVxDefaultLargestImagePixels, true },
    };
    for (const auto& c : cases) {
        VxSetLargestImagePixels(c.limit);
        const CVxByteArray png = pngOf(c.width, c.height);
        const CVxString path = folder.makeFile("still.png", std::string(png.constData(), std::size_t(png.size())));
        const std::string log = debugOutputOf([&] {
            EXPECT_EQ(!VxReadImageFromData(png, false, QSize(), VxImageScaleStretch).isNull(), c.read);
            EXPECT_EQ(!VxReadImageFromFile(path, true, QSize(8, 8), VxImageScaleFit).isNull(), c.read);
            EXPECT_EQ(!VxReadImageRegionFromData(png, { 0, 0, 9, 9 }).isNull(), c.read);
            EXPECT_EQ(!VxReadImageRegionFromFile(path, { 0, 0, 9, 9 }).isNull(), c.read);
        });
        EXPECT_EQ(log.find("is too large!") != std::string::npos, !c.read) << c.width << "x" << c.height << log;
        if (!c.read) {
            EXPECT_NE(log.find("still.png"), std::string::npos) << log; // a file read names its file
        }
    }
}

} // namespace
