// The built-in clip background pictures: fetched from the material server when missing, one after
// the other on the HTTP workers, and looked up by their built-in names.
#include "BridgeTesting.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNSDKCommonInterface.h"
#include "TNAppSettings.h"
#include "TNNetworkTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

const char* const kIds[] = {
    "d3206e9a-be7e-4f0e-be3b-654158fc87b9",
    "217b159e-79d5-4f8e-8535-20861248d4d1",
    "f31e7702-587c-41c3-97c3-90af377f914a",
    "fdae4f85-90f1-46ed-b207-209db3511df1",
    "f513a297-4b3a-4b65-ac19-4aeaae5c8360",
    "323d8f09-fbdb-4f28-a3ca-19615d3e6d5f",
    "dd0f6c58-d0d9-4f61-8dfc-63078acf37c7",
    "71a0677b-5573-4e09-8918-636ad3a0291a",
    "d6bc9a5f-ddcd-4f4e-a754-8d36d1e8d74b",
    "ffba65e2-9ace-4560-9ebe-df02cebd1f82",
    "b4e4ffb2-3dd2-4ca7-9c76-a10b79e8ffe0",
    "9cc48c75-b3ce-4f55-9f7a-4840836a2fb4",
    "4afb969a-8503-4fbd-8ace-da48e3ce0876",
    "31e619eb-7136-402b-8c6c-873f1a436257",
    "74315313-46e9-4dae-be4b-5b6584600792",
};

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
        setSettingValue(QStringLiteral("Network/MaterialServer"), QString());
        forgetTestAuthority();
        QDir(folder()).removeRecursively();
        BridgeTest::TearDown();
    }

    static QString folder() { return CTNSDKCommonInterface::getAppDataDir() + QStringLiteral("/clipbackground/"); }
    static QString builtInName(int index) { return folder() + QStringLiteral("bk%1.jpg").arg(index); }
    static QString file(int index) { return folder() + QLatin1String(kIds[index]) + QStringLiteral(".jpg"); }
    static QString serverPath(int index) { return QStringLiteral("/material/bgimage/") + kIds[index] + ".jpg"; }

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
        EXPECT_EQ(bridge()->getBackgroundImageUrl(file(index)), m_server.url(serverPath(index).mid(1))) << index;
        // A draft made with the pictures in another folder names them there.
        EXPECT_EQ(bridge()->getBackgroundImageUrl(QStringLiteral("/gone/folder/") + QFileInfo(file(index)).fileName()),
            m_server.url(serverPath(index).mid(1)))
            << index;
    }
    EXPECT_TRUE(bridge()->getBackgroundImageUrl(QStringLiteral("/gone/folder/other.jpg")).isEmpty());
}

TEST_F(CTNEngineManagerBackgroundsTest, MissingPicturesAreFetchedInOrderUntilOneFails)
{
    for (int index = 0; index < 5; ++index)
        m_server.answer(serverPath(index), STNScriptedReply::withBody("picture " + QByteArray::number(index), "image/jpeg"));
    m_server.answer(serverPath(5), STNScriptedReply::withStatus(404));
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
    EXPECT_TRUE(m_server.requestsTo(serverPath(2)).isEmpty());
    for (int index = 0; index < 15; ++index)
        EXPECT_EQ(bridge()->getBackgroundImageFile(builtInName(index)).isEmpty(), index > 5) << index;
    EXPECT_TRUE(m_server.requestsTo(serverPath(6)).isEmpty());
    EXPECT_TRUE(log.contains("downloadBackgroundImage::syncDownLoadFile failed:"));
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
