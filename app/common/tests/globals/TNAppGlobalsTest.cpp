#include "CTNMediaTypeUtils.h"
#include "STNLoginInfo.h"
#include "TNAssetFilePatterns.h"
#include "TNRulerZoomSteps.h"
#include "TNSpeechServiceSettings.h"
#include "TNSuffixLists.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Read while the program starts, before main: the tables must answer then already.
struct SBeforeMain {
    int templateType = assetTypeOfPackageFile(QStringLiteral("pack.template"));
    qint32 videoType = CTNMediaTypeUtils::getFileType(QStringLiteral("clip.mp4")).fileType;
    int zoomSteps = rulerZoomSteps().size();
} s_beforeMain;

TEST(TNAppGlobalsTest, TablesAnswerBeforeMain)
{
    EXPECT_EQ(s_beforeMain.templateType, 13);
    EXPECT_EQ(s_beforeMain.videoType, 21);
    EXPECT_EQ(s_beforeMain.zoomSteps, 17);
}

TEST(TNAppGlobalsTest, PackageFileTypesMatchTheirSuffixExactly)
{
    const struct {
        const char* file;
        int type;
    } cases[] = {
        { "pack.captionstyle", 2 },
        { "pack.template", 13 },
        { "/cache/a.b/pack.animatedstickeroutanimation", 18 },
        { "pack.arscene", 6 },
        { "pack.CAPTIONSTYLE", 0 },
        { "pack.zip", 0 },
        { "captionstyle", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(assetTypeOfPackageFile(QString::fromLatin1(c.file)), c.type) << c.file;
}

TEST(TNAppGlobalsTest, PatternListHoldsEveryTypedPatternInTypeOrder)
{
    const QStringList patterns = assetFilePatternList();
    ASSERT_EQ(patterns.size(), 16);
    EXPECT_EQ(patterns.first(), QStringLiteral("*.videofx"));
    EXPECT_EQ(patterns.last(), QStringLiteral("*.animatedstickeroutanimation"));
    for (const int untyped : { 5, 14, 15 })
        EXPECT_FALSE(assetTypeFilePatterns().contains(untyped)) << untyped;
}

TEST(TNAppGlobalsTest, SpeechTakesSuffixesInAnyCaseButAnimationsOnlyInLowerCase)
{
    QTemporaryDir folder;
    for (const char* name : { "anim.gif", "anim.webp", "clip.GIF" }) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    }
    EXPECT_TRUE(isSpeechMediaFile(QStringLiteral("Talk.MP3")));
    EXPECT_TRUE(isSpeechMediaFile(QStringLiteral("/media/film.Rmvb")));
    EXPECT_FALSE(isSpeechMediaFile(QStringLiteral("notes.txt")));
    EXPECT_FALSE(isSpeechMediaFile(QStringLiteral("mp3")));

    EXPECT_TRUE(isAnimatedImageFile(folder.filePath(QStringLiteral("anim.gif"))));
    EXPECT_TRUE(isAnimatedImageFile(folder.filePath(QStringLiteral("anim.webp"))));
    EXPECT_FALSE(isAnimatedImageFile(folder.filePath(QStringLiteral("clip.GIF"))));
    EXPECT_FALSE(isAnimatedImageFile(folder.filePath(QStringLiteral("missing.gif"))));
}

TEST(TNAppGlobalsTest, RulerStepsAreThirtiethsOfASecondBetweenMajorMarks)
{
    const double seconds[] = { 7200, 3600, 1800, 1200, 600, 300, 120, 60, 30, 20, 10, 5, 2, 1, 0.5, 1.0 / 3 };
    const QVector<int>& steps = rulerZoomSteps();
    ASSERT_EQ(steps.size(), 17);
    EXPECT_EQ(steps.first(), 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(steps[i + 1], seconds[i] * 30) << i;
}

TEST(TNAppGlobalsTest, LoginRecordStartsLoggedOutAsUnnamedUser)
{
    const STNLoginInfo login;
    EXPECT_EQ(login.nanoId, QStringLiteral("unname"));
    EXPECT_TRUE(login.loginName.isEmpty());
    EXPECT_TRUE(login.password.isEmpty());
    EXPECT_FALSE(login.isSubAccount);
}

TEST(TNAppGlobalsTest, SpeechServiceComesFromTheSettingsWithNoBuiltInValues)
{
    QSettings settings;
    settings.clear();
    const STNSpeechServiceSettings unset = speechServiceSettings();
    EXPECT_TRUE(
        unset.endpoint.isEmpty() && unset.appId.isEmpty() && unset.apiKey.isEmpty() && unset.apiSecret.isEmpty());

    settings.setValue(QStringLiteral("SpeechEndpoint"), QStringLiteral("wss://speech.example/v2/iat"));
    settings.setValue(QStringLiteral("SpeechAppId"), QStringLiteral("0a1b2c3d"));
    settings.setValue(QStringLiteral("SpeechApiKey"), QStringLiteral("0123456789abcdef0123456789abcdef"));
    settings.setValue(QStringLiteral("SpeechApiSecret"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
    settings.sync();
    const STNSpeechServiceSettings set = speechServiceSettings();
    EXPECT_EQ(set.endpoint, QStringLiteral("wss://speech.example/v2/iat"));
    EXPECT_EQ(set.appId, QStringLiteral("0a1b2c3d"));
    EXPECT_EQ(set.apiKey, QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(set.apiSecret, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
    settings.clear();
}

} // namespace
