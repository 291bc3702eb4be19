// The placeholder media: files in the application-data folder, copied from the program's resources
// whenever they are missing, of the kinds and pictures the timelines rely on.
#include "BridgeTesting.h"
#include "CTNSDKCommonInterface.h"
#include "SVxAVFileInfo.h"

#include <QFile>
#include <QImage>

namespace {

using CTNEngineManagerPlaceholdersTest = BridgeTest;

// Whether every pixel has the colour.
bool isFilledWith(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != colour)
                return false;
        }
    }
    return true;
}

TEST_F(CTNEngineManagerPlaceholdersTest, ThePicturesAreTheOnesTheTimelinesExpect)
{
    const QString folder = CTNSDKCommonInterface::getAppDataDir();
    const QString black = CTNEngineManager::getDefaultBlackImagePath();
    EXPECT_EQ(black, folder + QStringLiteral("/default_black.png"));
    const QImage blackPicture(black);
    EXPECT_EQ(blackPicture.size(), QSize(1280, 720));
    EXPECT_TRUE(isFilledWith(blackPicture.convertToFormat(QImage::Format_ARGB32), qRgba(0, 0, 0, 255)));
    EXPECT_EQ(QImage(folder + QStringLiteral("/default.png")), blackPicture);

    const QImage transparent(CTNEngineManager::getDefaultTransparentImagePath());
    EXPECT_EQ(transparent.size(), QSize(1280, 720));
    EXPECT_TRUE(isFilledWith(transparent.convertToFormat(QImage::Format_ARGB32), qRgba(0, 0, 0, 0)));

    const QImage missing(CTNEngineManager::getDefaultMissingImagePath());
    EXPECT_EQ(missing.size(), QSize(360, 240));
}

TEST_F(CTNEngineManagerPlaceholdersTest, TheMissingVideoAndSoundAreMediaOfTheirKind)
{
    const QString video = CTNEngineManager::getDefaultMissingVideoPath();
    const QString sound = CTNEngineManager::getDefaultMissingAudioPath();
    EXPECT_TRUE(video.endsWith(QStringLiteral("/default_missingVideo.mp4")));
    EXPECT_TRUE(sound.endsWith(QStringLiteral("/default_missingAudio.mp3")));
    EXPECT_EQ(bridge()->getAVFileType(video), VxAVFileTypeAudioVideo);
    EXPECT_EQ(bridge()->getAVFileType(sound), VxAVFileTypeAudio);
    SVxAVFileInfo info {};
    ASSERT_TRUE(bridge()->getAVFileInfo(video, &info));
    EXPECT_EQ(info.videoStreamInfo.width, 360);
    EXPECT_GT(info.duration, 0);
    EXPECT_EQ(bridge()->getAVFileType(QString()), -1);
    EXPECT_FALSE(bridge()->getAVFileInfo(QString(), &info));
    EXPECT_EQ(bridge()->getAVFileType(CTNSDKCommonInterface::getAppDataDir() + QStringLiteral("/none.mp4")), -1);
}

TEST_F(CTNEngineManagerPlaceholdersTest, AMissingPlaceholderIsCopiedAgain)
{
    const QString black = CTNEngineManager::getDefaultBlackImagePath();
    const QString second = CTNSDKCommonInterface::getAppDataDir() + QStringLiteral("/default.png");
    for (const QString& gone : { black, second }) {
        QFile::setPermissions(gone, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(QFile::remove(gone));
        EXPECT_EQ(CTNEngineManager::getDefaultBlackImagePath(), black);
        EXPECT_EQ(QImage(black).size(), QSize(1280, 720));
        EXPECT_EQ(QImage(second).size(), QSize(1280, 720));
    }
    // A file that is there is left as it is.
    const QString transparent = CTNEngineManager::getDefaultTransparentImagePath();
    QFile::setPermissions(transparent, QFile::ReadOwner | QFile::WriteOwner);
    QFile file(transparent);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("mine");
    file.close();
    CTNEngineManager::getDefaultTransparentImagePath();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("mine"));
    file.close();
    // The later tests of the process place the real picture.
    QFile::remove(transparent);
}

} // namespace
