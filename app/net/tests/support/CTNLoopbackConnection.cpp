/*
 * Plays scripted replies on one TLS socket, one request at a time: incoming bytes gather in a
 * buffer, a whole request is cut off it, its responder supplies the reply, and the head and then
 * the body are written before the next request is taken. The body moves on when the socket reports
 * encrypted bytes written or, for a trickled reply, when the timer fires; both ways meet in
 * sendBody. While m_replying is set, later requests wait in the buffer.
 */
#include "CTNLoopbackConnection.h"

#include "CTNLoopbackServer_p.h"
#include "TNHttpRequestParsing.h"

#include <QSslSocket>

namespace {

// The server keeps at most this much unsent, so that a large body never sits in memory whole.
constexpr qint64 kHighWaterBytes = 1024 * 1024;
constexpr qint64 kPieceBytes = 256 * 1024;

} // namespace

CTNLoopbackConnection::CTNLoopbackConnection(qintptr socketDescriptor, const QSslConfiguration& configuration,
    int number, CTNLoopbackHttpsServer::CPrivate* server, QObject* parent)
    : QObject(parent)
    , m_socket(new QSslSocket(this))
    , m_number(number)
    , m_server(server)
{
    m_socket->setSslConfiguration(configuration);
    connect(m_socket, &QSslSocket::readyRead, this, &CTNLoopbackConnection::readRequests);
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, &CTNLoopbackConnection::pump);
    connect(m_socket, &QSslSocket::disconnected, this, &QObject::deleteLater);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this] {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            deleteLater();
    });
    connect(&m_trickle, &QTimer::timeout, this, &CTNLoopbackConnection::trickle);
    if (!m_socket->setSocketDescriptor(socketDescriptor)) {
        deleteLater();
        return;
    }
    m_socket->startServerEncryption();
}

void CTNLoopbackConnection::readRequests()
{
    m_buffer += m_socket->readAll();
    while (!m_replying) {
        STNRecordedRequest request;
        const ETNRequestRead read = takeHttpRequest(m_buffer, request);
        if (read == ETNRequestRead::Incomplete)
            return;
        // After bytes that cannot be parsed there is no telling where the next request begins, so
        // the 400 reply also closes the connection.
        if (read == ETNRequestRead::Malformed) {
            m_closeAfterReply = true;
            startReply(STNScriptedReply::withStatus(400));
            return;
        }
        request.connection = m_number;
        m_closeAfterReply = request.header("Connection").compare("close", Qt::CaseInsensitive) == 0;
        const CTNLoopbackHttpsServer::Responder responder = m_server->responderFor(request.path);
        // Recorded before the reply starts, so a client that has its answer finds the request in
        // the server's list.
        m_server->record(request);
        startReply(responder ? responder(request) : STNScriptedReply::withStatus(404));
    }
}

void CTNLoopbackConnection::startReply(const STNScriptedReply& reply)
{
    m_replying = true;
    m_headSent = false;
    m_reply = reply;
    m_bodySize = reply.patternSize >= 0 ? reply.patternSize : reply.body.size();
    m_sent = 0;
    if (reply.delayMs <= 0) {
        sendHead();
        return;
    }
    QTimer::singleShot(reply.delayMs, this, &CTNLoopbackConnection::sendHead);
}

void CTNLoopbackConnection::sendHead()
{
    QByteArray head
        = "HTTP/1.1 " + QByteArray::number(m_reply.status) + ' ' + loopbackReasonPhrase(m_reply.status) + "\r\n";
    // The full size is announced even if the script stalls or drops earlier, which lets the client
    // notice that the body was cut short.
    head += "Content-Length: " + QByteArray::number(m_bodySize) + "\r\n";
    for (const auto& header : m_reply.headers)
        head += header.first + ": " + header.second + "\r\n";
    if (m_closeAfterReply)
        head += "Connection: close\r\n";
    head += "\r\n";
    m_socket->write(head);
    m_headSent = true;
    if (m_reply.trickleBytes <= 0) {
        pump();
        return;
    }
    m_trickle.start(m_reply.trickleIntervalMs);
    trickle();
}

// The earliest of the body's size, the stall and the drop; negative limits are off. A 1000-byte
// body with a stall at 600 and a drop at 400 ends at 400.
qint64 CTNLoopbackConnection::bodyEnd() const
{
    qint64 end = m_bodySize;
    if (m_reply.stallAfterBytes >= 0)
        end = qMin(end, m_reply.stallAfterBytes);
    if (m_reply.dropAfterBytes >= 0)
        end = qMin(end, m_reply.dropAfterBytes);
    return end;
}

QByteArray CTNLoopbackConnection::bodyPiece(qint64 size) const
{
    if (m_reply.patternSize >= 0)
        return patternSpan(m_sent, size);
    return m_reply.body.mid(int(m_sent), int(size));
}

void CTNLoopbackConnection::pump()
{
    // A trickled reply is left to its timer; otherwise each write the socket reports would send
    // another piece and spoil the pace.
    if (m_reply.trickleBytes <= 0)
        sendBody(kPieceBytes, false);
}

void CTNLoopbackConnection::trickle()
{
    sendBody(m_reply.trickleBytes, true);
}

// Sends what the script lets go now: one piece, or as much as the socket's buffer takes; then
// ends the reply, closes the connection or stalls where the script says.
void CTNLoopbackConnection::sendBody(qint64 pieceBytes, bool onePiece)
{
    if (!m_replying || !m_headSent || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    const qint64 end = bodyEnd();
    while (m_sent < end && m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite() < kHighWaterBytes) {
        const QByteArray piece = bodyPiece(qMin(end - m_sent, pieceBytes));
        m_socket->write(piece);
        // Counts what the piece holds, not what was asked for, since a pattern's piece can be
        // shorter.
        m_sent += piece.size();
        if (onePiece)
            break;
    }
    if (m_sent < end)
        return;
    // Tested before the drop, so a limit at or past the body's size has no effect: ten bytes with
    // a drop after ten end as a normal reply.
    if (m_sent == m_bodySize) {
        endReply();
        return;
    }
    m_trickle.stop();
    if (m_reply.dropAfterBytes >= 0 && m_sent == m_reply.dropAfterBytes) {
        m_replying = false;
        m_socket->disconnectFromHost();
    }
    // A stall sends nothing more and waits for the peer to give up.
}

void CTNLoopbackConnection::endReply()
{
    m_trickle.stop();
    m_replying = false;
    if (m_closeAfterReply) {
        m_socket->disconnectFromHost();
        return;
    }
    // Requests read in during the reply raise no new readyRead, so they are taken from the buffer
    // here.
    if (!m_buffer.isEmpty())
        readRequests();
}

QByteArray loopbackReasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 411:
        return "Length Required";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}
