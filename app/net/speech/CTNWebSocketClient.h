#pragma once

#include <QAbstractSocket>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <mutex>

class QWebSocket;

// One secure websocket connection to the dictation service and the thread that sends its queued
// text messages in order. The socket lives on the thread that made the client (the GUI thread) and
// only that thread touches it: the sender hands each message over and waits for the bytes it took.
// The peer is always verified (TNNetworkTrust); nothing about the address is ever logged, since it
// carries the authorization.
//
// Threads: made, opened, closed and destroyed on one thread; enqueue from any thread.
class CTNWebSocketClient : public QThread {
    Q_OBJECT

public:
    static constexpr int kNew = 0;
    static constexpr int kConnected = 1;
    static constexpr int kClosed = 3;

    explicit CTNWebSocketClient(QObject* parent = nullptr);
    ~CTNWebSocketClient() override;

    void setUrl(const QString& url) { m_url = url; }
    bool enqueue(const QString& text);
    // False without an address; else the connection is under way.
    bool open();
    void close();
    int connState() const { return m_connState.load(); }

signals:
    void onReceivedText(QString val);
    // The connection could not be made or was lost: a closed socket, a refused handshake, a
    // certificate that does not verify, a broken frame.
    void connectionFailed(QString reason);

public slots:
    void onConnected();
    void onDisconnected();
    void onTextMessageReceived(QString val);

protected:
    void run() override;

private slots:
    // On the socket's thread: sends the message the sender handed over.
    void sendHandedOff();

private:
    // On the sender's thread: the bytes of the message the socket took, -1 when it took none or a
    // stop came first.
    qint64 handOff(const QString& text);
    void onSocketError(QAbstractSocket::SocketError error);
    // On the socket's thread: the bytes of the message the socket took.
    qint64 sendOnSocketThread(const QString& text);

    std::atomic<int> m_connState { kNew };
    std::atomic<bool> m_stopRequested { false };
    QMutex m_queueMutex;
    QVector<QString> m_sendQueue;
    QString m_url;
    QWebSocket* m_socket;
    std::mutex m_handOffMutex;
    std::condition_variable m_handOffAnswered;
    QString m_handOffText;
    qint64 m_handOffBytes = -1;
    bool m_handOffDone = true;
};
