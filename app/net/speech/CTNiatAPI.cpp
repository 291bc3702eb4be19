#include "CTNiatAPI.h"

#include "CTNSpeechResult.h"
#include "CTNWebSocketClient.h"
#include "CVxMessageLogger.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QUrl>
#include <QUrlQuery>

namespace {

QString compactJson(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject audioData(int status, const QByteArray& chunk)
{
    return QJsonObject { { QStringLiteral("status"), status },
        { QStringLiteral("format"), QStringLiteral("audio/L16;rate=16000") },
        { QStringLiteral("encoding"), QStringLiteral("raw") },
        { QStringLiteral("audio"), QString::fromLatin1(chunk.toBase64()) } };
}

} // namespace

CTNiatAPI::CTNiatAPI(QObject* parent)
    : QObject(parent)
    , m_loop(this)
{
    m_replyTimer.setSingleShot(true);
    connect(&m_replyTimer, &QTimer::timeout, this, [this] { fail(tr("The speech service did not answer in time")); });
}

CTNiatAPI::~CTNiatAPI()
{
    if (m_client) {
        m_client->disconnect(this);
        m_client->close();
        delete m_client;
    }
}

QString CTNiatAPI::configurationProblem(const STNSpeechServiceSettings& service)
{
    if (service.endpoint.isEmpty() || service.appId.isEmpty() || service.apiKey.isEmpty()
        || service.apiSecret.isEmpty())
        return tr("The speech service is not configured");
    const QUrl address(service.endpoint);
    if (!address.isValid() || address.scheme() != QLatin1String("wss") || address.host().isEmpty())
        return tr("The speech service address is not a secure websocket (wss) address");
    return QString();
}

QString CTNiatAPI::signatureDate(const QDateTime& now)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
               .toString(now.toUTC(), QStringLiteral("ddd,dd MMM yyyy HH:mm:ss"))
        + QStringLiteral(" GMT");
}

QString CTNiatAPI::signUrl(
    const QString& address, const QString& apiKey, const QString& apiSecret, const QDateTime& now)
{
    QUrl url(address);
    const QString date = signatureDate(now);
    const QString origin = QStringLiteral("host: ") + url.host() + QStringLiteral("\ndate: ") + date
        + QStringLiteral("\nGET ") + url.path() + QStringLiteral(" HTTP/1.1");
    const QByteArray signature
        = QMessageAuthenticationCode::hash(origin.toUtf8(), apiSecret.toUtf8(), QCryptographicHash::Sha256).toBase64();
    const QString authorization = QStringLiteral("api_key=\"%1\", algorithm=\"%2\", headers=\"%3\", signature=\"%4\"")
                                      .arg(apiKey, QStringLiteral("hmac-sha256"),
                                          QStringLiteral("host date request-line"), QString::fromLatin1(signature));
    // Percent-encoded here, so that "+", "=" and "/" of the Base64 texts reach the server as they are
    // and are not read back as blanks or separators.
    const auto encoded = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    QUrlQuery query(url);
    query.addQueryItem(
        QStringLiteral("authorization"), encoded(QString::fromLatin1(authorization.toUtf8().toBase64())));
    query.addQueryItem(QStringLiteral("date"), encoded(date));
    query.addQueryItem(QStringLiteral("host"), encoded(url.host()));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

QStringList CTNiatAPI::audioFrames(const QString& pcmPath, const QString& appId)
{
    QFile file(pcmPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList frames;
    for (QByteArray chunk = file.read(kFrameBytes); !chunk.isEmpty(); chunk = file.read(kFrameBytes)) {
        if (!frames.isEmpty()) {
            frames.append(compactJson({ { QStringLiteral("data"), audioData(1, chunk) } }));
            continue;
        }
        frames.append(compactJson({ { QStringLiteral("common"), QJsonObject { { QStringLiteral("app_id"), appId } } },
            { QStringLiteral("business"),
                QJsonObject { { QStringLiteral("language"), QStringLiteral("zh_cn") },
                    { QStringLiteral("domain"), QStringLiteral("iat") },
                    { QStringLiteral("accent"), QStringLiteral("mandarin") } } },
            { QStringLiteral("data"), audioData(0, chunk) } }));
    }
    frames.append(compactJson({ { QStringLiteral("data"), audioData(2, QByteArray()) } }));
    return frames;
}

bool CTNiatAPI::recognizeFile(const QString& pcmPath)
{
    m_limitReached = false;
    m_ended = false;
    m_stopped = false;
    m_failure.clear();
    m_replies.clear();
    const STNSpeechServiceSettings service = speechServiceSettings();
    if (const QString problem = configurationProblem(service); !problem.isEmpty()) {
        m_failure = problem;
        return false;
    }
    const QStringList frames = audioFrames(pcmPath, service.appId);
    if (frames.size() < 2) {
        m_failure = tr("The audio for the speech service cannot be read");
        return false;
    }
    if (m_client) {
        m_client->disconnect(this);
        delete m_client;
    }
    m_client = new CTNWebSocketClient(this);
    connect(m_client, &CTNWebSocketClient::onReceivedText, this, &CTNiatAPI::slotWBCReceivedText);
    connect(m_client, &CTNWebSocketClient::connectionFailed, this, &CTNiatAPI::fail);
    m_client->setUrl(signUrl(service.endpoint, service.apiKey, service.apiSecret));
    m_client->open();
    for (const QString& frame : frames)
        m_client->enqueue(frame);
    m_replyTimer.start(m_replyTimeoutMs);
    if (!m_ended)
        m_loop.exec();
    m_replyTimer.stop();
    if (m_client)
        m_client->close();
    return m_ended && !m_stopped && m_failure.isEmpty() && !m_limitReached;
}

void CTNiatAPI::stop()
{
    m_stopped = true;
    endWait();
    if (m_client)
        m_client->close();
}

void CTNiatAPI::fail(const QString& reason)
{
    if (m_ended)
        return;
    m_failure = reason;
    CVxMessageLogger().error() << "TARNELLoger:[CTNiatAPI] the speech service failed: " << reason.toUtf8().constData();
    endWait();
}

void CTNiatAPI::endWait()
{
    m_ended = true;
    m_replyTimer.stop();
    m_loop.quit();
}

void CTNiatAPI::slotWBCReceivedText(QString val)
{
    if (m_ended)
        return;
    if (!isSpeechReply(val))
        return;
    m_replies.append(val);
    CTNSpeechResult reply;
    parseSpeechReply(val, 0, &reply);
    m_replyTimer.start(m_replyTimeoutMs);
    if (reply.code == kLimitReachedCode) {
        m_limitReached = true;
        CVxMessageLogger().error()
            << "TARNELLoger:"
            << "[CTNiatAPI::slotWBCReceivedText]:The usage times reached the upper limit. Procedure";
        endWait();
        return;
    }
    if (reply.status == 2 || reply.code == kAudioEndedCode) {
        endWait();
        return;
    }
    if (reply.code > 0)
        fail(tr("The speech service answered with the error code %1").arg(reply.code));
}
