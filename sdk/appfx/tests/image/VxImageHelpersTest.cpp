/*
 * Tests loading, scaling, copying, wrapping and saving of images with small pictures made in
 * memory. Most tests write their files into a CTemporaryFolder and read them back through the
 * helpers, so saving is checked by loading. A picture of two colours shows by its pixels whether
 * it was turned, and sizes show how it was scaled. Failures are expected as a null image, a null
 * frame or false.
 */
#include "VxImageHelpers.h"

#include "CTemporaryFolder.h"
#include "CVxImageCanvas.h"
#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"
#include "LoggerTest.h"
#include "VxTestImageFiles.h"

#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using VxImageHelpersTest = LoggerTest;

// Red on the left half, blue on the right.
QImage twoColourImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The temporary painter lives until the end of this statement, so painting is finished before
    // the image is returned.
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    return image;
}

// A JPEG whose EXIF block gives the orientation code, spliced in after the start-of-image marker.
CVxByteArray jpegWithOrientation(const QImage& image, char orientation)
{
    // The length 34 counts itself but not the two marker bytes: the array has 36 bytes. The list
    // has no terminating zero, so sizeof gives exactly the bytes to insert.
    const char exif[] = { '\xFF', '\xE1', 0, 34, 'E', 'x', 'i', 'f', 0, 0, // APP1, Exif header
        'M', 'M', 0, 42, 0, 0, 0, 8, // big-endian TIFF, first directory at 8
        0, 1, // one entry: orientation, SHORT, count 1
        '\x01', '\x12', 0, 3, 0, 0, 0, 1, 0, orientation, 0, 0, // the value in the entry
        0, 0, 0, 0 }; // no further directory
    CVxByteArray jpeg = VxImageFileBytes(image, "JPEG");
    jpeg.insert(2, exif, sizeof exif);
    return jpeg;
}

CVxString writeImageFile(const CTemporaryFolder& folder, const std::string& name, const CVxByteArray& bytes)
{
    // The size is passed along because image data contains zero bytes, at which a plain C string
    // would end.
    return folder.makeFile(name, std::string(bytes.constData(), bytes.size()));
}

// JPEG is lossy, so each channel may be off by up to 39.
bool isNear(QRgb pixel, QColor expected)
{
    return std::abs(qRed(pixel) - expected.red()) < 40 && std::abs(qGreen(pixel) - expected.green()) < 40
        && std::abs(qBlue(pixel) - expected.blue()) < 40;
}

TEST_F(VxImageHelpersTest, LoadsAtItsOwnSizeTurnedUpright)
{
    CTemporaryFolder folder;
    const QImage image
        = loadImageFile(writeImageFile(folder, "plain.png", VxImageFileBytes(twoColourImage(40, 30), "PNG")));
    EXPECT_EQ(image.size(), QSize(40, 30));

    // Orientation 6: the stored picture is shown turned a quarter clockwise, its left side on top.
    const QImage turned
        = loadImageFile(writeImageFile(folder, "turned.jpg", jpegWithOrientation(twoColourImage(40, 20), 6)));
    // The turn swaps 40 by 20 into 20 by 40. The colours now meet at row 20, and rows 5 and 35 lie
    // well away from that edge, where JPEG would blend them.
    ASSERT_EQ(turned.size(), QSize(20, 40));
    EXPECT_TRUE(isNear(turned.pixel(10, 5), Qt::red));
    EXPECT_TRUE(isNear(turned.pixel(10, 35), Qt::blue));

    for (const char* path : { "", "/no/such/folder/picture.png", ":/no/such/resource.png" })
        EXPECT_TRUE(loadImageFile(CVxString::fromUtf8(path)).isNull()) << path;
    EXPECT_TRUE(loadImageFile(folder.makeFile("broken.png", "not an image")).isNull());
}

TEST_F(VxImageHelpersTest, ScaledLoadsCoverTheSizeWithTheAspectKept)
{
    CTemporaryFolder folder;
    const CVxString path = writeImageFile(folder, "wide.png", VxImageFileBytes(twoColourImage(400, 200), "PNG"));
    // The larger of the two ratios sets the scale, so the result covers the requested size. For
    // 100 by 25 the ratios of 400 by 200 are 0.25 and 0.125, and 0.25 gives 100 by 50; for 30 by
    // 20 they are 0.075 and 0.1, which gives 40 by 20. A zero or negative side leaves the image at
    // its own size.
    const struct {
        int width;
        int height;
        QSize loaded;
    } cases[] = {
        { 100, 100, { 200, 100 } },
        { 100, 25, { 100, 50 } },
        { 30, 20, { 40, 20 } },
        { 0, 100, { 400, 200 } },
        { 100, -1, { 400, 200 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(loadImageFileScaled(path, c.width, c.height).size(), c.loaded) << c.width << "x" << c.height;
    EXPECT_TRUE(loadImageFileScaled(CVxString(), 10, 10).isNull());
}

TEST_F(VxImageHelpersTest, CopiesACanvasImageThatLaterPaintingLeavesAlone)
{
    // A canvas without a size gives a null image.
    EXPECT_TRUE(copyImageOfEntry(CVxImageCanvas()).isNull());

    CVxImageCanvas canvas(6, 4);
    canvas.fill({ 1, 0, 0, 1 });
    const QImage copy = copyImageOfEntry(canvas);
    ASSERT_EQ(copy.size(), QSize(6, 4));
    // The canvas is changed in two ways, through its painter and by fill, because a copy that
    // shared the pixels could show either.
    ASSERT_TRUE(canvas.beginPaint());
    canvas.painter()->fillRect(0, 0, 6, 4, Qt::green);
    canvas.fill({ 0, 0, 1, 1 });
    EXPECT_EQ(copy.pixel(2, 2), qRgb(255, 0, 0));
}

TEST_F(VxImageHelpersTest, WrapsImagesAsFramesCarryingTheValue)
{
    // The pointer starts as a non-null dummy that is never followed, so the check for null proves
    // that the call itself cleared it. A null image must also leave no debug output.
    IVxVideoFrame* raw = reinterpret_cast<IVxVideoFrame*>(1);
    const std::string log = debugOutputOf([&] { videoFrameFromQImage(QImage(), 1, &raw); });
    EXPECT_EQ(raw, nullptr);
    EXPECT_TRUE(log.empty()) << log;

    // The value 2 has to come back as the frame's display rotation.
    videoFrameFromQImage(twoColourImage(8, 6), 2, &raw);
    const CVxComPtr<IVxVideoFrame> frame(raw);
    ASSERT_TRUE(frame);
    SVxImagePosition position;
    frame->GetImagePosition(&position);
    EXPECT_EQ(position.width, 8u);
    EXPECT_EQ(position.height, 6u);
    EXPECT_EQ(frame->GetDisplayRotation(), 2);
}

TEST_F(VxImageHelpersTest, SavesIntoFoldersItMakes)
{
    CTemporaryFolder folder;
    const QImage image = twoColourImage(12, 10);
    // Missing folders are made on the way, two levels deep in the first case. A null image is
    // turned down before that, as the later check that the folder none does not exist shows.
    const struct {
        QImage image;
        std::string name;
        bool saved;
    } cases[] = {
        { image, "a/b/picture.png", true },
        { image, "picture.jpg", true },
        { QImage(), "none/picture.png", false },
        { image, "unknown/picture.nosuchformat", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saveImageToFile(c.image, folder.pathOf(c.name), -1), c.saved);
        EXPECT_EQ(folder.exists(c.name), c.saved);
        if (c.saved) {
            EXPECT_EQ(loadImageFile(folder.pathOf(c.name)).size(), image.size());
        }
    }
    EXPECT_FALSE(folder.exists("none"));
    EXPECT_FALSE(saveImageToFile(image, CVxString(), -1));

    // A plain file already has the name the folder would need, so the folder cannot be made and
    // saving fails.
    folder.makeFile("occupied");
    EXPECT_FALSE(saveImageToFile(image, folder.pathOf("occupied/picture.png"), -1));
}

TEST_F(VxImageHelpersTest, SavesWithTheGivenQuality)
{
    CTemporaryFolder folder;
    // Random pixels compress badly, so quality has a strong effect on the file size. The fixed
    // seed gives the same picture on every run.
    QImage noise(64, 64, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xFF000000u);
    }
    ASSERT_TRUE(saveImageToFile(noise, folder.pathOf("low.jpg"), 5));
    ASSERT_TRUE(saveImageToFile(noise, folder.pathOf("high.jpg"), 95));
    // Asks for a factor of more than two between the sizes, so a quality that was ignored would
    // fail here.
    EXPECT_LT(folder.contentsOf("low.jpg").size() * 2, folder.contentsOf("high.jpg").size());
}

} // namespace
