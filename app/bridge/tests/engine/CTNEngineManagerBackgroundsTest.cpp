// The built-in clip background pictures: fetched from the material server of the environment when
// missing, one after the other on the HTTP workers, and looked up by their built-in names.
#include "BridgeTesting.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNSDKCommonInterface.h"
#include "TNAppSettings.h"
#include "TNNetworkTestSupport.h"
#include "TNServerSwitch.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

class CTNEngineManagerBackgroundsTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        QDir(folder()).removeRecursively();
        trustTestAuthority(m_server);
        setSettingValue(QStringLiteral("Network/MaterialServer"), m_server.baseUrl());
    }
    void TearDown() override
    {
        setTestServer(false);
        setSettingValue(QStringLiteral("Network/MaterialServer"), QString());
        setSettingValue(QStringLiteral("Network/TestMaterialServer"), QString());
        forgetTestAuthority();
        QDir(folder()).removeRecursively();
        BridgeTest::TearDown();
    }

    static QString folder() { return CTNSDKCommonInterface::getAppDataDir() + QStringLiteral("/clipbackground/"); }
    static QString builtInName(int index) { return folder() + QStringLiteral("bk%1.jpg").arg(index); }
    static QString file(int index) { return folder() + QLatin1String(kBackgroundIds[index]) + QStringLiteral(".jpg"); }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    CTNLoopbackHttpsServer m_server;
};

TEST_F(CTNEngineManagerBackgroundsTest, PresentPicturesAreRecordedWithoutAskingAndStaleBuiltInNamesGo)
{
    for (int index = 0; index < 15; ++index)
        writeFile(file(index), "jpeg");
    writeFile(builtInName(3), "stale");
    QSignalSpy done(bridge(), &CTNEngineManager::signal_backgroundImagesDownloaded);
    EXPECT_TRUE(bridge()->downloadBackgroundImage());
    ASSERT_EQ(done.count(), 1);
    EXPECT_TRUE(done.first().first().toBool());
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_FALSE(QFile::exists(builtInName(3)));
    for (int index = 0; index < 15; ++index) {
        EXPECT_EQ(bridge()->getBackgroundImageFile(builtInName(index)), file(index)) << index;
        EXPECT_EQ(bridge()->getBackgroundImageUrl(file(index)), m_server.url(backgroundServerPath(index).mid(1)))
            << index;
        // A draft made with the pictures in another folder names them there.
        EXPECT_EQ(bridge()->getBackgroundImageUrl(QStringLiteral("/gone/folder/") + QFileInfo(file(index)).fileName()),
            m_server.url(backgroundServerPath(index).mid(1)))
            << index;
    }
    EXPECT_TRUE(bridge()->getBackgroundImageUrl(QStringLiteral("/gone/folder/other.jpg")).isEmpty());
}

TEST_F(CTNEngineManagerBackgroundsTest, MissingPicturesAreFetchedInOrderUntilOneFails)
{
    for (int index = 0; index < 5; ++index)
        m_server.answer(backgroundServerPath(index),
            STNScriptedReply::withBody("picture " + QByteArray::number(index), "image/jpeg"));
    m_server.answer(backgroundServerPath(5), STNScriptedReply::withStatus(404));
    writeFile(file(2), "kept");
    QSignalSpy done(bridge(), &CTNEngineManager::signal_backgroundImagesDownloaded);
    EXPECT_TRUE(bridge()->downloadBackgroundImage());
    EXPECT_EQ(done.count(), 0) << "the GUI thread does not wait for the server";
    ASSERT_TRUE(done.wait(20000));
    EXPECT_FALSE(done.first().first().toBool());

    for (int index = 0; index < 5; ++index) {
        QFile picture(file(index));
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly)) << index;
        EXPECT_EQ(picture.readAll(), index == 2 ? QByteArray("kept") : "picture " + QByteArray::number(index));
    }
    EXPECT_FALSE(QFile::exists(file(5)));
    EXPECT_TRUE(m_server.requestsTo(backgroundServerPath(2)).isEmpty());
    for (int index = 0; index < 15; ++index)
        EXPECT_EQ(bridge()->getBackgroundImageFile(builtInName(index)).isEmpty(), index > 5) << index;
    EXPECT_TRUE(m_server.requestsTo(backgroundServerPath(6)).isEmpty());
    EXPECT_TRUE(log.contains("downloadBackgroundImage::syncDownLoadFile failed:"));
}

TEST_F(CTNEngineManagerBackgroundsTest, TheTestSwitchFetchesFromTheTestServer)
{
    setSettingValue(QStringLiteral("Network/MaterialServer"), QStringLiteral("https://materials.example.org/"));
    setSettingValue(QStringLiteral("Network/TestMaterialServer"), m_server.baseUrl());
    setTestServer(true);
    for (int index = 1; index < 15; ++index)
        writeFile(file(index), "jpeg");
    m_server.answer(backgroundServerPath(0), STNScriptedReply::withBody("picture 0", "image/jpeg"));
    QSignalSpy done(bridge(), &CTNEngineManager::signal_backgroundImagesDownloaded);
    EXPECT_TRUE(bridge()->downloadBackgroundImage());
    ASSERT_TRUE(done.wait(20000));
    EXPECT_TRUE(done.first().first().toBool());
    EXPECT_EQ(m_server.requestsTo(backgroundServerPath(0)).size(), 1);
    EXPECT_EQ(bridge()->getBackgroundImageUrl(file(0)), m_server.url(backgroundServerPath(0).mid(1)));

    // Back in production the pictures, all present now, name the production server.
    setTestServer(false);
    EXPECT_TRUE(bridge()->downloadBackgroundImage());
    EXPECT_EQ(bridge()->getBackgroundImageUrl(file(0)),
        QStringLiteral("https://materials.example.org") + backgroundServerPath(0));
    EXPECT_EQ(m_server.requests().size(), 1);
}

TEST_F(CTNEngineManagerBackgroundsTest, WithoutAServerNothingIsAsked)
{
    setSettingValue(QStringLiteral("Network/MaterialServer"), QString());
    QSignalSpy done(bridge(), &CTNEngineManager::signal_backgroundImagesDownloaded);
    EXPECT_FALSE(bridge()->downloadBackgroundImage());
    QTest::qWait(100);
    EXPECT_EQ(done.count(), 0);
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_TRUE(bridge()->getBackgroundImageFile(builtInName(0)).isEmpty());
}

} // namespace
