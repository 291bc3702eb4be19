// Still images onto the GPU on the real OpenGL back end: QImages of every layout and image files,
// read back and compared with the pixels they were made from.
#include "CVxString.h"
#include "OglEffectTest.h"
#include "QelTextureFormat.h"
#include "VxUploadQImageToTexture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kStillWidth = 5; // odd, so rows are padded in every layout
constexpr int kStillHeight = 3;

// Both the image builder and the file test take their colours from here. Over the 5 x 3 picture
// the channels stay within a byte: stillPixel(0, 0) is { 10, 5, 200, 255 } and stillPixel(4, 2) is
// { 170, 205, 80, 255 }. A fourth row would already ask for a green of 305.
Pixel stillPixel(int x, int y)
{
    return { 40 * x + 10, 100 * y + 5, 200 - 30 * x, 255 };
}

// The test picture in the image's own layout; opaque, so premultiplied and straight alpha agree.
QImage makeStill(QImage::Format format)
{
    // QImage leaves the pixels of a sized image uninitialised, so the loops have to write every
    // one of them.
    QImage image(kStillWidth, kStillHeight, format);
    for (int y = 0; y < kStillHeight; ++y) {
        for (int x = 0; x < kStillWidth; ++x) {
            const Pixel p = stillPixel(x, y);
            image.setPixelColor(x, y, QColor(p[0], p[1], p[2], p[3]));
        }
    }
    return image;
}

class UploadQImageTest : public OglEffectTest {
protected:
    // Returns the full path. The local QFile closes as it goes out of scope, so the bytes are on
    // disk before a caller opens the path. EXPECT_TRUE is used because a fatal assertion cannot
    // return from a function with a result.
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Each test gets its own fixture object and so its own directory, which is deleted together
    // with its files when the fixture goes.
    QTemporaryDir folder;
};

} // namespace

TEST_F(UploadQImageTest, ColourLayoutsArriveAsTheSameRgbaPixels)
{
    const QImage::Format formats[] = {
        QImage::Format_RGB32,
        QImage::Format_ARGB32,
        QImage::Format_ARGB32_Premultiplied,
        QImage::Format_RGBX8888,
        QImage::Format_RGBA8888,
        QImage::Format_RGB888, // converted before the upload
        QImage::Format_RGB16,
    };
    for (const QImage::Format format : formats) {
        SCOPED_TRACE(int(format));
        const QImage image = makeStill(format);
        const CVxRefPtr<CQelTexture> texture = UploadQImageToTexture(image, manager.get());
        ASSERT_NE(texture.get(), nullptr);
        EXPECT_EQ(texture->GetFormat(), QelFormatRGBA8);
        ASSERT_EQ(texture->GetSize().width, kStillWidth);
        ASSERT_EQ(texture->GetSize().height, kStillHeight);
        const std::vector<Pixel> back = Download(texture.get());
        for (int y = 0; y < kStillHeight; ++y) {
            for (int x = 0; x < kStillWidth; ++x) {
                // Reading the expectation from the image rather than from stillPixel allows for
                // layouts with fewer bits: a red of 10 lies between two of the 32 levels of
                // Format_RGB16.
                const QColor expected = image.pixelColor(x, y); // what the layout could hold
                const Pixel want { expected.red(), expected.green(), expected.blue(), expected.alpha() };
                EXPECT_TRUE(NearPixel(back[std::size_t(y * kStillWidth + x)], want)) << x << "," << y;
            }
        }
    }
}

TEST_F(UploadQImageTest, GrayAndAlphaImagesBecomeSingleChannelTextures)
{
    for (const QImage::Format format : { QImage::Format_Grayscale8, QImage::Format_Alpha8 }) {
        SCOPED_TRACE(int(format));
        QImage image(kStillWidth, kStillHeight, format);
        for (int y = 0; y < kStillHeight; ++y) {
            // scanLine finds each row by the image's own stride: QImage aligns rows to four bytes,
            // so five one-byte pixels occupy eight. The largest value is 50 * 2 + 9 * 4 = 136,
            // which fits a byte.
            for (int x = 0; x < kStillWidth; ++x)
                image.scanLine(y)[x] = std::uint8_t(50 * y + 9 * x);
        }
        const CVxRefPtr<CQelTexture> texture = UploadQImageToTexture(image, manager.get());
        ASSERT_NE(texture.get(), nullptr);
        EXPECT_EQ(texture->GetFormat(), QelFormatLuminance8);
        std::vector<std::uint8_t> back(kStillWidth * kStillHeight);
        // The rows come back packed, five bytes apart, while the source rows are eight apart. An
        // upload that ignored the source stride would shift the second row.
        ASSERT_TRUE(context->DownloadTextureImage(
            texture.get(), back.data(), kStillWidth, 0, 0, kStillWidth, kStillHeight, 0, 0));
        for (int y = 0; y < kStillHeight; ++y) {
            for (int x = 0; x < kStillWidth; ++x)
                EXPECT_EQ(back[std::size_t(y * kStillWidth + x)], 50 * y + 9 * x) << x << "," << y;
        }
    }
}

TEST_F(UploadQImageTest, ImageUploadRefusesWhatItCannotTake)
{
    const QImage image = makeStill(QImage::Format_RGB32);
    EXPECT_EQ(UploadQImageToTexture(QImage(), manager.get()).get(), nullptr);
    EXPECT_EQ(UploadQImageToTexture(image, nullptr).get(), nullptr);
    // With the image and the manager both valid, the missing current context is what the next call
    // has to refuse. It is made current again afterwards for whatever still needs it.
    context->DoneCurrent();
    EXPECT_EQ(UploadQImageToTexture(image, manager.get()).get(), nullptr);
    ASSERT_TRUE(context->MakeCurrent());
}

TEST_F(UploadQImageTest, ImageFilesLoadAtTheirSizeOrStretchedToAFullHint)
{
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("still.png");
    ASSERT_TRUE(makeStill(QImage::Format_RGB32).save(path, "PNG"));
    const CVxString file = CVxString::fromQString(path);

    struct SCase {
        QSize hint;
        int width;
        int height;
    };
    // Both sides of the hint must be positive for it to count. QSize() is -1 x -1, and 8 x 0 and
    // -1 x 4 each have one unusable side, so those three keep 5 x 3.
    const SCase cases[] = {
        { QSize(), kStillWidth, kStillHeight },
        { QSize(8, 2), 8, 2 },
        { QSize(8, 0), kStillWidth, kStillHeight }, // a half hint is no hint
        { QSize(-1, 4), kStillWidth, kStillHeight },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.width * 100 + c.height);
        const CVxRefPtr<CQelTexture> texture = LoadImageFileToTexture(file, c.hint, manager.get());
        ASSERT_NE(texture.get(), nullptr);
        EXPECT_EQ(texture->GetSize().width, c.width);
        EXPECT_EQ(texture->GetSize().height, c.height);
    }

    const CVxRefPtr<CQelTexture> texture = LoadImageTexture(file, manager.get());
    ASSERT_NE(texture.get(), nullptr);
    const std::vector<Pixel> back = Download(texture.get());
    EXPECT_TRUE(NearPixel(back[0], stillPixel(0, 0)));
    // The first and last pixels are opposite corners that differ in red, green and blue, so a
    // picture flipped either way fails here.
    EXPECT_TRUE(NearPixel(back.back(), stillPixel(kStillWidth - 1, kStillHeight - 1)));
    EXPECT_EQ(LoadImageTexture(file, nullptr).get(), nullptr);
}

TEST_F(UploadQImageTest, UnreadableFilesAreReportedAndGiveNoTexture)
{
    ASSERT_TRUE(folder.isValid());
    QByteArray truncatedPng;
    {
        // QBuffer writes straight into truncatedPng, so it is closed by the end of this scope
        // before the array is cut.
        QBuffer buffer(&truncatedPng);
        ASSERT_TRUE(makeStill(QImage::Format_RGB32).save(&buffer, "PNG"));
    }
    // Half of the file still starts with the PNG signature, so it is recognised as an image and
    // fails for its missing data, unlike the noise file.
    truncatedPng.truncate(truncatedPng.size() / 2);
    const QString paths[] = {
        folder.filePath("missing.png"),
        WriteFile("noise.png", QByteArray("not an image at all")),
        WriteFile("cut.png", truncatedPng),
        WriteFile("empty.jpg", QByteArray()),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        ::testing::internal::CaptureStderr();
        const CVxRefPtr<CQelTexture> texture = LoadImageTexture(CVxString::fromQString(path), manager.get());
        // Fetching the text also ends the capture. That must happen in every pass, since
        // googletest allows one stderr capture at a time.
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(texture.get(), nullptr);
        EXPECT_NE(log.find("Failed to load image file " + path.toStdString()), std::string::npos) << log;
    }
}
