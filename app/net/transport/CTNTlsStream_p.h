#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QHostInfo>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

class QSocketNotifier;
struct ssl_st;
struct ssl_ctx_st;

// A TLS client connection of its own, driven by the calling thread's event loop with non-blocking
// OpenSSL calls on the socket itself: what is written is encrypted once, straight from the
// caller's buffer, and handed to the kernel, with no buffer between. The peer's chain is verified
// against the system's authorities and the given ones and must name the host (or its address);
// TLS 1.2 at least. Nothing is announced from inside connectToHost or abort.
class CTNTlsStream : public QObject {
    Q_OBJECT
public:
    // Authorities trusted beside the system's.
    explicit CTNTlsStream(const QList<QSslCertificate>& authorities, QObject* parent = nullptr);
    ~CTNTlsStream() override;

    CTNTlsStream(const CTNTlsStream&) = delete;
    CTNTlsStream& operator=(const CTNTlsStream&) = delete;

    // Looks the host up, connects to its addresses in turn and shakes hands; encrypted() or
    // failed() follows.
    void connectToHost(const QString& host, quint16 port);
    // Encrypts and sends what the connection takes now: the bytes taken, 0 when it is full
    // (writable() follows once it has room), -1 once the connection has ended (closed() or
    // failed() was emitted). After a 0 the same bytes must be offered again.
    qint64 write(const char* data, qint64 size);
    // Ends the connection at once; nothing follows.
    void abort();

signals:
    void encrypted();
    void writable();
    void received(const QByteArray& bytes);
    // The peer ended the connection; its last bytes were received before.
    void closed();
    void failed(const QString& errorString);

private:
    enum class EState { Idle, LookingUp, Connecting, Handshaking, Open, Ended };

    void lookUp();
    void onLookedUp(const QHostInfo& info);
    void connectNext();
    void onReadable();
    void onWritable();
    void finishConnect();
    void shakeHands();
    bool startTls();
    void readAll();
    void closeSocket();
    // Ends the connection and announces how: closed by the peer, or failed for the reason.
    void end(bool byPeer, const QString& errorString);
    QString sslFailure(int code, int error) const;

    QList<QSslCertificate> m_authorities;
    QString m_host;
    quint16 m_port = 0;
    QList<QHostAddress> m_addresses;
    QString m_lastError;
    EState m_state = EState::Idle;
    int m_fd = -1;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    ssl_ctx_st* m_context = nullptr;
    ssl_st* m_ssl = nullptr;
    // A write that OpenSSL could not finish until the peer's bytes are read.
    bool m_writeWaitsForRead = false;
};
