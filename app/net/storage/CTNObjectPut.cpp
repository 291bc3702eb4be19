#include "CTNObjectPut_p.h"

#include "CTNTlsStream_p.h"

#include <QCoreApplication>
#include <QFile>

#include <utility>

namespace {

// What one read takes from the file into the reused buffer; the rest stays on disk until the
// connection takes it.
constexpr int kPutChunkBytes = 256 * 1024;
// Progress is told at most once for this many bytes, and at the end.
constexpr qint64 kProgressStepBytes = 1024 * 1024;
constexpr int kMaxPutAnswerBytes = 64 * 1024;

QString putErrorText(const char* text)
{
    return QCoreApplication::translate("QNetworkReply", text);
}

} // namespace

CTNObjectPut::CTNObjectPut(const QUrl& url, const TNStoreHeaders& headers, QFile& file,
    const QList<QSslCertificate>& authorities, const STNObjectStoreSettings& settings, QObject* parent)
    : QObject(parent)
    , m_url(url)
    , m_headers(headers)
    , m_file(file)
    , m_authorities(authorities)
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
    m_stream = new CTNTlsStream(m_authorities, this);
    connect(m_stream, &CTNTlsStream::encrypted, this, &CTNObjectPut::sendHead);
    connect(m_stream, &CTNTlsStream::writable, this, &CTNObjectPut::pump);
    connect(m_stream, &CTNTlsStream::received, this, &CTNObjectPut::readAnswer);
    connect(m_stream, &CTNTlsStream::closed, this, &CTNObjectPut::onClosed);
    connect(m_stream, &CTNTlsStream::failed, this, &CTNObjectPut::fail);
    watchSilence(m_settings.connectTimeoutMs);
    m_stream->connectToHost(m_url.host(QUrl::FullyEncoded), quint16(m_url.port(443)));
}

void CTNObjectPut::abort()
{
    if (m_ended)
        return;
    m_outcome.aborted = true;
    fail(putErrorText("Operation canceled"));
}

void CTNObjectPut::watchSilence(int limitMs)
{
    m_limitMs = limitMs;
    m_sinceProgress.start();
    m_idle.start(limitMs);
}

void CTNObjectPut::onTimeout()
{
    if (m_ended)
        return;
    const qint64 left = m_limitMs - m_sinceProgress.elapsed();
    if (left > 0)
        m_idle.start(int(left));
    else
        fail(putErrorText("Socket operation timed out"));
}

void CTNObjectPut::sendHead()
{
    QByteArray host = m_url.host(QUrl::FullyEncoded).toUtf8();
    if (m_url.port() != -1)
        host += ':' + QByteArray::number(m_url.port());
    m_pending = "PUT " + m_url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment)
        + " HTTP/1.1\r\nHost: " + host + "\r\nContent-Length: " + QByteArray::number(m_total) + "\r\n";
    for (const auto& header : m_headers)
        m_pending += header.first + ": " + header.second + "\r\n";
    m_pending += "Connection: close\r\n\r\n";
    m_pendingAt = 0;
    watchSilence(m_settings.requestTimeoutMs);
    pump();
}

void CTNObjectPut::pump()
{
    while (!m_ended && m_stream) {
        if (m_pendingAt == m_pending.size()) {
            if (!m_headSent) {
                m_headSent = true;
                // An empty file is all sent with its head.
                announce(0);
            }
            if (m_queued == m_total)
                return;
            m_pending.resize(int(qMin<qint64>(kPutChunkBytes, m_total - m_queued)));
            const qint64 read = m_file.read(m_pending.data(), m_pending.size());
            if (read <= 0) {
                fail(QCoreApplication::translate("CTNObjectPut", "The file could not be read: %1")
                         .arg(m_file.errorString()));
                return;
            }
            m_pending.resize(int(read));
            m_pendingAt = 0;
            m_queued += read;
        }
        const qint64 taken = m_stream->write(m_pending.constData() + m_pendingAt, m_pending.size() - m_pendingAt);
        if (taken <= 0)
            return;
        m_pendingAt += int(taken);
        m_sinceProgress.start();
        if (m_headSent)
            announce(m_sent += taken);
    }
}

void CTNObjectPut::announce(qint64 sent)
{
    if (sent - m_announced >= kProgressStepBytes || (sent == m_total && m_announced != m_total)) {
        m_announced = sent;
        emit progress(sent, m_total);
    }
}

void CTNObjectPut::readAnswer(const QByteArray& received)
{
    if (m_ended)
        return;
    m_sinceProgress.start();
    QByteArray bytes = received;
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

// The answer's bytes came before, as they arrived.
void CTNObjectPut::onClosed()
{
    if (m_ended)
        return;
    if (m_headRead && m_body.endsAtClose())
        succeedOrRefuse();
    else
        fail(putErrorText("Connection closed"));
}

void CTNObjectPut::succeedOrRefuse()
{
    m_outcome.success = m_outcome.status >= 200 && m_outcome.status < 300 && m_headSent && m_sent == m_total;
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
    CTNTlsStream* stream = std::exchange(m_stream, nullptr);
    if (!stream)
        return;
    disconnect(stream, nullptr, this, nullptr);
    stream->abort();
    stream->deleteLater();
}
