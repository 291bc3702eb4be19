#include "CTNLoopbackObjectStore_p.h"

#include "CTNLoopbackServer_p.h"

#include <QSslSocket>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace {

// The socket holds at most this much unread, so that a store that stops reading stops the sender.
constexpr qint64 kStoreReadBufferBytes = 256 * 1024;
constexpr qint64 kStorePieceBytes = 256 * 1024;
constexpr qint64 kStoreHighWaterBytes = 1024 * 1024;
constexpr int kMaxStoreHeadBytes = 64 * 1024;
constexpr int kSlowPieceMs = 50;

QByteArray newRequestId()
{
    return QUuid::createUuid().toRfc4122().toHex().toUpper().left(24);
}

QByteArray xmlText(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

CTNObjectStoreConnection::CTNObjectStoreConnection(
    qintptr socketDescriptor, const QSslConfiguration& tls, CTNLoopbackObjectStore::CPrivate* store, QObject* parent)
    : QObject(parent)
    , m_socket(new QSslSocket(this))
    , m_store(store)
{
    m_socket->setSslConfiguration(tls);
    m_socket->setReadBufferSize(kStoreReadBufferBytes);
    connect(m_socket, &QSslSocket::readyRead, this, &CTNObjectStoreConnection::readSome);
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, &CTNObjectStoreConnection::pumpObject);
    connect(m_socket, &QSslSocket::disconnected, this, &QObject::deleteLater);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this] {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            deleteLater();
    });
    if (!m_socket->setSocketDescriptor(socketDescriptor)) {
        deleteLater();
        return;
    }
    m_socket->startServerEncryption();
}

// A body the client broke off is no object.
CTNObjectStoreConnection::~CTNObjectStoreConnection()
{
    if (m_state == EState::Body)
        m_store->record(m_put, false);
    m_file.reset();
    if (!m_bodyFile.isEmpty())
        QFile::remove(m_bodyFile);
}

void CTNObjectStoreConnection::readSome()
{
    if (m_state == EState::Head) {
        m_headBytes += m_socket->readAll();
        if (!readHead())
            return;
        if (m_request.method == "PUT")
            startPut();
        else if (m_request.method == "GET")
            startGet();
        else
            refuse(405, QStringLiteral("MethodNotAllowed"), QStringLiteral("The method is not allowed."));
        return;
    }
    if (m_state == EState::Body)
        readBody();
}

bool CTNObjectStoreConnection::readHead()
{
    const int end = m_headBytes.indexOf("\r\n\r\n");
    if (end < 0) {
        if (m_headBytes.size() > kMaxStoreHeadBytes)
            refuse(400, QStringLiteral("InvalidArgument"), QStringLiteral("The request head is too long."));
        return false;
    }
    const QList<QByteArray> lines = m_headBytes.left(end).split('\n');
    m_headBytes.remove(0, end + 4);
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    const QByteArray target = requestLine.value(1).split('?').value(0);
    const QString path = QUrl::fromPercentEncoding(target.mid(1));
    const int slash = path.indexOf(QLatin1Char('/'));
    if (requestLine.size() != 3 || !target.startsWith('/') || slash <= 0) {
        refuse(400, QStringLiteral("InvalidArgument"), QStringLiteral("The request line is not understood."));
        return false;
    }
    m_request.method = requestLine.value(0);
    m_request.bucket = path.left(slash);
    m_request.key = path.mid(slash + 1);
    for (int at = 1; at < lines.size(); ++at) {
        const int colon = lines.at(at).indexOf(':');
        if (colon > 0)
            m_request.headers.append({ lines.at(at).left(colon).trimmed(), lines.at(at).mid(colon + 1).trimmed() });
    }
    return true;
}

void CTNObjectStoreConnection::startPut()
{
    m_put.bucket = m_request.bucket;
    m_put.key = m_request.key;
    m_put.contentType = m_request.header("Content-Type");
    int status = 0;
    const QString code = m_store->refusal(m_request, status);
    if (!code.isEmpty()) {
        refuse(status, code, QStringLiteral("The request was refused: %1.").arg(code));
        return;
    }
    bool known = false;
    m_length = m_request.header("Content-Length").toLongLong(&known);
    if (!known || m_length < 0) {
        refuse(411, QStringLiteral("MissingContentLength"), QStringLiteral("The request has no length."));
        return;
    }
    m_fault = m_store->takeFault();
    if (m_fault.kind == STNStoreFault::EKind::Slow) {
        const qint64 pieceBytes = std::max<qint64>(1, m_fault.bytesPerSecond * kSlowPieceMs / 1000);
        // Room for a whole piece and the next, so that the pace and not the buffer sets the rate.
        m_socket->setReadBufferSize(std::max(kStoreReadBufferBytes, 2 * pieceBytes));
        connect(&m_slowPace, &QTimer::timeout, this, [this, pieceBytes] {
            m_slowAllowance = pieceBytes;
            readBody();
        });
        m_slowPace.start(kSlowPieceMs);
    } else if (m_fault.afterBytes >= m_length) {
        m_fault.kind = STNStoreFault::EKind::None;
    }
    m_bodyFile = m_store->newFile();
    m_file = std::make_unique<QFile>(m_bodyFile);
    if (!m_file->open(QIODevice::WriteOnly)) {
        refuse(500, QStringLiteral("InternalError"), m_file->errorString());
        return;
    }
    m_state = EState::Body;
    readBody();
}

void CTNObjectStoreConnection::readBody()
{
    const bool slow = m_fault.kind == STNStoreFault::EKind::Slow;
    const bool faulty = m_fault.kind != STNStoreFault::EKind::None && !slow;
    const qint64 end = faulty ? m_fault.afterBytes : m_length;
    while (m_put.received < end) {
        const qint64 wanted = qMin(slow ? m_slowAllowance : kStorePieceBytes, end - m_put.received);
        QByteArray piece = m_headBytes.isEmpty() ? m_socket->read(wanted) : std::exchange(m_headBytes, QByteArray());
        if (piece.isEmpty())
            return;
        piece.truncate(int(qMin<qint64>(piece.size(), end - m_put.received)));
        if (slow)
            m_slowAllowance -= qMin<qint64>(piece.size(), m_slowAllowance);
        if (m_file->write(piece) != piece.size()) {
            refuse(500, QStringLiteral("InternalError"), m_file->errorString());
            return;
        }
        m_put.received += piece.size();
    }
    if (!faulty) {
        m_slowPace.stop();
        finishPut();
        return;
    }
    if (m_fault.kind == STNStoreFault::EKind::Stall) {
        m_state = EState::Stalled;
        m_store->record(m_put, true);
        return;
    }
    breakOff();
}

void CTNObjectStoreConnection::finishPut()
{
    const bool written = m_file->flush();
    m_file.reset();
    if (!written) {
        refuse(500, QStringLiteral("InternalError"), QStringLiteral("The object could not be kept."));
        return;
    }
    m_store->keep(m_put.bucket, m_put.key, std::exchange(m_bodyFile, QString()));
    m_put.status = 200;
    m_put.etag = '"' + QUuid::createUuid().toRfc4122().toHex().toUpper() + '"';
    m_store->record(m_put, false);
    answer(200, QByteArray(), { { "ETag", m_put.etag }, { "x-oss-request-id", newRequestId() } });
}

void CTNObjectStoreConnection::startGet()
{
    const QString path = m_store->objectFile(m_request.bucket, m_request.key);
    m_file = std::make_unique<QFile>(path);
    if (path.isEmpty() || !m_file->open(QIODevice::ReadOnly)) {
        m_file.reset();
        refuse(404, QStringLiteral("NoSuchKey"), QStringLiteral("The specified key does not exist."));
        return;
    }
    m_state = EState::Answering;
    m_socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
        + QByteArray::number(m_file->size()) + "\r\nConnection: close\r\n\r\n");
    pumpObject();
}

void CTNObjectStoreConnection::pumpObject()
{
    if (m_state != EState::Answering || !m_file)
        return;
    while (!m_file->atEnd() && m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite() < kStoreHighWaterBytes)
        m_socket->write(m_file->read(kStorePieceBytes));
    if (!m_file->atEnd())
        return;
    m_file.reset();
    m_socket->disconnectFromHost();
}

void CTNObjectStoreConnection::answer(
    int status, const QByteArray& body, const QList<QPair<QByteArray, QByteArray>>& headers)
{
    m_state = EState::Answering;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + loopbackReasonPhrase(status) + "\r\n";
    for (const auto& header : headers)
        head += header.first + ": " + header.second + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    m_socket->write(head + body);
    m_socket->disconnectFromHost();
}

void CTNObjectStoreConnection::refuse(int status, const QString& code, const QString& message)
{
    m_file.reset();
    const QByteArray requestId = newRequestId();
    if (m_request.method == "PUT") {
        m_put.status = status;
        m_put.code = code;
        m_store->record(m_put, false);
    }
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error>\n  <Code>" + xmlText(code)
        + "</Code>\n  <Message>" + xmlText(message) + "</Message>\n  <RequestId>" + requestId
        + "</RequestId>\n  <HostId>127.0.0.1</HostId>\n</Error>\n";
    answer(status, body, { { "Content-Type", "application/xml" }, { "x-oss-request-id", requestId } });
}

void CTNObjectStoreConnection::breakOff()
{
    m_state = EState::Answering;
    m_store->record(m_put, false);
    m_socket->abort();
    deleteLater();
}
