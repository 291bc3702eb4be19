// Our own TLS connection against the loopback server: trusted only when a given authority vouches
// for a peer named as asked (by address, or by a name that is looked up), and what is written
// reaches the peer, whose answer and close come back.
#include "CTNLoopbackHttpsServer.h"
#include "CTNTlsStream_p.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QList<QSslCertificate> loopbackAuthority(const CTNLoopbackHttpsServer& server)
{
    return QSslCertificate::fromData(server.certificates().authorityPem, QSsl::Pem);
}

quint16 unusedLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

TEST(CTNTlsStreamTest, OnlyAPeerVouchedForAndNamedAsAskedIsTrusted)
{
    CTNLoopbackHttpsServer server;
    const QList<QSslCertificate> authority = loopbackAuthority(server);
    ASSERT_FALSE(authority.isEmpty());
    const struct {
        const char* host;
        quint16 port;
        bool trusted;
        bool encrypted;
        const char* failure;
    } cases[] = {
        { "127.0.0.1", server.port(), true, true, "" },
        // Looked up, but the certificate names the address only.
        { "localhost", server.port(), true, false, "verified" },
        { "127.0.0.1", server.port(), false, false, "verified" },
        { "127.0.0.1", unusedLoopbackPort(), true, false, "refused" },
    };
    for (const auto& test : cases) {
        CTNTlsStream stream(test.trusted ? authority : QList<QSslCertificate>());
        QSignalSpy encrypted(&stream, &CTNTlsStream::encrypted);
        QSignalSpy failed(&stream, &CTNTlsStream::failed);
        stream.connectToHost(QString::fromLatin1(test.host), test.port);
        // Nothing is told from inside the call.
        EXPECT_TRUE(encrypted.isEmpty() && failed.isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !encrypted.isEmpty() || !failed.isEmpty(); }, 10000)) << test.host;
        EXPECT_EQ(encrypted.size(), test.encrypted ? 1 : 0) << test.host << " " << test.port;
        if (!test.encrypted) {
            ASSERT_EQ(failed.size(), 1);
            const QString reason = failed.first().first().toString();
            EXPECT_TRUE(reason.contains(QLatin1String(test.failure), Qt::CaseInsensitive)) << qPrintable(reason);
        }
    }
}

TEST(CTNTlsStreamTest, WhatIsWrittenReachesThePeerAndItsAnswerAndCloseComeBack)
{
    CTNLoopbackHttpsServer server;
    server.answer(QStringLiteral("/echo"), STNScriptedReply::withBody("answered", "text/plain"));
    CTNTlsStream stream(loopbackAuthority(server));
    QByteArray answer;
    bool closed = false;
    QObject::connect(&stream, &CTNTlsStream::received, [&](const QByteArray& bytes) { answer += bytes; });
    QObject::connect(&stream, &CTNTlsStream::closed, [&] { closed = true; });
    const QByteArray body(300000, 'b');
    const QByteArray request = "PUT /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    int written = 0;
    const auto pump = [&] {
        for (qint64 taken; written < request.size()
             && (taken = stream.write(request.constData() + written, request.size() - written)) > 0;)
            written += int(taken);
    };
    QObject::connect(&stream, &CTNTlsStream::encrypted, pump);
    QObject::connect(&stream, &CTNTlsStream::writable, pump);
    stream.connectToHost(QStringLiteral("127.0.0.1"), server.port());

    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));
    EXPECT_EQ(written, request.size());
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(40).constData();
    EXPECT_TRUE(answer.endsWith("answered"));
    ASSERT_EQ(server.requestsTo(QStringLiteral("/echo")).size(), 1);
    EXPECT_EQ(server.requestsTo(QStringLiteral("/echo")).first().body, body);
    // Once ended, the connection takes nothing more.
    EXPECT_EQ(stream.write("x", 1), -1);
}

} // namespace
