#include "CTNSDKCommonInterface.h"
#include "ITNLoginState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class CFakeLoginState : public ITNLoginState {
public:
    bool loggedIn = true;
    QString name = QStringLiteral("alice");

    bool isLoggedIn() const override { return loggedIn; }
    QString loginName() const override { return name; }
};

class CTNSDKCommonInterfaceFoldersTest : public ::testing::Test {
protected:
    void SetUp() override { installLoginState(&m_login); }
    void TearDown() override { installLoginState(nullptr); }

    static QString dataFolder() { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/ZelVan/Tarnelo"); }
    static QString documents() { return qEnvironmentVariable("HOME") + QStringLiteral("/Documents"); }

    CFakeLoginState m_login;
};

// What the program writes goes below the user's XDG folders, never beside the executable.
TEST_F(CTNSDKCommonInterfaceFoldersTest, FoldersLieBelowTheUsersFolders)
{
    EXPECT_EQ(CTNSDKCommonInterface::getAppDataDir(), dataFolder());
    EXPECT_EQ(CTNSDKCommonInterface::getCacheDir(), dataFolder() + QStringLiteral("/Catch/"));
    EXPECT_EQ(CTNSDKCommonInterface::getEffectCacheDir(), dataFolder() + QStringLiteral("/Catch/effect"));
    EXPECT_EQ(CTNSDKCommonInterface::getDocumentsDir(), documents());
    EXPECT_EQ(CTNSDKCommonInterface::getProjectsDir(), documents() + QStringLiteral("/TarneloProjects"));
    EXPECT_EQ(CTNSDKCommonInterface::getCloudProjectDir(),
        documents() + QStringLiteral("/TarneloProjects/cloudProject/alice/"));
    EXPECT_EQ(
        CTNSDKCommonInterface::getCloudProjectCacheDir(), dataFolder() + QStringLiteral("/Catch/cloudProject/alice/"));
    EXPECT_EQ(CTNSDKCommonInterface::getApplicationDirPath(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(CTNSDKCommonInterface::getDesktopDir(), qEnvironmentVariable("HOME") + QStringLiteral("/Desktop"));
}

TEST_F(CTNSDKCommonInterfaceFoldersTest, RecordFolderIsMadeOnlyBelowAnExistingCache)
{
    QDir(dataFolder()).removeRecursively();
    const QString record = dataFolder() + QStringLiteral("/Catch/RecordFile");
    EXPECT_EQ(CTNSDKCommonInterface::getRecordFileDir(), record);
    EXPECT_FALSE(QFileInfo::exists(record));

    ASSERT_TRUE(QDir().mkpath(CTNSDKCommonInterface::getCacheDir()));
    EXPECT_EQ(CTNSDKCommonInterface::getRecordFileDir(), record);
    EXPECT_TRUE(QFileInfo(record).isDir());
    QDir(dataFolder()).removeRecursively();
}

// The account becomes a folder name: without one that is a plain entry name there is no folder.
TEST_F(CTNSDKCommonInterfaceFoldersTest, CloudFoldersNeedAPlainAccountName)
{
    const struct {
        bool loggedIn;
        const char* name;
    } refused[]
        = { { false, "alice" }, { true, "" }, { true, ".." }, { true, "a/b" }, { true, "a\\b" }, { true, "." } };
    for (const auto& c : refused) {
        m_login.loggedIn = c.loggedIn;
        m_login.name = QString::fromLatin1(c.name);
        EXPECT_EQ(CTNSDKCommonInterface::getCloudProjectDir(), QString()) << c.name;
        EXPECT_EQ(CTNSDKCommonInterface::getCloudProjectCacheDir(), QString()) << c.name;
        EXPECT_EQ(CTNSDKCommonInterface::getCloudProjectFilePath(
                      QStringLiteral("P1"), QStringLiteral("Trip"), QStringLiteral("https://h/x/clip.mp4"), false),
            QString())
            << c.name;
    }
    m_login.name = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    EXPECT_EQ(CTNSDKCommonInterface::getCloudProjectDir(), QString());
    installLoginState(nullptr);
    EXPECT_EQ(CTNSDKCommonInterface::getCloudProjectDir(), QString());
}

TEST_F(CTNSDKCommonInterfaceFoldersTest, CloudFilesGoByTheirMediaType)
{
    const QString cloud = documents() + QStringLiteral("/TarneloProjects/cloudProject/alice/");
    const QString cache = dataFolder() + QStringLiteral("/Catch/cloudProject/alice/");
    const struct {
        const char* url;
        bool toCache;
        QString expected;
    } cases[] = {
        { "https://h/x/clip.final.mp4", false, cloud + "P1/video/clip.mp4" },
        { "https://h/x/cover.png", false, cloud + "P1/image/cover.png" },
        { "https://h/x/cover.png", true, cache + "P1/Trip.png" },
        { "https://h/x/song.mp3", true, cloud + "P1/audio/song.mp3" },
        { "https://h/x/Trip.template", false, cloud + "P1/Trip.project" },
        { "https://h/x/Old.project", false, cloud + "P1/Trip.project" },
        { "https://h/x/a.json", false, cloud + "P1/info.json" },
        { "https://h/x/notes.txt", false, cloud + "P1/notes.txt" },
        { "https://h/x/", false, QString() },
        { "https://h/x/..", false, QString() },
        { "", false, QString() },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CTNSDKCommonInterface::getCloudProjectFilePath(
                      QStringLiteral("P1"), QStringLiteral("Trip"), QString::fromLatin1(c.url), c.toCache),
            c.expected)
            << c.url << (c.toCache ? " to cache" : "");
    }
}

TEST_F(CTNSDKCommonInterfaceFoldersTest, DraftFilesGoIntoTheDraftFolder)
{
    const QString draft = documents() + QStringLiteral("/TarneloProjects/D1/");
    const struct {
        const char* url;
        const char* subFolder;
        const char* localFile;
        bool isCover;
        QString expected;
    } cases[] = {
        { "https://h/x/shot.jpg", "", "", true, draft + "cover.jpg" },
        { "https://h/x/shot.jpg", "", "", false, draft + "shot.jpg" },
        { "https://h/x/shot.jpg", "", "/tmp/a/picked.png", false, draft + "picked.png" },
        { "https://h/x/fx.videofx", "effects", "", false, draft + "effects/fx.videofx" },
        { "https://h/x/clip.mp4", "", "/tmp/a/local.mov", false, draft + "local.mov" },
        { "https://h/x/pack.zip", "", "/tmp/a/local.bin", false, draft + "pack.zip" },
        { "https://h/x/", "", "", false, QString() },
        { "https://h/x/shot.jpg", "", "/tmp/a/..", false, QString() },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CTNSDKCommonInterface::getDraftFilePath(QStringLiteral("D1"), QString::fromLatin1(c.url),
                      QString::fromLatin1(c.subFolder), QString::fromLatin1(c.localFile), c.isCover),
            c.expected)
            << c.url << " " << c.localFile;
    }
}

TEST(CTNSDKCommonInterfaceUrlTest, NetworkAddressesAndPlaylists)
{
    const struct {
        const char* text;
        bool network;
        bool playlist;
    } cases[] = {
        { "HTTPS://HOST/list.M3U8", true, true },
        { "http://host/a/b.c/list.m3u8", true, true },
        { "a/b.c/list.m3u8", false, true },
        { "https://host/list.m3u8?t=1", true, false },
        { "ftp://host/list.m3u8", false, true },
        { "list.m3u", false, false },
        { "m3u8", false, false },
        { "", false, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CTNSDKCommonInterface::isNetworkUrl(QString::fromLatin1(c.text)), c.network) << c.text;
        EXPECT_EQ(CTNSDKCommonInterface::isM3u8File(QString::fromLatin1(c.text)), c.playlist) << c.text;
    }
}

} // namespace
