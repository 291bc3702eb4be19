#include "CTNObjectPut_p.h"

#include <QCoreApplication>
#include <QFile>
#include <QSslSocket>

#include <utility>

namespace {

// What one read takes from the file, and how much may wait unsent in the socket: the rest of the
// file stays on disk until the connection takes it.
constexpr qint64 kPutChunkBytes = 1024 * 1024;
constexpr qint64 kPutHighWaterBytes = 4 * 1024 * 1024;
// Progress is told at most once for this many bytes, and at the end.
constexpr qint64 kProgressStepBytes = 1024 * 1024;
constexpr int kMaxPutAnswerBytes = 64 * 1024;

QString putErrorText(const char* text)
{
    return QCoreApplication::translate("QNetworkReply", text);
}

} // namespace

CTNObjectPut::CTNObjectPut(const QUrl& url, const TNStoreHeaders& headers, QFile& file, const QSslConfiguration& tls,
    const STNObjectStoreSettings& settings, QObject* parent)
    : QObject(parent)
    , m_url(url)
    , m_headers(headers)
    , m_file(file)
    , m_tls(tls)
    , m_settings(settings)
    , m_total(file.size())
{
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &CTNObjectPut::onTimeout);
}

CTNObjectPut::~CTNObjectPut()
{
    closeSocket();
}

void CTNObjectPut::start()
{
    m_socket = new QSslSocket(this);
    m_socket->setSslConfiguration(m_tls);
    connect(m_socket, &QSslSocket::encrypted, this, &CTNObjectPut::sendHead);
    connect(m_socket, &QAbstractSocket::bytesWritten, this, &CTNObjectPut::onBytesWritten);
    // Bytes that reach the network are progress too: the last pieces leave the socket's buffer
    // long after they were encrypted.
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, [this] {
        if (!m_ended && m_headBytes > 0)
            m_idle.start(m_settings.requestTimeoutMs);
        pump();
    });
    connect(m_socket, &QAbstractSocket::readyRead, this, &CTNObjectPut::readAnswer);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &CTNObjectPut::onSocketError);
    m_idle.start(m_settings.connectTimeoutMs);
    m_socket->connectToHostEncrypted(m_url.host(), quint16(m_url.port(443)));
}

void CTNObjectPut::abort()
{
    if (m_ended)
        return;
    m_outcome.aborted = true;
    fail(putErrorText("Operation canceled"));
}

void CTNObjectPut::sendHead()
{
    m_idle.start(m_settings.requestTimeoutMs);
    QByteArray host = m_url.host(QUrl::FullyEncoded).toUtf8();
    if (m_url.port() != -1)
        host += ':' + QByteArray::number(m_url.port());
    QByteArray head = "PUT " + m_url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment)
        + " HTTP/1.1\r\nHost: " + host + "\r\nContent-Length: " + QByteArray::number(m_total) + "\r\n";
    for (const auto& header : m_headers)
        head += header.first + ": " + header.second + "\r\n";
    head += "Connection: close\r\n\r\n";
    m_headBytes = head.size();
    m_socket->write(head);
    pump();
}

void CTNObjectPut::pump()
{
    if (m_ended || !m_socket || m_headBytes == 0)
        return;
    while (m_queued < m_total && m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite() < kPutHighWaterBytes) {
        // A fresh array for each piece: the socket keeps it as it is rather than copying it.
        QByteArray piece(int(qMin(kPutChunkBytes, m_total - m_queued)), Qt::Uninitialized);
        const qint64 read = m_file.read(piece.data(), piece.size());
        if (read <= 0) {
            fail(QCoreApplication::translate("CTNObjectPut", "The file could not be read: %1")
                     .arg(m_file.errorString()));
            return;
        }
        piece.truncate(int(read));
        m_socket->write(piece);
        m_queued += read;
    }
}

void CTNObjectPut::onBytesWritten(qint64 bytes)
{
    if (m_ended)
        return;
    m_idle.start(m_settings.requestTimeoutMs);
    m_written += bytes;
    const qint64 sent = qBound(qint64(0), m_written - m_headBytes, m_total);
    if (sent - m_announced >= kProgressStepBytes || (sent == m_total && m_announced != m_total)) {
        m_announced = sent;
        emit progress(sent, m_total);
    }
}

void CTNObjectPut::readAnswer()
{
    if (m_ended || !m_socket)
        return;
    m_idle.start(m_settings.requestTimeoutMs);
    QByteArray bytes = m_socket->readAll();
    if (!m_headRead) {
        m_answer += bytes;
        if (!readHead())
            return;
        bytes = std::exchange(m_answer, QByteArray());
    }
    const auto keep = [this](const char* data, qint64 size) {
        const qint64 room = kMaxPutAnswerBytes - m_outcome.body.size();
        m_outcome.body.append(data, int(qBound(qint64(0), size, room)));
        return true;
    };
    if (m_body.feed(bytes.constData(), bytes.size(), keep) == CTNHttpBodyReader::EFeed::Malformed) {
        fail(putErrorText("Error reading the reply"));
        return;
    }
    if (m_body.isComplete())
        succeedOrRefuse();
}

// False while the head is not whole yet, or when the put failed on it.
bool CTNObjectPut::readHead()
{
    for (;;) {
        const ETNHeadRead read = takeHttpResponseHead(m_answer, m_head);
        if (read == ETNHeadRead::Incomplete) {
            if (m_answer.size() > kMaxPutAnswerBytes)
                fail(putErrorText("Error reading the reply"));
            return false;
        }
        if (read == ETNHeadRead::Malformed || (m_head.status >= 200 && !m_body.frame(m_head))) {
            fail(putErrorText("Error reading the reply"));
            return false;
        }
        // An interim answer is followed by the real one.
        if (m_head.status >= 200)
            break;
    }
    m_headRead = true;
    m_outcome.status = m_head.status;
    m_outcome.etag = m_head.header("ETag");
    m_outcome.requestId = m_head.header("x-oss-request-id");
    return true;
}

void CTNObjectPut::onSocketError()
{
    if (m_ended || !m_socket)
        return;
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError) {
        readAnswer();
        if (m_ended)
            return;
        if (m_headRead && m_body.endsAtClose()) {
            succeedOrRefuse();
            return;
        }
    }
    fail(m_socket->errorString());
}

void CTNObjectPut::onTimeout()
{
    if (!m_ended)
        fail(putErrorText("Socket operation timed out"));
}

void CTNObjectPut::succeedOrRefuse()
{
    m_outcome.success = m_outcome.status >= 200 && m_outcome.status < 300 && m_queued == m_total;
    if (!m_outcome.success && m_outcome.status < 300)
        m_outcome.errorString = putErrorText("Error reading the reply");
    end();
}

void CTNObjectPut::fail(const QString& errorString)
{
    m_outcome.success = false;
    m_outcome.errorString = errorString;
    end();
}

void CTNObjectPut::end()
{
    m_ended = true;
    m_idle.stop();
    closeSocket();
    emit finished();
}

void CTNObjectPut::closeSocket()
{
    QSslSocket* socket = std::exchange(m_socket, nullptr);
    if (!socket)
        return;
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}
