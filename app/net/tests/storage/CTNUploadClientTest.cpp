// Batches of files through the upload client: certificates from the loopback cloud server, puts
// into the loopback object store, which checks every signature. A put that fails leaves its file
// out of the result; a dropped or stalled put fails its file alone and touches no local file; a
// destroyed client stops at once without a result; no credential reaches a log. A stored file,
// registered as a resource, downloads back byte for byte and is reversed by a server job.
#include "CTNUploadClient.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpGetReverseResource.h"
#include "CTNHttpThreadManager.h"
#include "CTNLoopbackCloudServer.h"
#include "CTNLoopbackObjectStore.h"
#include "TNLogCapture.h"
#include "TNLoopbackTest.h"
#include "TNReverseProgress.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace {

using TNFileStamp = QPair<QByteArray, QDateTime>;

// A destroyed client ends at once; this is far beyond that on a loaded machine and far short of
// the waits it must not sit out (a minute's blocking request, two minutes' request limit).
constexpr qint64 kPromptEndMs = 20000;

// Everything written to standard output and to Qt's messages while it lives, from any thread.
class COutputCapture {
public:
    COutputCapture()
    {
        messages().clear();
        std::cout.flush();
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        m_file = std::tmpfile();
        dup2(fileno(m_file), STDOUT_FILENO);
        m_previous = qInstallMessageHandler(collect);
    }
    ~COutputCapture() { restore(); }
    COutputCapture(const COutputCapture&) = delete;
    COutputCapture& operator=(const COutputCapture&) = delete;

    // What was written; the capture ends.
    QString take()
    {
        restore();
        std::rewind(m_file);
        QByteArray written;
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
            written.append(buffer, int(read));
        std::fclose(std::exchange(m_file, nullptr));
        const std::lock_guard<std::mutex> lock(mutex());
        return QString::fromUtf8(written) + messages().join(QLatin1Char('\n'));
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        qInstallMessageHandler(m_previous);
        std::cout.flush();
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(std::exchange(m_saved, -1));
    }
    static std::mutex& mutex()
    {
        static std::mutex lock;
        return lock;
    }
    static QStringList& messages()
    {
        static QStringList lines;
        return lines;
    }
    static void collect(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        const std::lock_guard<std::mutex> lock(mutex());
        messages().append(text);
    }

    int m_saved = -1;
    std::FILE* m_file = nullptr;
    QtMessageHandler m_previous = nullptr;
};

// What a client's signals bring to the test's thread. Queued, unlike a QSignalSpy's direct
// connection, which would collect on the client's thread.
struct SBatch {
    explicit SBatch(CTNUploadClient& client)
    {
        QObject::connect(
            &client, &CTNUploadClient::signalCertificateinfo, &receiver, [this](const map_upload_task& result) {
                certificates = result;
                ended = true;
            });
        QObject::connect(
            &client, &CTNUploadClient::signalTransferProgress, &receiver, [this](const QString& file, float done) {
                progress.append({ file, done });
            });
    }
    bool waitForEnd(int milliseconds = 60000)
    {
        return QTest::qWaitFor([this] { return ended; }, milliseconds);
    }

    QObject receiver;
    bool ended = false;
    map_upload_task certificates;
    QList<QPair<QString, float>> progress;
};

class CTNUploadClientTest : public TNLoopbackTest {
protected:
    void SetUp() override
    {
        TNLoopbackTest::SetUp();
        network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("T0KEN-1"));
        STNCloudStoreAccess access = m_cloud.store();
        access.endpoint = m_store.endpoint();
        access.host = m_store.publicBase(access.bucket);
        m_cloud.setStore(access);
        m_store.allow(access.accessKeyId, access.secretAccessKey, access.securityToken, access.bucket);
    }
    void TearDown() override
    {
        network()->logOut();
        CTNHttpThreadManager::destroyInstance();
        TNLoopbackTest::TearDown();
    }
    static CTNHttpGetEffectManager* network() { return CTNHttpGetEffectManager::getInstance(); }

    QString makeFile(const QString& name, qint64 size)
    {
        const QString file = path(name);
        writeFile(file, patternBytes(size, size));
        return file;
    }

    static std::unique_ptr<SBatch> runBatch(CTNUploadClient& client, const QMap<QString, QString>& files)
    {
        auto batch = std::make_unique<SBatch>(client);
        client.setUploadTask(files, QStringLiteral("U-1"));
        batch->waitForEnd();
        client.wait();
        return batch;
    }

    // Each file's bytes and time, and the folder's names: what an upload must leave as it was.
    QMap<QString, TNFileStamp> localFiles() const
    {
        QMap<QString, TNFileStamp> files;
        for (const QFileInfo& file : QDir(m_folder.path()).entryInfoList(QDir::Files | QDir::Hidden))
            files.insert(file.fileName(), { readFile(file.filePath()), file.lastModified() });
        return files;
    }

    QByteArray stored(const STNUploadCertificate& certificate) const
    {
        return m_store.object(certificate.bucket, certificate.relativePath);
    }

    CTNLoopbackCloudServer m_cloud { m_server };
    CTNLoopbackObjectStore m_store { m_server };
};

TEST_F(CTNUploadClientTest, ABatchStoresEachFileUnderItsCertificateAndItsProgressReachesOne)
{
    const QMap<QString, QString> files { { QStringLiteral("a-clip"), makeFile(QStringLiteral("clip.mp4"), 12 << 20) },
        { QStringLiteral("b-cover"), makeFile(QStringLiteral("cover.png"), 70000) },
        { QStringLiteral("c-info"), makeFile(QStringLiteral("info.json"), 0) } };
    CTNUploadClient client;
    const std::unique_ptr<SBatch> batch = runBatch(client, files);
    ASSERT_TRUE(batch->ended);

    ASSERT_EQ(batch->certificates.keys(), files.keys());
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const STNUploadCertificate& certificate = batch->certificates.value(it.key());
        EXPECT_EQ(stored(certificate), readFile(it.value())) << qPrintable(it.key());
    }
    EXPECT_TRUE(
        batch->certificates.value(QStringLiteral("a-clip")).relativePath.startsWith(QLatin1String("resource_video/")));
    EXPECT_TRUE(
        batch->certificates.value(QStringLiteral("c-info")).relativePath.startsWith(QLatin1String("multi_project/")));
    // Every put passed the store's check of its signature, with the type of its file.
    const QList<STNStorePut> puts = m_store.puts();
    ASSERT_EQ(puts.size(), 3);
    for (const STNStorePut& put : puts)
        EXPECT_EQ(put.status, 200) << qPrintable(put.code);
    EXPECT_EQ(puts.at(0).contentType, "video/mp4");
    EXPECT_EQ(puts.at(1).contentType, "image/png");

    const QList<STNRecordedRequest> asked = m_server.requestsTo(QStringLiteral("upload/sts/info"));
    ASSERT_EQ(asked.size(), 3);
    const QJsonObject first = QJsonDocument::fromJson(asked.at(0).body).object();
    EXPECT_EQ(first.value(QStringLiteral("type")).toInt(), 3);
    EXPECT_EQ(first.value(QStringLiteral("extension")).toString(), QStringLiteral("mp4"));
    EXPECT_EQ(first.value(QStringLiteral("uploadModule")).toString(), QStringLiteral("resource_video"));
    EXPECT_EQ(first.value(QStringLiteral("uuid")).toString(), QStringLiteral("U-1"));

    // The whole batch in file order: the first file within its third, the second within the next.
    ASSERT_FALSE(batch->progress.isEmpty());
    float previous = 0;
    for (const auto& step : batch->progress) {
        const int index = files.values().indexOf(step.first);
        ASSERT_GE(index, 0) << qPrintable(step.first);
        EXPECT_GE(step.second, previous);
        EXPECT_GE(step.second, index / 3.0f - 1e-6f);
        EXPECT_LE(step.second, (index + 1) / 3.0f + 1e-6f);
        previous = step.second;
    }
    EXPECT_LT(batch->progress.first().second, 1 / 3.0f);
    EXPECT_FLOAT_EQ(batch->progress.last().second, 1.0f);
}

TEST_F(CTNUploadClientTest, AStoredFileRegisteredAsAResourceDownloadsBackAndIsReversedByTheServer)
{
    const QMap<QString, QString> files { { QStringLiteral("clip"), makeFile(QStringLiteral("clip.mp4"), 900001) },
        { QStringLiteral("cover"), makeFile(QStringLiteral("cover.png"), 4000) },
        { QStringLiteral("music"), makeFile(QStringLiteral("music.mp3"), 30000) } };
    CTNUploadClient client;
    const std::unique_ptr<SBatch> batch = runBatch(client, files);
    ASSERT_TRUE(batch->ended);
    ASSERT_EQ(batch->certificates.size(), 3);
    ASSERT_FALSE(batch->progress.isEmpty());
    EXPECT_FLOAT_EQ(batch->progress.last().second, 1.0f);
    for (const STNStorePut& put : m_store.puts())
        EXPECT_EQ(put.status, 200) << qPrintable(put.code);

    // Registered as the main window registers an uploaded clip: the object's public address.
    const STNUploadCertificate clip = batch->certificates.value(QStringLiteral("clip"));
    STNResourceCreateInfo info;
    info.id = clip.objectId;
    info.resourceUrl = clip.host + QLatin1Char('/') + clip.relativePath;
    info.resourceNames = QStringList { files.value(QStringLiteral("clip")) };
    info.title = QStringLiteral("clip.mp4");
    HTTP::CTNHttpCreateResourceOutput created;
    ASSERT_TRUE(network()->createResource(info, created));
    ASSERT_FALSE(created.resourceId.isEmpty());

    const QString target = path(QStringLiteral("back/clip.mp4"));
    QSignalSpy downloaded(network(), &CTNHttpGetEffectManager::signalloadResourceFileFinish);
    ASSERT_TRUE(network()->downResourceFile(QStringLiteral("clip"), info.resourceUrl, target));
    ASSERT_TRUE(downloaded.wait(20000));
    EXPECT_TRUE(downloaded.at(0).at(2).toBool());
    EXPECT_EQ(readFile(target), readFile(files.value(QStringLiteral("clip"))));

    // The server's reversed playlist is looked for beside the clip's own.
    const QString reversedPlaylist = path(QStringLiteral("reverse-") + created.resourceId + QStringLiteral(".m3u8"));
    writeFile(reversedPlaylist, "#EXTM3U\n");
    CTNHttpGetReverseResource reverse;
    CTNReverseProgress progress(reverse);
    reverse.setReverseResource(created.resourceId.toULongLong(), path(QStringLiteral("clip.m3u8")));
    reverse.beginReverse();
    ASSERT_TRUE(progress.heard(2));
    EXPECT_FLOAT_EQ(progress.values().last(), 100);
    EXPECT_EQ(reverse.localPath(), reversedPlaylist);
}

TEST_F(CTNUploadClientTest, OneUploadForAFileUnderTwoKeysAndNoneForAMissingFile)
{
    const QString clip = makeFile(QStringLiteral("clip.mp4"), 5000);
    CTNUploadClient client;
    const std::unique_ptr<SBatch> batch = runBatch(client,
        { { QStringLiteral("b"), clip }, { QStringLiteral("c"), clip },
            { QStringLiteral("a"), path(QStringLiteral("missing.mp4")) } });
    ASSERT_TRUE(batch->ended);
    EXPECT_EQ(batch->certificates.keys(), QStringList { QStringLiteral("b") });
    EXPECT_EQ(m_store.puts().size(), 1);
    EXPECT_EQ(m_server.requestsTo(QStringLiteral("upload/sts/info")).size(), 1);

    CTNUploadClient alone;
    SBatch nothing(alone);
    alone.uploadFile(path(QStringLiteral("missing.mp4")));
    ASSERT_TRUE(nothing.waitForEnd(10000));
    EXPECT_TRUE(nothing.certificates.isEmpty());
}

TEST_F(CTNUploadClientTest, ARefusedPutIsLeftOutAndNoCredentialReachesALog)
{
    // The store knows the key by another secret: every signature is wrong.
    const STNCloudStoreAccess access = m_cloud.store();
    m_store.allow(access.accessKeyId, QStringLiteral("another secret"), access.securityToken, access.bucket);
    const QString clip = makeFile(QStringLiteral("clip.mp4"), 5000);
    CTNLogCapture log;
    COutputCapture output;
    CTNUploadClient client;
    const std::unique_ptr<SBatch> batch = runBatch(client, { { QStringLiteral("clip"), clip } });
    QString written = output.take();
    ASSERT_TRUE(batch->ended);
    EXPECT_TRUE(batch->certificates.isEmpty());
    ASSERT_EQ(m_store.puts().size(), 1);
    EXPECT_EQ(m_store.puts().first().code, QStringLiteral("SignatureDoesNotMatch"));
    EXPECT_TRUE(m_store.keys(access.bucket).isEmpty());

    // The store's own reason, read from its error body.
    EXPECT_TRUE(written.contains(QStringLiteral(" fail,code:SignatureDoesNotMatch,message:"))) << qPrintable(written);
    EXPECT_FALSE(written.contains(QStringLiteral(",request_id:\n")));
    for (const std::string& record : CTNLogCapture::records())
        written += QString::fromStdString(record);
    EXPECT_TRUE(written.contains(QStringLiteral("TARNELLoger:upload aliyun failed!")));
    for (const QString& secret : { access.accessKeyId, access.secretAccessKey, access.securityToken })
        EXPECT_FALSE(written.contains(secret)) << qPrintable(secret);
}

TEST_F(CTNUploadClientTest, APutDroppedOrStalledHalfWayFailsItsFileAloneAndARerunStoresAll)
{
    const QMap<QString, QString> files { { QStringLiteral("a"), makeFile(QStringLiteral("a.mp4"), 2 << 20) },
        { QStringLiteral("b"), makeFile(QStringLiteral("b.mp4"), 4 << 20) },
        { QStringLiteral("c"), makeFile(QStringLiteral("c.mp4"), 4 << 20) } };
    const QMap<QString, TNFileStamp> before = localFiles();
    m_store.scriptPuts({ {}, { STNStoreFault::EKind::Drop, 2 << 20 }, { STNStoreFault::EKind::Stall, 2 << 20 } });
    CTNUploadClient client;
    STNObjectStoreSettings settings;
    settings.requestTimeoutMs = 1000;
    client.setStoreSettings(settings);

    const std::unique_ptr<SBatch> broken = runBatch(client, files);
    ASSERT_TRUE(broken->ended);
    EXPECT_EQ(broken->certificates.keys(), QStringList { QStringLiteral("a") });
    EXPECT_EQ(stored(broken->certificates.value(QStringLiteral("a"))), readFile(files.value(QStringLiteral("a"))));
    EXPECT_EQ(m_store.keys(m_cloud.store().bucket).size(), 1);
    EXPECT_EQ(localFiles(), before);

    const std::unique_ptr<SBatch> rerun = runBatch(client, files);
    ASSERT_TRUE(rerun->ended);
    ASSERT_EQ(rerun->certificates.keys(), files.keys());
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        EXPECT_EQ(stored(rerun->certificates.value(it.key())), readFile(it.value())) << qPrintable(it.key());
    EXPECT_EQ(localFiles(), before);
}

TEST_F(CTNUploadClientTest, DestroyingTheClientMidTransferEndsItPromptlyWithoutAResult)
{
    const QMap<QString, QString> files { { QStringLiteral("a"), makeFile(QStringLiteral("a.mp4"), 8 << 20) },
        { QStringLiteral("b"), makeFile(QStringLiteral("b.mp4"), 1000) } };
    m_store.scriptPuts({ { STNStoreFault::EKind::Stall, 1 << 20 } });
    auto client = std::make_unique<CTNUploadClient>();
    STNObjectStoreSettings patient;
    patient.requestTimeoutMs = 120000;
    client->setStoreSettings(patient);
    SBatch batch(*client);
    client->setUploadTask(files, QString());
    ASSERT_TRUE(m_store.waitForStall(30000));

    QElapsedTimer elapsed;
    elapsed.start();
    client.reset();
    EXPECT_LT(elapsed.elapsed(), kPromptEndMs);
    QTest::qWait(100);
    EXPECT_FALSE(batch.ended);
    EXPECT_EQ(m_server.requestsTo(QStringLiteral("upload/sts/info")).size(), 1);
    EXPECT_TRUE(m_store.keys(m_cloud.store().bucket).isEmpty());
}

TEST_F(CTNUploadClientTest, DestroyingTheClientEndsAWaitForACertificatePromptly)
{
    // The cloud server takes the request and stays silent far beyond the test.
    STNScriptedReply silent = STNScriptedReply::withStatus(200);
    silent.delayMs = 600000;
    m_server.answer(QStringLiteral("/upload/sts/info"), silent);
    auto client = std::make_unique<CTNUploadClient>();
    SBatch batch(*client);
    client->uploadFile(makeFile(QStringLiteral("clip.mp4"), 1000));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !m_server.requestsTo(QStringLiteral("upload/sts/info")).isEmpty(); }, 30000));

    QElapsedTimer elapsed;
    elapsed.start();
    client.reset();
    EXPECT_LT(elapsed.elapsed(), kPromptEndMs);
    QTest::qWait(100);
    EXPECT_FALSE(batch.ended);
    EXPECT_TRUE(m_store.puts().isEmpty());
}

} // namespace
