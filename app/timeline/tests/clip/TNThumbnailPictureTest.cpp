// A picture file as a clip view's thumbnail: turned by the probe's rotation code, cropped to the
// thumbnail's shape, and decoded within the SDK's pixel limit.
#include "TNThumbnailPicture.h"

#include "VxImagePixelLimit.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TNThumbnailPictureTest : public ::testing::Test {
protected:
    void TearDown() override { VxSetLargestImagePixels(kVxDefaultLargestImagePixels); }

    // Red in the first half, blue in the second: left and right when wide, top and bottom when tall.
    QString writeHalves(const QString& name, int width, int height, const char* format)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QPainter painter(&picture);
        if (width >= height)
            painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
        else
            painter.fillRect(0, height / 2, width, height - height / 2, Qt::blue);
        painter.end();
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(picture.save(path, format));
        return path;
    }

    QTemporaryDir m_folder;
};

bool isNear(const QColor& seen, const QColor& wanted)
{
    return std::abs(seen.red() - wanted.red()) < 40 && std::abs(seen.green() - wanted.green()) < 40
        && std::abs(seen.blue() - wanted.blue()) < 40;
}

TEST_F(TNThumbnailPictureTest, APictureIsTurnedByItsRotationCodeAndCroppedToTheThumbnail)
{
    const QString wide = writeHalves(QStringLiteral("wide.png"), 640, 240, "PNG");
    const QString tall = writeHalves(QStringLiteral("tall.png"), 240, 640, "PNG");
    const QString photo = writeHalves(QStringLiteral("photo.jpg"), 1600, 900, "JPEG");
    const struct {
        QString path;
        int rotation;
        QColor left;
        QColor right;
    } cases[] = {
        { wide, 0, Qt::red, Qt::blue },
        { wide, 2, Qt::red, Qt::blue }, // only quarter turns turn it
        { photo, 0, Qt::red, Qt::blue },
        // A quarter turn takes the top to the right, three quarters to the left.
        { tall, 1, Qt::blue, Qt::red },
        { tall, 3, Qt::red, Qt::blue },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " rotation " + std::to_string(c.rotation));
        const QImage thumbnail = readThumbnailPicture(c.path, c.rotation);
        ASSERT_EQ(thumbnail.size(), QSize(60, 34));
        EXPECT_TRUE(isNear(thumbnail.pixelColor(5, 17), c.left)) << thumbnail.pixelColor(5, 17).name().toStdString();
        EXPECT_TRUE(isNear(thumbnail.pixelColor(54, 17), c.right)) << thumbnail.pixelColor(54, 17).name().toStdString();
    }
    EXPECT_TRUE(readThumbnailPicture(m_folder.filePath(QStringLiteral("missing.png"))).isNull());
}

// Above the limit a picture whose decoder decodes smaller still gives its thumbnail; one whose
// decoder cannot is refused before any of it is decoded.
TEST_F(TNThumbnailPictureTest, APictureAboveThePixelLimitIsDecodedSmallerOrRefused)
{
    const QString png = writeHalves(QStringLiteral("large.png"), 640, 240, "PNG");
    const QString bmp = writeHalves(QStringLiteral("large.bmp"), 640, 240, "BMP");
    VxSetLargestImagePixels(640 * 240 - 1);
    EXPECT_EQ(readThumbnailPicture(png).size(), QSize(60, 34));
    EXPECT_TRUE(readThumbnailPicture(bmp).isNull());
    VxSetLargestImagePixels(640 * 240);
    EXPECT_EQ(readThumbnailPicture(bmp).size(), QSize(60, 34));
}

} // namespace
