#include "CTNHttpFetch_p.h"

#include "CTNDownloadTarget_p.h"
#include "TNWebAddress_p.h"

#include <QCoreApplication>
#include <QSslSocket>

#include <utility>

namespace {

// What one read takes off the socket, and what the socket may hold decrypted meanwhile: the rest
// waits in the network stack, so that a large reply never sits in memory.
constexpr int kChunkBytes = 256 * 1024;
constexpr qint64 kSocketBufferBytes = 1024 * 1024;
constexpr int kMaxRedirects = 50;

QString networkText(const char* text)
{
    return QCoreApplication::translate("QNetworkReply", text);
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The error kind the network stack gives a reply with this status.
QNetworkReply::NetworkError errorOfStatus(int status)
{
    switch (status) {
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        return status < 500 ? QNetworkReply::UnknownContentError : QNetworkReply::UnknownServerError;
    }
}

QNetworkReply::NetworkError errorOfSocket(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
        return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::ProxyConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionClosedError:
    case QAbstractSocket::ProxyNotFoundError:
    case QAbstractSocket::ProxyProtocolError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return QNetworkReply::ProxyConnectionRefusedError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

} // namespace

CTNHttpFetch::CTNHttpFetch(
    const QUrl& url, const Headers& headers, const QSslConfiguration& tls, CTNDownloadTarget& target, QObject* parent)
    : QObject(parent)
    , m_url(url)
    , m_headers(headers)
    , m_tls(tls)
    , m_target(target)
{
}

CTNHttpFetch::~CTNHttpFetch()
{
    closeSocket();
}

// The connection starts from the event loop, so that even a failure at once is announced after
// start has returned.
void CTNHttpFetch::start()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_ended)
                connectTo(m_url);
        },
        Qt::QueuedConnection);
}

void CTNHttpFetch::abort()
{
    m_ended = true;
    closeSocket();
}

void CTNHttpFetch::connectTo(const QUrl& url)
{
    closeSocket();
    m_url = url;
    m_headBytes.clear();
    m_headRead = false;
    m_socket = new QSslSocket(this);
    m_socket->setReadBufferSize(kSocketBufferBytes);
    connect(m_socket, &QAbstractSocket::readyRead, this, &CTNHttpFetch::scheduleDrain);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &CTNHttpFetch::onSocketError);
    connect(m_socket, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), this,
        [this](const QList<QSslError>& errors) {
            m_outcome.sslErrors.clear();
            for (const QSslError& error : errors)
                m_outcome.sslErrors.append(error.errorString());
        });
    if (url.scheme() == QLatin1String("https")) {
        m_socket->setSslConfiguration(m_tls);
        connect(m_socket, &QSslSocket::encrypted, this, &CTNHttpFetch::sendRequest);
        m_socket->connectToHostEncrypted(url.host(), quint16(url.port(443)));
    } else {
        connect(m_socket, &QAbstractSocket::connected, this, &CTNHttpFetch::sendRequest);
        m_socket->connectToHost(url.host(), quint16(url.port(80)));
    }
}

void CTNHttpFetch::sendRequest()
{
    QByteArray target = m_url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty())
        target = "/";
    QByteArray host = m_url.host(QUrl::FullyEncoded).toUtf8();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (m_url.port() != -1)
        host += ':' + QByteArray::number(m_url.port());
    QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    bool hasAgent = false;
    for (const auto& header : m_headers) {
        request += header.first + ": " + header.second + "\r\n";
        hasAgent = hasAgent || header.first.compare("User-Agent", Qt::CaseInsensitive) == 0;
    }
    // What the network stack sends when the caller names no agent.
    if (!hasAgent)
        request += "User-Agent: Mozilla/5.0\r\n";
    request += "Connection: close\r\n\r\n";
    m_socket->write(request);
}

// The socket announces every few kilobytes it decrypts; reading once after it has decrypted all
// that arrived keeps the writes large.
void CTNHttpFetch::scheduleDrain()
{
    if (m_drainQueued)
        return;
    m_drainQueued = true;
    QMetaObject::invokeMethod(this, &CTNHttpFetch::drain, Qt::QueuedConnection);
}

void CTNHttpFetch::drain()
{
    m_drainQueued = false;
    const qint64 before = m_received;
    while (!m_ended && m_socket && m_socket->bytesAvailable() > 0 && !(m_headRead && m_body.isComplete())) {
        if (!m_headRead) {
            m_headBytes += m_socket->read(kChunkBytes);
            if (!readHead())
                return;
            const QByteArray rest = std::exchange(m_headBytes, QByteArray());
            if (!feedBody(rest.constData(), rest.size()))
                return;
            continue;
        }
        if (m_chunk.size() != kChunkBytes)
            m_chunk.resize(kChunkBytes);
        const qint64 read = m_socket->read(m_chunk.data(), kChunkBytes);
        if (read <= 0 || !feedBody(m_chunk.constData(), read))
            break;
    }
    if (m_ended || !m_headRead)
        return;
    if (m_received != before)
        emit progress(m_received, m_body.total());
    if (m_body.isComplete())
        succeed();
}

bool CTNHttpFetch::feedBody(const char* data, qint64 size)
{
    const auto sink = [this](const char* payload, qint64 length) {
        m_received += length;
        return m_target.write(payload, length);
    };
    switch (m_body.feed(data, size, sink)) {
    case CTNHttpBodyReader::EFeed::Taken:
        return true;
    case CTNHttpBodyReader::EFeed::Refused:
        fail(QNetworkReply::UnknownContentError, m_target.errorText());
        return false;
    case CTNHttpBodyReader::EFeed::Malformed:
        break;
    }
    fail(QNetworkReply::ProtocolFailure, networkText("Error reading the reply"));
    return false;
}

// Reads the head once it is whole; false while there is none yet or the fetch went on elsewhere.
bool CTNHttpFetch::readHead()
{
    for (;;) {
        const ETNHeadRead read = takeHttpResponseHead(m_headBytes, m_head);
        if (read == ETNHeadRead::Incomplete)
            return false;
        if (read == ETNHeadRead::Malformed) {
            fail(QNetworkReply::ProtocolFailure, networkText("Error reading the reply"));
            return false;
        }
        // An interim reply is followed by the real one on the same connection.
        if (m_head.status < 200)
            continue;
        break;
    }
    if (isRedirect(m_head.status) && m_head.hasHeader("Location")) {
        followRedirect();
        return false;
    }
    if (m_head.status >= 400) {
        m_outcome.status = m_head.status;
        fail(errorOfStatus(m_head.status),
            networkText("Error transferring %1 - server replied: %2")
                .arg(shownAddress(m_url), QString::fromUtf8(m_head.reason)));
        return false;
    }
    const QByteArray coding = m_head.header("Content-Encoding").trimmed();
    if (!m_body.frame(m_head) || (!coding.isEmpty() && coding.compare("identity", Qt::CaseInsensitive) != 0)) {
        fail(QNetworkReply::ProtocolFailure, networkText("Error reading the reply"));
        return false;
    }
    m_outcome.status = m_head.status;
    m_headRead = true;
    if (m_body.total() >= 0)
        emit progress(0, m_body.total());
    return true;
}

void CTNHttpFetch::followRedirect()
{
    const QUrl next = m_url.resolved(QUrl::fromEncoded(m_head.header("Location")));
    if (++m_redirects > kMaxRedirects) {
        fail(QNetworkReply::TooManyRedirectsError, networkText("Too many redirects"));
        return;
    }
    if (!isWebAddress(next)) {
        fail(QNetworkReply::ProtocolUnknownError, networkText("Protocol \"%1\" is unknown").arg(next.scheme()));
        return;
    }
    if (m_url.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https")) {
        fail(QNetworkReply::InsecureRedirectError, networkText("Insecure redirect"));
        return;
    }
    connectTo(next);
}

void CTNHttpFetch::onSocketError()
{
    if (m_ended || !m_socket)
        return;
    const QSslSocket* socket = m_socket;
    const QAbstractSocket::SocketError error = m_socket->error();
    // What arrived before the close counts: it may be the end of the body, or a redirect that
    // went on over another connection.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        drain();
        if (m_ended || m_socket != socket)
            return;
        if (m_headRead && (m_body.isComplete() || m_body.endsAtClose())) {
            succeed();
            return;
        }
    }
    // A refused certificate is named by the errors that the transport adds to the text.
    if (error == QAbstractSocket::SslHandshakeFailedError) {
        fail(QNetworkReply::SslHandshakeFailedError,
            m_outcome.sslErrors.isEmpty() ? networkText("SSL handshake failed: %1").arg(m_socket->errorString())
                                          : networkText("SSL handshake failed"));
        return;
    }
    fail(errorOfSocket(error), m_socket->errorString());
}

void CTNHttpFetch::succeed()
{
    m_outcome.success = true;
    m_ended = true;
    closeSocket();
    emit finished();
}

void CTNHttpFetch::fail(QNetworkReply::NetworkError error, const QString& errorString)
{
    m_outcome.success = false;
    m_outcome.error = error;
    m_outcome.errorString = errorString;
    m_ended = true;
    closeSocket();
    emit finished();
}

void CTNHttpFetch::closeSocket()
{
    QSslSocket* socket = std::exchange(m_socket, nullptr);
    if (!socket)
        return;
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}
