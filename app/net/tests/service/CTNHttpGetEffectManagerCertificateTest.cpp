// The object-storage certificate of one file from the loopback cloud server: the request it sends,
// the certificate it hands back (also on a thread of its own), the server's refusal with code 3,
// and no server at all; the temporary credentials never reach the log.
#include "CTNHttpGetEffectManager.h"
#include "CTNLoopbackCloudServer.h"
#include "TNAppSettings.h"
#include "TNLogCapture.h"
#include "TNLoopbackTest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QThread>

namespace {

class CTNHttpGetEffectManagerCertificateTest : public TNLoopbackTest {
protected:
    void SetUp() override
    {
        TNLoopbackTest::SetUp();
        network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("T0KEN-1"));
        STNCloudStoreAccess store = m_cloud.store();
        store.endpoint = QStringLiteral("127.0.0.1:9");
        m_cloud.setStore(store);
    }
    void TearDown() override
    {
        network()->logOut();
        network()->resetOfflineNotice();
        TNLoopbackTest::TearDown();
    }
    static CTNHttpGetEffectManager* network() { return CTNHttpGetEffectManager::getInstance(); }
    static STNCertificateRequest videoRequest()
    {
        STNCertificateRequest request;
        request.type = 3;
        request.extension = QStringLiteral("mp4");
        request.uploadModule = QStringLiteral("resource_video");
        request.uuid = QStringLiteral("U-1");
        return request;
    }

    CTNLoopbackCloudServer m_cloud { m_server };
};

TEST_F(CTNHttpGetEffectManagerCertificateTest, TheCertificateNamesTheStoreAndTheKeyTheServerChose)
{
    CTNLogCapture log;
    STNUploadCertificate certificate;
    ASSERT_TRUE(network()->getCloudServicesCertificate(videoRequest(), certificate));
    const STNCloudStoreAccess store = m_cloud.store();
    EXPECT_EQ(certificate.accessKeyId, store.accessKeyId);
    EXPECT_EQ(certificate.secretAccessKey, store.secretAccessKey);
    EXPECT_EQ(certificate.securityToken, store.securityToken);
    EXPECT_EQ(certificate.bucket, store.bucket);
    EXPECT_EQ(certificate.endpoint, QStringLiteral("127.0.0.1:9"));
    EXPECT_EQ(
        certificate.relativePath, QStringLiteral("resource_video/") + certificate.objectId + QStringLiteral(".mp4"));
    EXPECT_FALSE(certificate.objectId.isEmpty());
    EXPECT_EQ(certificate.resultCode, 0);

    const QList<STNRecordedRequest> sent = m_server.requestsTo(QStringLiteral("/upload/sts/info"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, QByteArray("POST"));
    EXPECT_EQ(sent[0].header("Content-Type"), QByteArray("application/json"));
    const QJsonObject body = QJsonDocument::fromJson(sent[0].body).object();
    EXPECT_EQ(body.value(QStringLiteral("type")).toInt(), 3);
    EXPECT_EQ(body.value(QStringLiteral("extension")).toString(), QStringLiteral("mp4"));
    EXPECT_EQ(body.value(QStringLiteral("uuid")).toString(), QStringLiteral("U-1"));
    EXPECT_TRUE(body.value(QStringLiteral("isDir")).isDouble());
    // An empty platform is not sent.
    EXPECT_FALSE(body.contains(QStringLiteral("platform")));
    for (const std::string& record : CTNLogCapture::records())
        for (const QString& secret : { store.secretAccessKey, store.securityToken, QStringLiteral("T0KEN-1") })
            EXPECT_EQ(record.find(secret.toStdString()), std::string::npos) << record;
}

TEST_F(CTNHttpGetEffectManagerCertificateTest, ARefusalKeepsCode3AndNoServerAnswersFalseAndSaysOffline)
{
    network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("stale"));
    STNUploadCertificate refused;
    EXPECT_FALSE(network()->getCloudServicesCertificate(videoRequest(), refused));
    EXPECT_EQ(refused.resultCode, 3);
    EXPECT_TRUE(refused.accessKeyId.isEmpty());
    EXPECT_EQ(m_cloud.refusedRequests(), 1);

    m_server.answer(QStringLiteral("/upload/sts/info"), STNScriptedReply::withStatus(500));
    network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("T0KEN-1"));
    STNUploadCertificate failed;
    EXPECT_FALSE(network()->getCloudServicesCertificate(videoRequest(), failed));
    EXPECT_EQ(failed.resultCode, 0);

    setSettingValue(QStringLiteral("Network/CloudServer"), QString());
    QSignalSpy offline(network(), &CTNHttpGetEffectManager::signalOffline);
    const int asked = m_server.requests().size();
    STNUploadCertificate none;
    EXPECT_FALSE(network()->getCloudServicesCertificate(videoRequest(), none));
    EXPECT_EQ(m_server.requests().size(), asked);
    EXPECT_TRUE(offline.wait(5000));
}

TEST_F(CTNHttpGetEffectManagerCertificateTest, TheRequestRunsOnAnUploadThreadToo)
{
    STNUploadCertificate certificates[3];
    bool answered[3] = {};
    std::unique_ptr<QThread> thread(QThread::create([&] {
        for (int i = 0; i < 3; ++i)
            answered[i] = network()->getCloudServicesCertificate(videoRequest(), certificates[i]);
    }));
    thread->start();
    ASSERT_TRUE(thread->wait(60000));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(answered[i]);
        EXPECT_FALSE(certificates[i].relativePath.isEmpty());
    }
    EXPECT_NE(certificates[0].objectId, certificates[1].objectId);
    EXPECT_EQ(m_cloud.certificatesIssued(), 3);
}

} // namespace
