// The dictation client against a loopback service that checks the signed address and the frames:
// the wait ends at the last reply, the usage limit, 10160, and, with a message, at a close, another
// error code, silence past the time-out or an unverified certificate; the secrets stay out of logs.
#include "CTNiatAPI.h"
#include "CTNLoopbackSpeechServer.h"
#include "TNLogCapture.h"
#include "TNNetworkTestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

QStringList s_debugLines;

void collectDebug(QtMsgType, const QMessageLogContext&, const QString& text)
{
    s_debugLines.append(text);
}

class CTNiatAPITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        trustTestAuthority(m_server.authorityFile());
        configureSpeechService(m_server.service());
        m_iat.setReplyTimeout(3000);
    }
    void TearDown() override
    {
        configureSpeechService({});
        forgetTestAuthority();
    }

    QString pcm(int bytes)
    {
        QByteArray audio(bytes, '\0');
        for (int i = 0; i < bytes; ++i)
            audio[i] = char(i * 7);
        const QString path = m_folder.filePath(QStringLiteral("piece%1.pcm").arg(bytes));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(audio);
        return path;
    }

    CTNLoopbackSpeechServer m_server;
    QTemporaryDir m_folder;
    CTNiatAPI m_iat;
};

TEST(CTNiatAPISigningTest, SignsTheDateHostAndRequestLineIntoAFullyEncodedQuery)
{
    const QDateTime when(QDate(2026, 12, 14), QTime(21, 5, 9), Qt::UTC);
    EXPECT_EQ(CTNiatAPI::signatureDate(when), QStringLiteral("Mon,14 Dec 2026 21:05:09 GMT"));
    const QString signedUrl = CTNiatAPI::signUrl(
        QStringLiteral("wss://iat.example.test/v2/iat"), QStringLiteral("k"), QStringLiteral("s"), when);
    const QUrl url(signedUrl);
    EXPECT_FALSE(url.query(QUrl::FullyEncoded).contains(QLatin1Char('+')));
    EXPECT_FALSE(url.query(QUrl::FullyEncoded).contains(QLatin1Char(' ')));
    const QUrlQuery query(url.query(QUrl::FullyEncoded));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded),
        QStringLiteral("Mon,14 Dec 2026 21:05:09 GMT"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded), QStringLiteral("iat.example.test"));
    const QString authorization = QString::fromUtf8(
        QByteArray::fromBase64(query.queryItemValue(QStringLiteral("authorization"), QUrl::FullyDecoded).toLatin1()));
    EXPECT_TRUE(authorization.startsWith(
        QStringLiteral("api_key=\"k\", algorithm=\"hmac-sha256\", headers=\"host date request-line\", signature=\"")))
        << authorization.toStdString();
    EXPECT_EQ(url.scheme(), QStringLiteral("wss"));
    EXPECT_EQ(url.path(), QStringLiteral("/v2/iat"));
}

TEST(CTNiatAPISigningTest, RefusesAnUnsetOrInsecureService)
{
    const STNSpeechServiceSettings good { QStringLiteral("wss://h/v2/iat"), QStringLiteral("a"), QStringLiteral("k"),
        QStringLiteral("s") };
    EXPECT_TRUE(CTNiatAPI::configurationProblem(good).isEmpty());
    for (int field = 0; field < 4; ++field) {
        STNSpeechServiceSettings missing = good;
        QString* texts[] = { &missing.endpoint, &missing.appId, &missing.apiKey, &missing.apiSecret };
        texts[field]->clear();
        EXPECT_FALSE(CTNiatAPI::configurationProblem(missing).isEmpty()) << field;
    }
    for (const char* address : { "ws://h/v2/iat", "https://h/v2/iat", "wss:///v2/iat", "h/v2/iat" }) {
        STNSpeechServiceSettings insecure = good;
        insecure.endpoint = QString::fromLatin1(address);
        EXPECT_FALSE(CTNiatAPI::configurationProblem(insecure).isEmpty()) << address;
    }
}

TEST_F(CTNiatAPITest, CutsTheAudioIntoFramesOf9000Bytes)
{
    struct SCase {
        int bytes;
        QList<QPair<int, int>> frames; // status, audio bytes
    };
    const SCase cases[] = {
        { 20000, { { 0, 9000 }, { 1, 9000 }, { 1, 2000 }, { 2, 0 } } },
        { 9000, { { 0, 9000 }, { 2, 0 } } },
        { 10, { { 0, 10 }, { 2, 0 } } },
    };
    for (const SCase& test : cases) {
        const QStringList frames = CTNiatAPI::audioFrames(pcm(test.bytes), QStringLiteral("a1b2c3d4"));
        ASSERT_EQ(frames.size(), test.frames.size()) << test.bytes;
        for (int i = 0; i < frames.size(); ++i) {
            const QJsonObject data
                = QJsonDocument::fromJson(frames[i].toUtf8()).object().value(QLatin1String("data")).toObject();
            EXPECT_EQ(data.value(QLatin1String("status")).toInt(), test.frames[i].first) << test.bytes << " " << i;
            EXPECT_EQ(QByteArray::fromBase64(data.value(QLatin1String("audio")).toString().toLatin1()).size(),
                test.frames[i].second);
        }
    }
    EXPECT_TRUE(
        CTNiatAPI::audioFrames(m_folder.filePath(QStringLiteral("missing.pcm")), QStringLiteral("a")).isEmpty());
}

TEST_F(CTNiatAPITest, StreamsTheFileOverTheSignedAddressAndCollectsTheReplies)
{
    m_server.setScripts(
        { STNSpeechScript::answering({ CTNLoopbackSpeechServer::wordsReply({ { QStringLiteral("今天"), 10 } }, 1),
            CTNLoopbackSpeechServer::wordsReply({ { QStringLiteral("很好"), 200 } }, 2) }) });
    const QString path = pcm(20000);
    ASSERT_TRUE(m_iat.recognizeFile(path)) << m_iat.failure().toStdString();
    EXPECT_FALSE(m_iat.isLimitReached());
    EXPECT_EQ(m_iat.replies().size(), 2);
    ASSERT_EQ(m_server.connections().size(), 1);
    const STNSpeechConnection& seen = m_server.connections().first();
    EXPECT_TRUE(seen.rejection.isEmpty()) << seen.rejection.toStdString();
    EXPECT_TRUE(seen.frameErrors.isEmpty()) << seen.frameErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(seen.frames, 4);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(seen.audio, file.readAll());
}

TEST_F(CTNiatAPITest, EndsTheWaitAsTheServiceAnswers)
{
    struct SCase {
        const char* name;
        STNSpeechScript script;
        bool ended;
        bool limit;
        bool failed;
    };
    const SCase cases[] = {
        { "the usage limit ends it at once, before the last reply",
            { { CTNLoopbackSpeechServer::codeReply(CTNiatAPI::kLimitReachedCode) }, 1, false, false }, false, true,
            false },
        { "10160 ends it",
            STNSpeechScript::answering({ CTNLoopbackSpeechServer::codeReply(CTNiatAPI::kAudioEndedCode) }), true, false,
            false },
        { "another error code fails it", STNSpeechScript::answering({ CTNLoopbackSpeechServer::codeReply(10105) }),
            false, false, true },
        { "a connection dropped mid-file fails it", STNSpeechScript::closingAfter(2), false, false, true },
        { "silence fails it after the time-out", STNSpeechScript::silence(), false, false, true },
        { "a reply that is not the last one and then silence fails it",
            STNSpeechScript::answering({ CTNLoopbackSpeechServer::wordsReply({ { QStringLiteral("好"), 1 } }, 1) }),
            false, false, true },
    };
    m_iat.setReplyTimeout(500);
    for (const SCase& test : cases) {
        m_server.setScripts({ test.script });
        EXPECT_EQ(m_iat.recognizeFile(pcm(20000)), test.ended) << test.name;
        EXPECT_EQ(m_iat.isLimitReached(), test.limit) << test.name;
        EXPECT_EQ(!m_iat.failure().isEmpty(), test.failed) << test.name << ": " << m_iat.failure().toStdString();
    }
}

TEST_F(CTNiatAPITest, FailsAtOnceWithoutServiceAndOnAnUnverifiedCertificate)
{
    configureSpeechService({});
    EXPECT_FALSE(m_iat.recognizeFile(pcm(100)));
    EXPECT_FALSE(m_iat.failure().isEmpty());
    EXPECT_TRUE(m_server.connections().isEmpty());

    configureSpeechService(m_server.service());
    forgetTestAuthority();
    m_server.setScripts({ STNSpeechScript::answering({ CTNLoopbackSpeechServer::wordsReply({}, 2) }) });
    EXPECT_FALSE(m_iat.recognizeFile(pcm(100)));
    EXPECT_FALSE(m_iat.failure().isEmpty());
    // The handshake never reached the websocket, so no frame left.
    EXPECT_TRUE(m_server.connections().isEmpty());
}

TEST_F(CTNiatAPITest, AnAddressSignedWithAnotherSecretIsRefusedByTheService)
{
    STNSpeechServiceSettings wrong = m_server.service();
    wrong.apiSecret = QStringLiteral("another0secret0of0thirty0two0ch");
    configureSpeechService(wrong);
    m_server.setScripts({ STNSpeechScript::answering({ CTNLoopbackSpeechServer::wordsReply({}, 2) }) });
    EXPECT_FALSE(m_iat.recognizeFile(pcm(100)));
    EXPECT_FALSE(m_iat.failure().isEmpty());
    ASSERT_EQ(m_server.connections().size(), 1);
    EXPECT_EQ(m_server.connections().first().rejection, QStringLiteral("a wrong signature"));
}

TEST_F(CTNiatAPITest, StopEndsTheWaitWithoutAFailure)
{
    m_server.setScripts({ STNSpeechScript::silence() });
    QTimer::singleShot(200, &m_iat, [this] { m_iat.stop(); });
    EXPECT_FALSE(m_iat.recognizeFile(pcm(20000)));
    EXPECT_TRUE(m_iat.failure().isEmpty());
}

TEST_F(CTNiatAPITest, KeepsTheKeySecretAndSignedAddressOutOfTheLogs)
{
    CTNLogCapture log;
    s_debugLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectDebug);
    m_iat.setReplyTimeout(300);
    m_server.setScripts({ STNSpeechScript::answering({ CTNLoopbackSpeechServer::codeReply(10105) }),
        STNSpeechScript::closingAfter(1), STNSpeechScript::silence() });
    for (int run = 0; run < 3; ++run)
        m_iat.recognizeFile(pcm(20000));
    qInstallMessageHandler(previous);
    QStringList everything = s_debugLines;
    for (const std::string& record : CTNLogCapture::records())
        everything.append(QString::fromStdString(record));
    ASSERT_FALSE(everything.isEmpty());
    const STNSpeechServiceSettings service = m_server.service();
    for (const QString& line : everything) {
        EXPECT_FALSE(line.contains(service.apiKey)) << line.toStdString();
        EXPECT_FALSE(line.contains(service.apiSecret)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("authorization"))) << line.toStdString();
    }
}

} // namespace
