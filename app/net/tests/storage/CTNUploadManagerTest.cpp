// One put into the loopback object store with a certificate made here: only to a verified https
// store, time-outs that count silence rather than the whole transfer, and no put once disabled.
#include "CTNUploadManager.h"
#include "CTNLoopbackObjectStore.h"
#include "TNLoopbackTest.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// The certificate made here repeats the key, secret, token and bucket that SetUp allows on the
// store. Keep the two in step: with a mismatch, the tests that expect a failed put would still
// pass, but for the wrong reason.
class CTNUploadManagerTest : public TNLoopbackTest {
protected:
    void SetUp() override
    {
        TNLoopbackTest::SetUp();
        m_store.allow(QStringLiteral("STS.KEY"), QStringLiteral("temporary secret"), QStringLiteral("token"),
            QStringLiteral("media"));
    }

    STNUploadCertificate certificate(const QString& endpoint) const
    {
        STNUploadCertificate made;
        made.accessKeyId = QStringLiteral("STS.KEY");
        made.secretAccessKey = QStringLiteral("temporary secret");
        made.securityToken = QStringLiteral("token");
        made.bucket = QStringLiteral("media");
        made.endpoint = endpoint;
        made.relativePath = QStringLiteral("resource_video/7.mp4");
        return made;
    }

    // Built on the server inherited from the base class, which exists before this member does.
    CTNLoopbackObjectStore m_store { m_server };
};

TEST_F(CTNUploadManagerTest, AStoreThatIsNotVerifiedHttpsGetsNothing)
{
    const QString file = path(QStringLiteral("clip.mp4"));
    writeFile(file, patternBytes(0, 4096));
    // This store grants the same credentials and bucket as the fixture's, so a failed put to it
    // cannot be blamed on them; what differs is the server behind the endpoint.
    CTNLoopbackHttpsServer stranger;
    CTNLoopbackObjectStore untrusted(stranger);
    untrusted.allow(QStringLiteral("STS.KEY"), QStringLiteral("temporary secret"), QStringLiteral("token"),
        QStringLiteral("media"));
    // The first endpoint is the fixture's own store asked for in clear, the second is the stranger
    // over its own endpoint.
    const QString endpoints[] = { QStringLiteral("http://") + m_store.endpoint(), untrusted.endpoint() };
    for (const QString& endpoint : endpoints) {
        CTNUploadManager manager(certificate(endpoint), {});
        EXPECT_FALSE(manager.PutObjectFromFile(file)) << qPrintable(endpoint);
    }
    // A put that was sent and then refused would also return false, so the empty lists are what
    // show that no upload reached either store.
    EXPECT_TRUE(m_store.puts().isEmpty());
    EXPECT_TRUE(untrusted.puts().isEmpty());
}

TEST_F(CTNUploadManagerTest, TheLimitsCountSilenceNotTheWholeTransfer)
{
    // Longer than the limit in all (three seconds at the store's pace), but never silent that long:
    // what the sockets' buffers hold goes in a third of the limit at that pace, which leaves room
    // for a loaded machine's pauses.
    const QString file = path(QStringLiteral("long.mp4"));
    // 48ll << 20 is 50331648 bytes, and at 16777216 bytes a second they take three seconds against
    // a limit of two. Whoever changes the size, the pace or the limit must keep size divided by
    // pace above the limit, or the put no longer outlasts it.
    writeFile(file, patternBytes(0, 48ll << 20));
    STNStoreFault slow;
    slow.kind = STNStoreFault::EKind::Slow;
    slow.bytesPerSecond = 16ll << 20;
    m_store.scriptPuts({ slow });
    STNObjectStoreSettings settings;
    settings.requestTimeoutMs = 2000;
    CTNUploadManager manager(certificate(m_store.endpoint()), settings);
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(manager.PutObjectFromFile(file));
    // Proves that the transfer did outlast the limit; a put that finished sooner would succeed
    // without testing anything.
    EXPECT_GT(elapsed.elapsed(), settings.requestTimeoutMs);
    EXPECT_EQ(m_store.object(QStringLiteral("media"), QStringLiteral("resource_video/7.mp4")), readFile(file));

    // A peer that takes the connection and never answers the handshake.
    QTcpServer silent;
    // Listening is enough: the system completes the TCP connection from the backlog, and since
    // nothing here reads from it, the client's TLS greeting stays unanswered.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // Only the connect limit drops, to 200 ms; the request limit stays at 2000 ms.
    settings.connectTimeoutMs = 200;
    CTNUploadManager waiting(certificate(QStringLiteral("127.0.0.1:%1").arg(silent.serverPort())), settings);
    elapsed.restart();
    EXPECT_FALSE(waiting.PutObjectFromFile(file));
    // The limits set, not the default ones.
    EXPECT_LT(elapsed.elapsed(), STNObjectStoreSettings().connectTimeoutMs);
}

TEST_F(CTNUploadManagerTest, ThePutCarriesItsSignedHeadAndOnlyA2xxAnswerStoresIt)
{
    const QString file = path(QStringLiteral("clip.mp4"));
    writeFile(file, patternBytes(0, 5000));
    const QString object = QStringLiteral("/media/resource_video/7.mp4");
    const QByteArray refusal = "<Error><Code>AccessDenied</Code><Message>no</Message><RequestId>R1</RequestId></Error>";
    // A refusal whose connection also breaks off, so the client has to report failure without the
    // whole error body.
    STNScriptedReply dropped = STNScriptedReply::withBody(refusal, "application/xml");
    dropped.status = 403;
    dropped.dropAfterBytes = 10;
    STNScriptedReply stored = STNScriptedReply::withStatus(200);
    stored.headers.append(qMakePair(QByteArray("ETag"), QByteArray("\"E1\"")));
    const struct {
        STNScriptedReply reply;
        bool stored;
    } cases[] = {
        { stored, true },
        { STNScriptedReply::withStatus(500, "oops"), false },
        { STNScriptedReply::withStatus(403, refusal), false },
        { dropped, false },
    };
    for (const auto& test : cases) {
        // The reply is set again before each put, so that each new manager meets the answer of its
        // own case.
        m_server.answer(object, test.reply);
        CTNUploadManager manager(certificate(QStringLiteral("127.0.0.1:%1").arg(m_server.port())), {});
        EXPECT_EQ(manager.PutObjectFromFile(file), test.stored) << test.reply.status;
    }

    // The first request recorded belongs to the first case, the one answered with 200. first()
    // needs a list that is not empty.
    const STNRecordedRequest put = m_server.requestsTo(object).first();
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.body, readFile(file));
    EXPECT_EQ(put.header("Content-Length"), "5000");
    EXPECT_EQ(put.header("Content-Type"), "video/mp4");
    EXPECT_EQ(put.header("x-oss-security-token"), "token");
    // Only the prefix is compared, because the signature changes with the current date; its value
    // is checked with a fixed date in TNObjectStoreRequestTest.
    EXPECT_TRUE(put.header("Authorization").startsWith("OSS STS.KEY:"));
    // The C locale reads English day and month names whatever the machine's language, and the
    // quoted GMT must appear literally. Only the form of the date is checked, not how near it is
    // to now.
    const QDateTime date = QLocale::c().toDateTime(
        QString::fromLatin1(put.header("Date")), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    EXPECT_TRUE(date.isValid()) << put.header("Date").constData();
}

TEST_F(CTNUploadManagerTest, ADisabledManagerPutsNothing)
{
    const QString file = path(QStringLiteral("clip.mp4"));
    writeFile(file, patternBytes(0, 4096));
    CTNUploadManager manager(certificate(m_store.endpoint()), {});
    // Certificate and endpoint are of the kind that succeeds in the time-out test, which leaves
    // the disabling as the reason for the failure.
    manager.disableRequests();
    EXPECT_FALSE(manager.PutObjectFromFile(file));
    EXPECT_TRUE(m_store.puts().isEmpty());
}

} // namespace
