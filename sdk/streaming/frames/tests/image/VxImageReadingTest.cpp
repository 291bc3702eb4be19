#include "VxImageReading.h"

#include "CTemporaryFolder.h"
#include "VxTestImageFiles.h"

#include <QImageReader>

#include <gtest/gtest.h>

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

} // namespace
