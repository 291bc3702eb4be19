// What a media file's header declares of its size against what the SDK's decoders read, before
// anything of it is decoded, and the sentence that tells a refusal.
#include "TNMediaSizeCheck.h"

#include "VxImagePixelLimit.h"
#include "VxImageReading.h"
#include "VxTestHugeMedia.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TNMediaSizeCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        VxSetLargestImagePixels(33177600);
    }
    void TearDown() override { VxSetLargestImagePixels(kVxDefaultLargestImagePixels); }
    std::string path(const char* name) const { return m_folder.filePath(QLatin1String(name)).toStdString(); }

    QTemporaryDir m_folder;
};

TEST_F(TNMediaSizeCheckTest, PicturesAreReadableUpToWhatTheirDecoderReadsFrom)
{
    QImage still(64, 48, QImage::Format_RGB32);
    still.fill(Qt::red);
    ASSERT_TRUE(still.save(QString::fromStdString(path("still.png"))));
    ASSERT_TRUE(VxWriteDeclaredPng(path("streamed.png"), 20000, 20000, 8, 2, false));
    ASSERT_TRUE(VxWriteDeclaredPng(path("grey.png"), 20000, 20000, 8, 0, false));
    ASSERT_TRUE(VxWriteDeclaredPng(path("huge.png"), 60000, 60000, 8, 2, false));
    ASSERT_TRUE(VxWriteDeclaredGif(path("screen.gif"), 8000, 6000));
    const struct {
        const char* file;
        bool readable;
        QSize declared;
        QSize largest;
    } cases[] = {
        { "still.png", true, { 64, 48 }, {} },
        // 400 million pixels: within 16 times the limit for a PNG read row by row, not within 8.
        { "streamed.png", true, { 20000, 20000 }, {} },
        { "grey.png", false, { 20000, 20000 }, { 16291, 16291 } },
        { "huge.png", false, { 60000, 60000 }, { 23040, 23040 } },
        // A GIF's canvas is decoded whole, whatever its frames.
        { "screen.gif", false, { 8000, 6000 }, { 6651, 4988 } },
        // A file whose header says nothing is left to its reading.
        { "missing.png", true, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const STNMediaSize size = pictureSizeOf(QString::fromStdString(path(c.file)));
        EXPECT_EQ(size.readable, c.readable);
        EXPECT_EQ(size.declared, c.declared);
        EXPECT_EQ(size.largestReadable, c.largest);
    }
}

TEST_F(TNMediaSizeCheckTest, VideosAreReadableWithinWhatFFmpegsDecodersTake)
{
    EXPECT_TRUE(videoSizeOf(15360, 8640).readable);
    EXPECT_TRUE(videoSizeOf(0, 0).readable) << "no size said is no refusal";
    EXPECT_FALSE(videoSizeOf(60000, 60000).readable);
    EXPECT_EQ(videoSizeOf(60000, 60000).declared, QSize(60000, 60000));
}

// The file's name goes into the sentence as it is, whatever it holds.
TEST_F(TNMediaSizeCheckTest, TheRefusalNamesTheFileAndWhatToDo)
{
    STNMediaSize picture;
    picture.readable = false;
    picture.declared = QSize(60000, 30000);
    picture.largestReadable = QSize(32582, 16291);
    EXPECT_EQ(pictureTooLargeText(QStringLiteral("scan %1 of %2.png"), picture),
        QStringLiteral("\"scan %1 of %2.png\" is not used: it declares a picture of 60000 x 30000 pixels, more than "
                       "the editor reads (at most 32582 x 16291 of its shape). Make it smaller in a picture editor "
                       "and use the smaller file."));
    EXPECT_EQ(videoTooLargeText(QStringLiteral("clip %3.mp4"), videoSizeOf(60000, 60000)),
        QStringLiteral("\"clip %3.mp4\" is not used: its video declares frames of 60000 x 60000 pixels, more than "
                       "the editor's decoders take. Convert it to a smaller size and use the converted file."));
}

// What the screen shows of a file is read no larger than its box, and not at all past the limit.
TEST_F(TNMediaSizeCheckTest, ShownPicturesAreReadWithinTheirBox)
{
    ASSERT_TRUE(VxWriteBandedPng(path("banded.png"), 800, 600));
    ASSERT_TRUE(VxWriteDeclaredPng(path("huge.png"), 60000, 60000, 1, 0, true));
    EXPECT_EQ(readPictureForBox(QString::fromStdString(path("banded.png")), QSize(80, 80), VxImageScaleFit).size(),
        QSize(80, 60));
    EXPECT_TRUE(readPictureForBox(QString::fromStdString(path("huge.png")), QSize(80, 80), VxImageScaleFit).isNull());
    EXPECT_TRUE(readPictureForBox(QString(), QSize(80, 80), VxImageScaleFit).isNull());
    ASSERT_TRUE(VxWriteDeclaredGif(path("screen.gif"), 60000, 60000));
    EXPECT_FALSE(isAnimationReadable(QString::fromStdString(path("screen.gif"))));
}

} // namespace
