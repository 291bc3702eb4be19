// The login state and the blocking list of the account's cloud projects: nothing is asked while
// logged out or without a server, the list holds the projects kept as multi-projects, and a list
// that does not arrive answers false, leaving what the caller knew.
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpThreadManager.h"
#include "TNAppSettings.h"
#include "TNLoopbackTest.h"

#include <QElapsedTimer>
#include <QSignalSpy>

namespace {

class CTNHttpGetEffectManagerTest : public TNLoopbackTest {
protected:
    void SetUp() override
    {
        TNLoopbackTest::SetUp();
        network()->logOut();
        setSettingValue(QStringLiteral("Network/CloudServer"), m_server.baseUrl());
    }
    void TearDown() override
    {
        network()->logOut();
        setSettingValue(QStringLiteral("Network/CloudServer"), QString());
        TNLoopbackTest::TearDown();
    }
    static CTNHttpGetEffectManager* network() { return CTNHttpGetEffectManager::getInstance(); }
};

TEST_F(CTNHttpGetEffectManagerTest, LoggedOutOrWithoutAServerNothingIsAsked)
{
    EXPECT_FALSE(network()->isLoggedIn());
    EXPECT_TRUE(network()->getAccountOnlyId().isEmpty());
    const QMap<QString, qint64> known { { QStringLiteral("41"), 1 } };
    QMap<QString, qint64> projects = known;
    EXPECT_FALSE(network()->syncGetCloudProjects(projects));
    network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("secret"));
    setSettingValue(QStringLiteral("Network/CloudServer"), QString());
    EXPECT_FALSE(network()->syncGetCloudProjects(projects));
    EXPECT_EQ(projects, known);
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(CTNHttpGetEffectManagerTest, TheListHoldsTheMultiProjectsOfTheAccount)
{
    m_server.answer(QStringLiteral("/project/list"),
        STNScriptedReply::withBody(R"({"code":0,"data":{"projectCount":2,"projectList":[
            {"projectId":41,"modifyAt":1700000000,"multiProjectUrl":"https://h/m.json"},
            {"projectId":42,"modifyAt":1700000001,"multiProjectUrl":""}]}})"));
    network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("secret"));
    EXPECT_EQ(network()->getAccount(), QStringLiteral("alice"));
    QMap<QString, qint64> projects;
    EXPECT_TRUE(network()->syncGetCloudProjects(projects));
    EXPECT_EQ(projects, (QMap<QString, qint64> { { QStringLiteral("41"), 1700000000000 } }));
    const QList<STNRecordedRequest> requests = m_server.requestsTo(QStringLiteral("/project/list"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].query.toString(), QStringLiteral("sort=2&page=0&pageSize=200&types=7"));
    EXPECT_EQ(requests[0].header("token"), QByteArray("secret"));

    // A server that fails or answers no list tells nothing: the projects stay as they were.
    for (const STNScriptedReply& reply :
        { STNScriptedReply::withStatus(500), STNScriptedReply::withBody("<html>gateway</html>", "text/html") }) {
        m_server.answer(QStringLiteral("/project/list"), reply);
        EXPECT_FALSE(network()->syncGetCloudProjects(projects));
        EXPECT_EQ(projects.size(), 1);
    }
}

TEST_F(CTNHttpGetEffectManagerTest, ADownloadLandsInItsFolderAndItsEndIsReportedWithItsTaskId)
{
    m_server.answer(QStringLiteral("/res/left.wav"), STNScriptedReply::withBody("channel bytes", "audio/wav"));
    m_server.answer(QStringLiteral("/res/missing.jpg"), STNScriptedReply::withStatus(404));
    QSignalSpy finished(network(), &CTNHttpGetEffectManager::signalloadFileFinish);
    QSignalSpy progress(network(), &CTNHttpGetEffectManager::signalloadFileProgress);
    const QString target = path(QStringLiteral("clip/clip_left.wav"));
    ASSERT_TRUE(network()->downLoadFile("clip_left", target, m_server.url("/res/left.wav"), true));
    ASSERT_TRUE(finished.wait(20000));
    // Asked for, the progress comes before the end.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().at(0).toString(), QStringLiteral("clip_left"));
    EXPECT_EQ(progress.last().at(1).toLongLong(), 13);
    EXPECT_EQ(finished.at(0).at(0).toString(), QStringLiteral("clip_left"));
    EXPECT_TRUE(finished.at(0).at(1).toBool());
    EXPECT_TRUE(finished.at(0).at(2).toString().isEmpty());
    EXPECT_EQ(readFile(target), QByteArray("channel bytes"));

    const int reported = progress.size();
    ASSERT_TRUE(network()->downLoadFile("0", path("clip/0.jpg"), m_server.url("/res/missing.jpg"), false));
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(progress.size(), reported) << "not asked for";
    EXPECT_FALSE(finished.at(1).at(1).toBool());
    EXPECT_FALSE(finished.at(1).at(2).toString().isEmpty());
    EXPECT_FALSE(QFile::exists(path("clip/0.jpg")));
    EXPECT_FALSE(network()->downLoadFile("x", QString(), m_server.url("/res/left.wav"), false));
    CTNHttpThreadManager::destroyInstance();
}

TEST_F(CTNHttpGetEffectManagerTest, ThumbnailAddressesComeFromTheStripPrefixOrTheList)
{
    SResourceInfo strip;
    strip.thumbnailUrlPrefix = QStringLiteral("https://cdn/t/clip");
    strip.thumbnailExtension = QStringLiteral("jpg");
    network()->setResourceInfo(QStringLiteral("cloud/strip.mp4"), strip);
    EXPECT_EQ(network()->getResourceThumbnailUrl(QStringLiteral("cloud/strip.mp4"), 3),
        QStringLiteral("https://cdn/t/clip-0003000.jpg"));
    SResourceInfo listed;
    listed.thumbnails.insert(2000000, QStringLiteral("https://cdn/t/2.png"));
    network()->setResourceInfo(QStringLiteral("cloud/listed.mp4"), listed);
    EXPECT_EQ(network()->getResourceThumbnailUrl(QStringLiteral("cloud/listed.mp4"), 2),
        QStringLiteral("https://cdn/t/2.png"));
    EXPECT_TRUE(network()->getResourceThumbnailUrl(QStringLiteral("cloud/listed.mp4"), 3).isEmpty());
    EXPECT_TRUE(network()->getResourceThumbnailUrl(QString(), 0).isEmpty());

    network()->setResourceAddress(QString(), QStringLiteral("lost"));
    network()->setResourceAddress(QStringLiteral("/web/clip.m3u8"), QStringLiteral("cloud/strip.mp4"));
    EXPECT_EQ(network()->resourceAddresses(),
        (QMap<QString, QString> { { QStringLiteral("/web/clip.m3u8"), QStringLiteral("cloud/strip.mp4") } }));
}

} // namespace

namespace {

// The blocking download that the export's picture swap waits for: it makes the folder, lands the
// file, and without a server fails at once, leaving no file and its reason.
TEST_F(CTNHttpGetEffectManagerTest, ABlockingDownloadLandsTheFileOrFailsAtOnceLeavingNone)
{
    m_server.answer(QStringLiteral("/img/cover.png"), STNScriptedReply::withBody("png bytes", "image/png"));
    const QString target = path(QStringLiteral("web/deep/cover.png"));
    EXPECT_TRUE(network()->syncDownLoadFile(QStringLiteral("cover.png"), target, m_server.url("/img/cover.png")));
    EXPECT_EQ(readFile(target), QByteArray("png bytes"));
    EXPECT_TRUE(network()->lastError().isEmpty());

    struct SFailure {
        const char* what;
        QString url;
    };
    m_server.answer(QStringLiteral("/img/gone.png"), STNScriptedReply::withStatus(404));
    const SFailure failures[] = {
        { "not found", m_server.url("/img/gone.png") },
        // Nothing listens on port 1 of the loopback: the same as a machine without a network.
        { "no server", QStringLiteral("https://127.0.0.1:1/img/cover.png") },
    };
    for (const SFailure& failure : failures) {
        SCOPED_TRACE(failure.what);
        const QString lost = path(QStringLiteral("web/lost.png"));
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(network()->syncDownLoadFile(QStringLiteral("lost.png"), lost, failure.url));
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_FALSE(QFile::exists(lost));
        EXPECT_FALSE(network()->lastError().isEmpty());
    }
}

// Server jobs are polled through "job/info"; each answer carries the poller's kind back, and a
// request that fails reads as a failed job, so that a poller stops.
TEST_F(CTNHttpGetEffectManagerTest, JobProgressCarriesTheKindAndAFailedRequestReadsAsAFailedJob)
{
    qRegisterMetaType<ETNUPLOADTYPE>("ETNUPLOADTYPE");
    network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("secret"));
    m_server.answer(QStringLiteral("/job/info"),
        STNScriptedReply::withBody(R"({"code":0,"data":{"jobId":77,"progress":42.5,"status":0}})"));
    QSignalSpy progress(network(), &CTNHttpGetEffectManager::signalJobProgress);
    ASSERT_TRUE(network()->getJobinfo(QStringLiteral("77"), QStringLiteral("77"), UPLOADTYPE_VIDEO_CREATE));
    ASSERT_TRUE(progress.wait(20000));
    EXPECT_EQ(progress.at(0).at(0).toString(), QStringLiteral("77"));
    const auto running = progress.at(0).at(1).value<HTTP::CTNHttpJobProgressOutput>();
    EXPECT_EQ(running.status, 0);
    EXPECT_DOUBLE_EQ(running.progress, 42.5);
    EXPECT_EQ(progress.at(0).at(3).value<ETNUPLOADTYPE>(), UPLOADTYPE_VIDEO_CREATE);
    const QList<STNRecordedRequest> requests = m_server.requestsTo(QStringLiteral("/job/info"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].query.toString(), QStringLiteral("id=77"));
    // The cloud server's headers, in their order; the token is never part of the address.
    TNHeaderList sent;
    for (const auto& header : requests[0].headers)
        if (header.first == "Content-Type" || header.first == "token")
            sent << header;
    EXPECT_EQ(sent, (TNHeaderList { { "Content-Type", "application/json" }, { "token", "secret" } }));

    m_server.answer(QStringLiteral("/job/info"), STNScriptedReply::withStatus(500));
    ASSERT_TRUE(network()->getJobinfo(QStringLiteral("9"), QStringLiteral("9"), UPLOADTYPE_REVERSE));
    ASSERT_TRUE(progress.wait(20000));
    EXPECT_EQ(progress.at(1).at(1).value<HTTP::CTNHttpJobProgressOutput>().status, 2);
    EXPECT_EQ(progress.at(1).at(3).value<ETNUPLOADTYPE>(), UPLOADTYPE_REVERSE);

    // Logged out, no token header goes at all.
    network()->logOut();
    ASSERT_TRUE(network()->getJobinfo(QStringLiteral("10"), QStringLiteral("10"), UPLOADTYPE_REVERSE));
    ASSERT_TRUE(progress.wait(20000));
    const QList<STNRecordedRequest> loggedOut = m_server.requestsTo(QStringLiteral("/job/info"));
    ASSERT_EQ(loggedOut.size(), 3);
    EXPECT_FALSE(loggedOut[2].hasHeader("token"));
    EXPECT_EQ(loggedOut[2].header("Content-Type"), QByteArray("application/json"));

    EXPECT_FALSE(network()->getJobinfo(QStringLiteral("9"), QString(), UPLOADTYPE_REVERSE));
    // Without a server the job is answered as failed, so that its poller stops.
    setSettingValue(QStringLiteral("Network/CloudServer"), QString());
    ASSERT_TRUE(network()->getJobinfo(QStringLiteral("9"), QStringLiteral("9"), UPLOADTYPE_REVERSE));
    ASSERT_TRUE(progress.wait(5000));
    EXPECT_EQ(progress.at(3).at(1).value<HTTP::CTNHttpJobProgressOutput>().status, 2);
    EXPECT_EQ(progress.at(3).at(2).toString(), QStringLiteral("network fault"));
    EXPECT_EQ(m_server.requestsTo(QStringLiteral("/job/info")).size(), 3);
    CTNHttpThreadManager::destroyInstance();
}

// A cloud project's resources replace those met so far; whoever waits for the list hears its end
// in every case: after a reply, after a failed request, and at once without a server.
TEST_F(CTNHttpGetEffectManagerTest, AProjectsResourceListReplacesTheResourcesAndAlwaysEnds)
{
    network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("secret"));
    SResourceInfo old;
    old.id = QStringLiteral("old");
    network()->setResourceInfo(QStringLiteral("https://cdn.example/old.mp4"), old);
    m_server.answer(QStringLiteral("/resource/list"),
        STNScriptedReply::withBody(R"({"code":0,"data":{"resourceCount":2,"resourceList":[)"
                                   R"({"id":"r1","url":"https://cdn.example/a.mp4"},)"
                                   R"({"id":"r2","url":"https://cdn.example/b.png"}]}})"));
    QSignalSpy finished(network(), &CTNHttpGetEffectManager::signalParseResourceFileFinished);
    ASSERT_TRUE(network()->getClipResourceList(QStringLiteral("getClipRes"), QStringLiteral("P7")));
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(network()->getCachedResourceInfo(QStringLiteral("https://cdn.example/a.mp4")).id, QStringLiteral("r1"));
    EXPECT_EQ(network()->getCachedResourceInfo(QStringLiteral("https://cdn.example/b.png")).id, QStringLiteral("r2"));
    EXPECT_TRUE(network()->getCachedResourceInfo(QStringLiteral("https://cdn.example/old.mp4")).id.isEmpty());
    const QList<STNRecordedRequest> requests = m_server.requestsTo(QStringLiteral("/resource/list"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].query.toString(), QStringLiteral("projectId=P7&page=0&pageSize=1000&merge=1&isPublic=0"));
    EXPECT_EQ(requests[0].header("token"), QByteArray("secret"));

    m_server.answer(QStringLiteral("/resource/list"), STNScriptedReply::withStatus(500));
    ASSERT_TRUE(network()->getClipResourceList(QStringLiteral("getClipRes"), QStringLiteral("P8")));
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(network()->getCachedResourceInfo(QStringLiteral("https://cdn.example/a.mp4")).id, QStringLiteral("r1"))
        << "a failed request keeps what was known";

    EXPECT_FALSE(network()->getClipResourceList(QStringLiteral("getClipRes"), QString()));
    ASSERT_TRUE(finished.wait(5000));
    setSettingValue(QStringLiteral("Network/CloudServer"), QString());
    EXPECT_TRUE(network()->getClipResourceList(QStringLiteral("getClipRes"), QStringLiteral("P7")));
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.size(), 4);
    CTNHttpThreadManager::destroyInstance();
}

} // namespace
