/*
 * Accepts secure websocket connections, verifies the signature in each address, then checks and
 * collects the audio frames until the connection's script says to answer, drop or stay silent. A
 * connection's position in m_connections ties together its record, its frames and its script.
 * Faults in the frames are noted for the test to read and do not stop the exchange. There is no
 * locking: the signals arrive through the event loop of the owning thread, and the results are to
 * be read there too.
 */
#include "CTNLoopbackSpeechServer.h"

#include "TNTestCertificates.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslKey>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

#include <stdexcept>

namespace {

// service() gives these to the client, and checkSignature() and receive() compare against the same
// constants, so both sides change together.
const QString kSpeechTestAppId = QStringLiteral("a1b2c3d4");
const QString kSpeechTestApiKey = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kSpeechTestApiSecret = QStringLiteral("Zm8kZfGsGjI3uII3IHAnNMZ6Drt4THTv");

// Reads one name="value" item; from api_key="k", algorithm="x" the name algorithm gives x. A
// missing item gives an empty string, which then fails the caller's comparison. The name goes into
// the pattern unescaped, so it must hold no regular expression characters.
QString authorizationItem(const QString& authorization, const QString& name)
{
    const QRegularExpression item(name + QStringLiteral("=\"([^\"]*)\""));
    return item.match(authorization).captured(1);
}

} // namespace

CTNLoopbackSpeechServer::CTNLoopbackSpeechServer()
    : m_server(new QWebSocketServer(QStringLiteral("dictation"), QWebSocketServer::SecureMode, this))
{
    const STNTestCertificates certificates = makeLoopbackCertificates();
    m_authorityFile = m_folder.filePath(QStringLiteral("authority.pem"));
    QFile authority(m_authorityFile);
    if (!authority.open(QIODevice::WriteOnly)
        || authority.write(certificates.authorityPem) != certificates.authorityPem.size())
        throw std::runtime_error("cannot write the test authority");
    // QFile buffers its writes; closing puts the whole authority on disk before a client is given
    // the path.
    authority.close();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificates.serverPem, QSsl::Pem));
    configuration.setPrivateKey(QSslKey(certificates.serverKeyPem, QSsl::Ec, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server->setSslConfiguration(configuration);
    // Port 0 lets the system pick a free one, so service() asks the server for the port when
    // building the address.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the speech server cannot listen");
    // Connecting after listen() loses nothing, since newConnection comes from the event loop,
    // which cannot run before the constructor returns.
    connect(m_server, &QWebSocketServer::newConnection, this, &CTNLoopbackSpeechServer::accept);
}

CTNLoopbackSpeechServer::~CTNLoopbackSpeechServer()
{
    m_server->close();
}

STNSpeechServiceSettings CTNLoopbackSpeechServer::service() const
{
    return { QStringLiteral("wss://127.0.0.1:%1/v2/iat").arg(m_server->serverPort()), kSpeechTestAppId,
        kSpeechTestApiKey, kSpeechTestApiSecret };
}

QString CTNLoopbackSpeechServer::authorityFile() const
{
    return m_authorityFile;
}

// Each word becomes one "ws" entry with a single candidate in "cw". A word with begin 35, that is
// 350 ms, gets "bg" 35; "ls" is true only for status 2.
QString CTNLoopbackSpeechServer::wordsReply(const QList<QPair<QString, int>>& words, int status)
{
    QJsonArray ws;
    for (const auto& word : words)
        ws.append(QJsonObject { { QStringLiteral("bg"), word.second },
            { QStringLiteral("cw"),
                QJsonArray { QJsonObject { { QStringLiteral("w"), word.first }, { QStringLiteral("sc"), 0 } } } } });
    const QJsonObject result { { QStringLiteral("sn"), 1 }, { QStringLiteral("ls"), status == 2 },
        { QStringLiteral("ws"), ws } };
    const QJsonObject reply { { QStringLiteral("code"), 0 }, { QStringLiteral("message"), QStringLiteral("success") },
        { QStringLiteral("sid"), QStringLiteral("iat000001") },
        { QStringLiteral("data"),
            QJsonObject { { QStringLiteral("status"), status }, { QStringLiteral("result"), result } } } };
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

// Unlike wordsReply(), the answer has no "data" object at all, so a client has to look at the code
// before the data.
QString CTNLoopbackSpeechServer::codeReply(int code)
{
    const QJsonObject reply { { QStringLiteral("code"), code },
        { QStringLiteral("message"), QStringLiteral("refused") },
        { QStringLiteral("sid"), QStringLiteral("iat000002") } };
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

// Returns the first thing found wrong, or an empty string for a good address. The checks follow
// the order in which the values are needed: date and host are verified before they go into the
// signed text.
QString CTNLoopbackSpeechServer::checkSignature(const QUrl& url) const
{
    // The encoded form is needed here, because only there can a bare plus sign be told from one
    // sent as "%2B".
    const QString raw = url.query(QUrl::FullyEncoded);
    // A "+" left as it is would reach a real service as a blank.
    if (raw.contains(QLatin1Char('+')))
        return QStringLiteral("a plus sign left unencoded in the query");
    const QUrlQuery query(raw);
    const QString date = query.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded);
    const QString host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    const QString authorization = QString::fromUtf8(
        QByteArray::fromBase64(query.queryItemValue(QStringLiteral("authorization"), QUrl::FullyDecoded).toLatin1()));
    if (!date.endsWith(QStringLiteral(" GMT")))
        return QStringLiteral("no date");
    // The English locale reads the day and month names whatever the machine's language; chopped(4)
    // takes off " GMT".
    const QDateTime when = QLocale(QLocale::English, QLocale::UnitedStates)
                               .toDateTime(date.chopped(4), QStringLiteral("ddd,dd MMM yyyy HH:mm:ss"));
    QDateTime utc = when;
    // Keeps the clock reading and only calls it UTC. Without this, a machine at UTC+8 would see a
    // fresh date as 28800 seconds off and refuse it.
    utc.setTimeSpec(Qt::UTC);
    if (!when.isValid() || qAbs(utc.secsTo(QDateTime::currentDateTimeUtc())) > 300)
        return QStringLiteral("a date not within five minutes: ") + date;
    if (host != url.host())
        return QStringLiteral("another host: ") + host;
    if (authorizationItem(authorization, QStringLiteral("api_key")) != kSpeechTestApiKey
        || authorizationItem(authorization, QStringLiteral("algorithm")) != QLatin1String("hmac-sha256")
        || authorizationItem(authorization, QStringLiteral("headers")) != QLatin1String("host date request-line"))
        return QStringLiteral("an authorization of the wrong form");
    // The lines stand in the order the "headers" item declares, with no line break after the last.
    // The request line holds the path alone, "GET /v2/iat HTTP/1.1", without the query, which
    // itself carries the signature.
    const QString origin = QStringLiteral("host: %1\ndate: %2\nGET %3 HTTP/1.1").arg(host, date, url.path());
    const QByteArray expected
        = QMessageAuthenticationCode::hash(origin.toUtf8(), kSpeechTestApiSecret.toUtf8(), QCryptographicHash::Sha256)
              .toBase64();
    if (authorizationItem(authorization, QStringLiteral("signature")).toLatin1() != expected)
        return QStringLiteral("a wrong signature");
    return QString();
}

void CTNLoopbackSpeechServer::accept()
{
    // One signal may find several sockets waiting, so the queue is emptied.
    while (QWebSocket* socket = m_server->nextPendingConnection()) {
        // The caller owns the sockets it takes from the server; with this parent they are deleted
        // along with this object.
        socket->setParent(this);
        // The size before the append is the index of the new record. The lambda below keeps this
        // index and not a reference, because a later append may move the records.
        const int connection = m_connections.size();
        STNSpeechConnection seen;
        seen.url = socket->requestUrl();
        seen.rejection = checkSignature(seen.url);
        m_connections.append(seen);
        // The handshake is already done, so the refusal is a close frame. The record stays in the
        // list and uses up a script position, but receive() is not connected.
        if (!seen.rejection.isEmpty()) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("unauthorized"));
            continue;
        }
        connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket, connection](const QString& text) { receive(socket, connection, text); });
    }
}

void CTNLoopbackSpeechServer::receive(QWebSocket* socket, int connection, const QString& text)
{
    STNSpeechConnection& seen = m_connections[connection];
    const int frame = ++seen.frames;
    // Text that is not JSON gives an empty object, so it shows up as frame errors below, with the
    // status -1.
    const QJsonObject root = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonObject data = root.value(QLatin1String("data")).toObject();
    const int status = data.value(QLatin1String("status")).toInt(-1);
    const auto note
        = [&](const QString& error) { seen.frameErrors.append(QStringLiteral("frame %1: ").arg(frame) + error); };
    // Tests the whole text, so a blank inside a string value is noted as well as one between the
    // tokens.
    if (text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\n')))
        note(QStringLiteral("white space"));
    if (data.value(QLatin1String("format")).toString() != QLatin1String("audio/L16;rate=16000")
        || data.value(QLatin1String("encoding")).toString() != QLatin1String("raw"))
        note(QStringLiteral("format or encoding"));
    // Only the first frame must open the stream with status 0 and carry the app id and language
    // settings; a second frame with status 0 is noted as "frame 2: status 0".
    if (frame == 1) {
        const QJsonObject business = root.value(QLatin1String("business")).toObject();
        if (status != 0
            || root.value(QLatin1String("common")).toObject().value(QLatin1String("app_id")) != kSpeechTestAppId
            || business.value(QLatin1String("language")) != QLatin1String("zh_cn")
            || business.value(QLatin1String("domain")) != QLatin1String("iat")
            || business.value(QLatin1String("accent")) != QLatin1String("mandarin"))
            note(QStringLiteral("not an opening frame"));
    } else if (status != 1 && status != 2) {
        note(QStringLiteral("status %1").arg(status));
    }
    // Each frame's audio is decoded by itself and appended in order of arrival, even when the
    // frame had errors.
    seen.audio += QByteArray::fromBase64(data.value(QLatin1String("audio")).toString().toLatin1());
    // With scripts A and B, connections 0, 1 and 2 play A, B and B. The empty list is handled
    // first because last() needs an element; the default script then sends nothing. The script is
    // looked up on every frame, so setScripts() also affects open connections.
    const STNSpeechScript script
        = m_scripts.isEmpty() ? STNSpeechScript() : m_scripts.value(connection, m_scripts.last());
    // With afterFrames 3 the script plays once, at the third frame whatever its status, and a
    // later closing frame does not play it again. If fewer frames come, it does not play.
    if ((script.afterFrames > 0 && frame == script.afterFrames) || (script.afterFrames == 0 && status == 2))
        play(socket, script);
}

void CTNLoopbackSpeechServer::play(QWebSocket* socket, const STNSpeechScript& script)
{
    // Silence wins over a close, and a close over the replies, when a script sets more than one.
    if (script.silent)
        return;
    if (script.close) {
        // abort() drops the connection without a closing handshake, so the client sees a broken
        // link and not an orderly end.
        socket->abort();
        return;
    }
    for (const QString& reply : script.replies)
        socket->sendTextMessage(reply);
}
