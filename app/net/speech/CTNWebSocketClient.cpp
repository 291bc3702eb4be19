/*
 * Queues text messages and sends them one at a time over a websocket that stays on the creating
 * thread. run() on the sender thread takes the head of m_sendQueue, handOff posts it to
 * sendHandedOff on the socket's thread, and the byte count comes back under m_handOffMutex.
 * Messages go out only while m_connState is kConnected, and the sender ends once a stop is
 * requested and the connection is gone. m_stopRequested is never cleared, so a client serves one
 * connection.
 */
#include "CTNWebSocketClient.h"

#include "TNNetworkTrust.h"

#include <QNetworkRequest>
#include <QUrl>
#include <QWebSocket>

namespace {

constexpr int kSenderPassMs = 10;
// The places that request a stop do not notify the condition, so the wait has to wake by itself to
// see the flag.
constexpr std::chrono::milliseconds kHandOffWait(20);

} // namespace

CTNWebSocketClient::CTNWebSocketClient(QObject* parent)
    : QThread(parent)
    , m_socket(new QWebSocket(QString(), QWebSocketProtocol::Version13, nullptr))
{
    connect(m_socket, &QWebSocket::connected, this, &CTNWebSocketClient::onConnected);
    connect(m_socket, &QWebSocket::disconnected, this, &CTNWebSocketClient::onDisconnected);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &CTNWebSocketClient::onTextMessageReceived);
    connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
        &CTNWebSocketClient::onSocketError);
}

CTNWebSocketClient::~CTNWebSocketClient()
{
    close();
    // A client that never connected has a sender waiting for the connection.
    m_stopRequested = true;
    // The sender must be gone before the socket is deleted. A pending handOff ends through the
    // stop flag, as this blocked thread can no longer answer it.
    wait();
    // Keeps the socket's destruction from calling slots of an object that is itself being
    // destroyed.
    m_socket->disconnect(this);
    delete m_socket;
}

bool CTNWebSocketClient::enqueue(const QString& text)
{
    QMutexLocker lock(&m_queueMutex);
    // The text must not be a null QString, which run() reads as an empty queue.
    m_sendQueue.append(text);
    return true;
}

bool CTNWebSocketClient::open()
{
    if (m_url.isEmpty())
        return false;
    if (!isRunning())
        start(QThread::InheritPriority);
    m_socket->setSslConfiguration(networkSslConfiguration());
    m_socket->open(QNetworkRequest(QUrl(m_url)));
    return true;
}

void CTNWebSocketClient::close()
{
    if (m_connState != kConnected)
        return;
    // Set before the socket closes, so onDisconnected takes the end as expected and reports no
    // failure.
    m_connState = kClosed;
    m_stopRequested = true;
    m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    quit();
}

void CTNWebSocketClient::onConnected()
{
    m_connState = kConnected;
    qDebug("WebSocket connect success!");
}

void CTNWebSocketClient::onDisconnected()
{
    // Also true after onSocketError, so a failure followed by a disconnect is reported once.
    const bool expected = m_connState == kClosed;
    m_connState = kClosed;
    m_stopRequested = true;
    qDebug("WebSocket disconnect success!");
    if (!expected)
        emit connectionFailed(tr("The speech service closed the connection"));
}

void CTNWebSocketClient::onTextMessageReceived(QString val)
{
    emit onReceivedText(val);
}

void CTNWebSocketClient::onSocketError(QAbstractSocket::SocketError)
{
    if (m_connState == kClosed)
        return;
    m_connState = kClosed;
    m_stopRequested = true;
    // Qt's text names the failure (a refused connection, a certificate) without the address.
    emit connectionFailed(m_socket->errorString());
}

qint64 CTNWebSocketClient::sendOnSocketThread(const QString& text)
{
    if (m_connState != kConnected)
        return -1;
    return m_socket->sendTextMessage(text);
}

qint64 CTNWebSocketClient::handOff(const QString& text)
{
    {
        std::lock_guard<std::mutex> lock(m_handOffMutex);
        m_handOffText = text;
        m_handOffBytes = -1;
        m_handOffDone = false;
    }
    // A call by name: nothing of this thread's own travels in Qt's event, whose locks a race
    // checker does not see; the text and the answer go under the lock here.
    QMetaObject::invokeMethod(this, "sendHandedOff", Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(m_handOffMutex);
    while (!m_handOffDone && !m_stopRequested)
        m_handOffAnswered.wait_for(lock, kHandOffWait);
    return m_handOffDone ? m_handOffBytes : -1;
}

void CTNWebSocketClient::sendHandedOff()
{
    QString text;
    {
        std::lock_guard<std::mutex> lock(m_handOffMutex);
        if (m_handOffDone)
            return;
        text = m_handOffText;
    }
    const qint64 bytes = sendOnSocketThread(text);
    {
        std::lock_guard<std::mutex> lock(m_handOffMutex);
        m_handOffBytes = bytes;
        m_handOffDone = true;
    }
    m_handOffAnswered.notify_all();
}

void CTNWebSocketClient::run()
{
    for (;;) {
        if (m_connState == kConnected) {
            QString message;
            {
                QMutexLocker lock(&m_queueMutex);
                if (!m_sendQueue.isEmpty())
                    message = m_sendQueue.first();
            }
            // Not under the lock: the socket's thread may be queueing more meanwhile.
            if (!message.isNull() && handOff(message) == message.toUtf8().size()) {
                // Only a message taken whole is removed: two Chinese characters count 2 in the
                // QString but 6 bytes in UTF-8, and 6 must come back. Otherwise it stays at the
                // head for the next pass. The head is still the same message, as enqueue only
                // appends.
                QMutexLocker lock(&m_queueMutex);
                m_sendQueue.removeFirst();
            }
        } else if (m_stopRequested) {
            break;
        }
        msleep(kSenderPassMs);
    }
}
