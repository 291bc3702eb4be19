// The cloud-project server's requests against the loopback cloud server: a file registered as a
// resource, listed, described, downloaded back byte for byte and reversed by a server job; cloud
// projects made, listed, queried and deleted; every request without a server answered as failed.
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpGetReverseResource.h"
#include "CTNHttpThreadManager.h"
#include "CTNLoopbackCloudServer.h"
#include "CTNSDKCommonInterface.h"
#include "TNAppSettings.h"
#include "TNLogCapture.h"
#include "TNLoopbackTest.h"
#include "TNReverseProgress.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <functional>

namespace {

constexpr qint64 kClipSize = 700 * 1024 + 13;

// The pages of signalGetResourceList, whose output is valid during the signal only (no spy can
// hold it).
struct CResourcePages {
    CResourcePages()
    {
        QObject::connect(CTNHttpGetEffectManager::getInstance(), &CTNHttpGetEffectManager::signalGetResourceList,
            &receiver, [this](QString, HTTP::CTNHttpGetResourceOutput& output, QString text, bool ok) {
                ++count;
                success = ok;
                message = text;
                resources = output.resourceList;
            });
    }
    bool waitFor(int pages) const
    {
        return QTest::qWaitFor([&] { return count >= pages; }, 20000);
    }

    QObject receiver;
    int count = 0;
    bool success = false;
    QString message;
    QList<SResourceInfo> resources;
};

class CTNHttpGetEffectManagerCloudTest : public TNLoopbackTest {
protected:
    void SetUp() override
    {
        TNLoopbackTest::SetUp();
        network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("T0KEN-1"));
    }
    void TearDown() override
    {
        network()->logOut();
        network()->resetOfflineNotice();
        CTNHttpThreadManager::destroyInstance();
        TNLoopbackTest::TearDown();
    }
    static CTNHttpGetEffectManager* network() { return CTNHttpGetEffectManager::getInstance(); }
    static QJsonObject sentBody(const STNRecordedRequest& request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }

    CTNLoopbackCloudServer m_cloud { m_server };
};

TEST_F(CTNHttpGetEffectManagerCloudTest, AResourceIsRegisteredListedDownloadedBackAndReversedByAServerJob)
{
    m_server.answer(QStringLiteral("/media/clip.mp4"), STNScriptedReply::withPattern(kClipSize));
    STNResourceCreateInfo info;
    info.id = QStringLiteral("obj-1");
    info.resourceUrl = m_server.url(QStringLiteral("media/clip.mp4"));
    info.resourceNames = QStringList { path(QStringLiteral("clip.mp4")) };
    info.projectId = QStringLiteral("P1");
    info.title = QStringLiteral("clip.mp4");
    HTTP::CTNHttpCreateResourceOutput created;
    ASSERT_TRUE(network()->createResource(info, created));
    EXPECT_FALSE(created.resourceId.isEmpty());
    EXPECT_FALSE(created.jobId.isEmpty());
    const QJsonObject registered = sentBody(m_server.requestsTo(QStringLiteral("/resource/create")).at(0));
    EXPECT_EQ(registered.value(QStringLiteral("resourceNames")).toArray().size(), 1);
    EXPECT_EQ(registered.value(QStringLiteral("isDir")), QJsonValue(false));
    EXPECT_EQ(registered.value(QStringLiteral("type")), QJsonValue(1));

    // The processing job is polled with the main window's kind.
    QSignalSpy job(network(), &CTNHttpGetEffectManager::signalJobProgress);
    ASSERT_TRUE(network()->getJobinfo(QStringLiteral("res"), created.jobId, UPLOADTYPE_RESOURCE));
    ASSERT_TRUE(job.wait(20000));
    EXPECT_EQ(job.at(0).at(1).value<HTTP::CTNHttpJobProgressOutput>().status, 5);
    EXPECT_EQ(job.at(0).at(3).value<ETNUPLOADTYPE>(), UPLOADTYPE_RESOURCE);

    // A page of the project's resources, kept by url with local files in the cache folder.
    CResourcePages pages;
    STNResourceListQuery query;
    query.projectId = QStringLiteral("P1");
    ASSERT_TRUE(network()->getResourceList(QStringLiteral("page"), query));
    ASSERT_TRUE(pages.waitFor(1));
    EXPECT_TRUE(pages.success);
    ASSERT_EQ(pages.resources.size(), 1);
    const QString listedUrl = pages.resources.at(0).url;
    const QString listedFile = pages.resources.at(0).filePath;
    EXPECT_EQ(listedUrl, info.resourceUrl);
    const QString cacheFolder = CTNSDKCommonInterface::getCacheDir();
    EXPECT_EQ(listedFile, cacheFolder + QStringLiteral("resource/") + created.resourceId + QStringLiteral("/clip.mp4"));
    const SResourceInfo cached = network()->getCachedResourceInfo(info.resourceUrl);
    EXPECT_EQ(cached.id, created.resourceId);
    EXPECT_EQ(m_server.requestsTo(QStringLiteral("/resource/list")).at(0).query.toString(),
        QStringLiteral("projectId=P1&page=0&pageSize=20&merge=0&isPublic=0"));

    QSignalSpy described(network(), &CTNHttpGetEffectManager::signalGetResourceInfo);
    ASSERT_TRUE(network()->getResourceInfo(created.resourceId.toULongLong()));
    ASSERT_TRUE(described.wait(20000));
    EXPECT_EQ(described.at(0).at(0).toString(), created.resourceId);
    EXPECT_EQ(described.at(0).at(1).value<SResourceInfo>().url, info.resourceUrl);
    EXPECT_TRUE(described.at(0).at(3).toBool());

    // Downloaded back, byte for byte, where the list put it.
    const QString target = path(QStringLiteral("cache/") + QFileInfo(cached.filePath).fileName());
    QSignalSpy downloaded(network(), &CTNHttpGetEffectManager::signalloadResourceFileFinish);
    ASSERT_TRUE(network()->downResourceFile(QStringLiteral("clip"), cached.url, target));
    ASSERT_TRUE(downloaded.wait(20000));
    EXPECT_EQ(downloaded.at(0).at(1).toString(), target);
    EXPECT_TRUE(downloaded.at(0).at(2).toBool());
    EXPECT_EQ(readFile(target), patternBytes(0, kClipSize));

    // Reversed by a server job: its progress, then the reversed playlist beside the clip's.
    const QString clipPlaylist = path(QStringLiteral("20240101_120000.m3u8"));
    writeFile(path(QStringLiteral("reverse-") + created.resourceId + QStringLiteral(".m3u8")), "#EXTM3U\n");
    CTNHttpGetReverseResource reverse;
    CTNReverseProgress progress(reverse);
    reverse.setReverseResource(created.resourceId.toULongLong(), clipPlaylist);
    reverse.beginReverse();
    ASSERT_TRUE(progress.heard(2));
    EXPECT_EQ(progress.values(), QList<float>({ 50, 100 }));
    EXPECT_EQ(reverse.localPath(), path(QStringLiteral("reverse-") + created.resourceId + QStringLiteral(".m3u8")));
    EXPECT_EQ(reverse.reverseResourceInfo().id, created.resourceId);

    // The blocking form of the list, as the cloud download waits for it.
    HTTP::CTNHttpGetResourceOutput blocking;
    blocking.folder = path(QStringLiteral("blocking/"));
    ASSERT_TRUE(network()->syncGetResourceList(QStringLiteral("P1"), blocking));
    ASSERT_EQ(blocking.resourceList.size(), 1);
    EXPECT_TRUE(blocking.resourceList.at(0).filePath.startsWith(path(QStringLiteral("blocking/resource/"))));
    EXPECT_EQ(m_cloud.refusedRequests(), 0);
}

TEST_F(CTNHttpGetEffectManagerCloudTest, ProjectsAreMadeListedQueriedRenderedAndDeleted)
{
    CTNLogCapture log;
    STNProjectUpdateInfo update;
    update.multiProjectUrl = m_server.url(QStringLiteral("store/p.zip"));
    update.infoUrl = m_server.url(QStringLiteral("store/p.json"));
    update.taskId = QStringLiteral("upload-1");
    update.resolvingPower = QStringLiteral("1920*1080");
    ASSERT_TRUE(network()->create3TProject(update));
    ASSERT_EQ(m_cloud.projects().size(), 1);
    const QString projectId = m_cloud.projects().at(0).value(QStringLiteral("projectId")).toString();
    const QJsonObject made = sentBody(m_server.requestsTo(QStringLiteral("/project/update")).at(0));
    EXPECT_EQ(made.value(QStringLiteral("appVersion")).toString(), QStringLiteral("1.4.1"));
    EXPECT_EQ(made.value(QStringLiteral("resolvingPower")).toString(), update.resolvingPower);
    for (const std::string& record : CTNLogCapture::records())
        EXPECT_EQ(record.find("T0KEN-1"), std::string::npos) << record;

    QSignalSpy page(network(), &CTNHttpGetEffectManager::signalget3TProjectsFinish);
    STNCloudProjectQuery query;
    query.sdkVersion = QStringLiteral("3.1");
    ASSERT_TRUE(network()->getCloudProjects(query));
    ASSERT_TRUE(page.wait(20000));
    EXPECT_TRUE(page.at(0).at(1).toBool());
    const auto projects = page.at(0).at(0).value<HTTP::CTNHttpGetCloudTProjectOutput>();
    ASSERT_EQ(projects.projectList.size(), 1);
    EXPECT_EQ(projects.projectList.at(0).projectId, projectId);
    EXPECT_EQ(m_server.requestsTo(QStringLiteral("/project/list")).at(0).query.toString(),
        QStringLiteral("sort=2&page=0&pageSize=15&types=7&sdkVersion=3.1"));

    // Queued and blocking, the modification times are those of the list.
    QSignalSpy batch(network(), &CTNHttpGetEffectManager::signalBatchQueryCloudPro);
    ASSERT_TRUE(network()->batchQueryCloudPro({ projectId, QStringLiteral("999") }));
    ASSERT_TRUE(batch.wait(20000));
    const auto times = batch.at(0).at(1).value<HTTP::CTNHttpBatchQueryCloudProOutput>().modifyTimes;
    EXPECT_EQ(times.keys(), QStringList { projectId });
    EXPECT_GT(times.value(projectId), 0);
    const STNRecordedRequest asked = m_server.requestsTo(QStringLiteral("/project/batchInfo")).at(0);
    EXPECT_EQ(
        asked.query.allQueryItemValues(QStringLiteral("ids")), (QStringList { projectId, QStringLiteral("999") }));
    EXPECT_FALSE(asked.hasHeader("Content-Type"));
    QMap<QString, qint64> blockingTimes;
    ASSERT_TRUE(network()->syncBatchQueryCloudPro({ projectId }, blockingTimes));
    EXPECT_EQ(blockingTimes, times);
    QMap<QString, qint64> multiProjects;
    ASSERT_TRUE(network()->syncGetCloudProjects(multiProjects));
    EXPECT_EQ(multiProjects, times);

    QSignalSpy render(network(), &CTNHttpGetEffectManager::signalVideoCreateOnServer);
    STNVideoCreateInfo video;
    video.projectId = projectId.toInt();
    video.extension = QStringLiteral("mp4");
    ASSERT_TRUE(network()->videoCreateOnServer(video));
    ASSERT_TRUE(render.wait(20000));
    EXPECT_EQ(render.at(0).at(0).toString(), projectId);
    EXPECT_FALSE(render.at(0).at(1).toString().isEmpty());
    EXPECT_TRUE(render.at(0).at(2).toBool());

    // A delete is reported under the compact text of what was sent.
    QSignalSpy deleted(network(), &CTNHttpGetEffectManager::signalloadFileFinish);
    SProjectInfo project;
    project.projectId = projectId;
    ASSERT_TRUE(network()->deleteCloudProjects({ project }));
    ASSERT_TRUE(network()->deleteCloudProjects({}));
    while (deleted.count() < 2 && deleted.wait(20000)) { }
    ASSERT_EQ(deleted.count(), 2);
    QStringList taskIds { deleted.at(0).at(0).toString(), deleted.at(1).at(0).toString() };
    taskIds.sort();
    EXPECT_EQ(taskIds,
        (QStringList {
            QStringLiteral("{\"projectIds\":[%1]}").arg(projectId), QStringLiteral("{\"projectIds\":[]}") }));
    EXPECT_TRUE(deleted.at(0).at(1).toBool());
    EXPECT_TRUE(m_cloud.projects().isEmpty());
}

// Without a cloud server every request is answered, queued, as failed with "network fault"; the
// first such answer of the run says the program is offline. The inline and blocking ones answer
// false at once. Nothing is asked.
TEST_F(CTNHttpGetEffectManagerCloudTest, WithoutAServerEveryRequestIsAnsweredAsFailedAndTheFirstSaysSo)
{
    setSettingValue(QStringLiteral("Network/CloudServer"), QString());
    QSignalSpy offline(network(), &CTNHttpGetEffectManager::signalOffline);
    struct SQueued {
        const char* what;
        std::function<bool()> ask;
        // The signal's success and message from its arguments.
        std::function<bool(const QList<QVariant>&)> failed;
        QSignalSpy* spy;
    };
    QSignalSpy projects(network(), &CTNHttpGetEffectManager::signalget3TProjectsFinish);
    QSignalSpy batch(network(), &CTNHttpGetEffectManager::signalBatchQueryCloudPro);
    QSignalSpy files(network(), &CTNHttpGetEffectManager::signalloadFileFinish);
    QSignalSpy render(network(), &CTNHttpGetEffectManager::signalVideoCreateOnServer);
    QSignalSpy info(network(), &CTNHttpGetEffectManager::signalGetResourceInfo);
    QSignalSpy reverse(network(), &CTNHttpGetEffectManager::signalGetResourceReverse);
    QSignalSpy job(network(), &CTNHttpGetEffectManager::signalJobProgress);
    const QString fault = QStringLiteral("network fault");
    const SQueued queued[] = {
        { "project list", [] { return network()->getCloudProjects({}); },
            [](const QList<QVariant>& a) { return !a.at(1).toBool(); }, &projects },
        { "batch query", [] { return network()->batchQueryCloudPro({ QStringLiteral("1") }); },
            [&](const QList<QVariant>& a) { return !a.at(3).toBool() && a.at(2).toString() == fault; }, &batch },
        { "project delete", [] { return network()->deleteCloudProjects({}); },
            [&](const QList<QVariant>& a) { return !a.at(1).toBool() && a.at(2).toString() == fault; }, &files },
        { "render", [] { return network()->videoCreateOnServer({}); },
            [&](const QList<QVariant>& a) { return !a.at(2).toBool() && a.at(3).toString() == fault; }, &render },
        { "resource info", [] { return network()->getResourceInfo(5); },
            [&](const QList<QVariant>& a) { return !a.at(3).toBool() && a.at(2).toString() == fault; }, &info },
        { "reverse", [] { return network()->getResourceReverse(5); },
            [&](const QList<QVariant>& a) { return !a.at(3).toBool() && a.at(2).toString() == fault; }, &reverse },
        { "job",
            [] { return network()->getJobinfo(QStringLiteral("j"), QStringLiteral("8"), UPLOADTYPE_VIDEO_CREATE); },
            [&](const QList<QVariant>& a) {
                return a.at(1).value<HTTP::CTNHttpJobProgressOutput>().status == 2 && a.at(2).toString() == fault;
            },
            &job },
    };
    for (const SQueued& request : queued) {
        SCOPED_TRACE(request.what);
        EXPECT_TRUE(request.ask());
        EXPECT_TRUE(request.spy->isEmpty()) << "answered later, on the service's thread";
        ASSERT_TRUE(request.spy->wait(5000));
        EXPECT_TRUE(request.failed(request.spy->at(0)));
    }
    CResourcePages pages;
    EXPECT_TRUE(network()->getResourceList(QStringLiteral("t"), {}));
    EXPECT_EQ(pages.count, 0);
    ASSERT_TRUE(pages.waitFor(1));
    EXPECT_FALSE(pages.success);
    EXPECT_EQ(pages.message, fault);
    EXPECT_EQ(offline.count(), 1);

    HTTP::CTNHttpCreateResourceOutput created;
    EXPECT_FALSE(network()->createResource({}, created));
    EXPECT_FALSE(network()->create3TProject({}));
    QMap<QString, qint64> times { { QStringLiteral("1"), 1 } };
    EXPECT_FALSE(network()->syncBatchQueryCloudPro({ QStringLiteral("1") }, times));
    EXPECT_FALSE(network()->syncGetCloudProjects(times));
    EXPECT_EQ(times.size(), 1);
    HTTP::CTNHttpGetResourceOutput output;
    EXPECT_FALSE(network()->syncGetResourceList(QStringLiteral("P1"), output));
    EXPECT_TRUE(m_server.requests().isEmpty());
}

// A server that takes the request and never answers: every blocking request returns within its
// wait, false, on the GUI thread and on a thread of its own alike.
TEST_F(CTNHttpGetEffectManagerCloudTest, BlockingRequestsToASilentServerReturnWithinTheirWait)
{
    // Far beyond the four waits of 700 ms on a loaded machine, far short of the server's answer.
    constexpr qint64 kReturnedMs = 60000;
    STNScriptedReply silent = STNScriptedReply::withBody("{}");
    silent.delayMs = 10 * kReturnedMs;
    for (const char* path : { "/project/batchInfo", "/project/list", "/resource/list", "/media/slow.mp4" })
        m_server.answer(QString::fromLatin1(path), silent);
    network()->setBlockingWait(700);
    const auto askAll = [this](QStringList& failures) {
        QMap<QString, qint64> times { { QStringLiteral("41"), 1 } };
        if (network()->syncBatchQueryCloudPro({ QStringLiteral("41") }, times))
            failures << QStringLiteral("batch");
        if (network()->syncGetCloudProjects(times) || times.size() != 1)
            failures << QStringLiteral("projects");
        HTTP::CTNHttpGetResourceOutput output;
        if (network()->syncGetResourceList(QStringLiteral("P1"), output))
            failures << QStringLiteral("resources");
        if (network()->syncDownLoadFile(QStringLiteral("slow"), path(QStringLiteral("slow.mp4")),
                m_server.url(QStringLiteral("media/slow.mp4"))))
            failures << QStringLiteral("download");
    };
    QElapsedTimer clock;
    clock.start();
    QStringList answered;
    askAll(answered);
    EXPECT_LT(clock.elapsed(), kReturnedMs);
    EXPECT_TRUE(answered.isEmpty()) << answered.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("slow.mp4"))));

    QStringList answeredElsewhere;
    std::unique_ptr<QThread> thread(QThread::create([&] { askAll(answeredElsewhere); }));
    clock.restart();
    thread->start();
    ASSERT_TRUE(thread->wait(2 * kReturnedMs));
    EXPECT_LT(clock.elapsed(), kReturnedMs);
    EXPECT_TRUE(answeredElsewhere.isEmpty()) << answeredElsewhere.join(QLatin1Char(' ')).toStdString();
    network()->setBlockingWait(60000);
}

} // namespace
