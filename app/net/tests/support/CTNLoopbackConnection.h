#pragma once

#include "CTNLoopbackHttpsServer.h"

#include <QObject>
#include <QSslConfiguration>
#include <QTimer>

class QSslSocket;

// One TLS connection of the loopback server: reads requests one after the other and plays each
// one's scripted reply. Lives on the server's thread; goes when the peer closes.
class CTNLoopbackConnection : public QObject {
    Q_OBJECT
public:
    CTNLoopbackConnection(qintptr socketDescriptor, const QSslConfiguration& configuration, int number,
        CTNLoopbackHttpsServer::CPrivate* server, QObject* parent);

private:
    void readRequests();
    void startReply(const STNScriptedReply& reply);
    void sendHead();
    void pump();
    void trickle();
    void sendBody(qint64 pieceBytes, bool onePiece);
    // At most `size` bytes of the body from what was sent on; fewer where a pattern's period ends.
    QByteArray bodyPiece(qint64 size) const;
    qint64 bodyEnd() const;
    void endReply();

    QSslSocket* m_socket;
    int m_number;
    CTNLoopbackHttpsServer::CPrivate* m_server;
    QByteArray m_buffer;
    bool m_replying = false;
    // Set once the head is out: bytes written before it (a TLS session ticket) must not start the body.
    bool m_headSent = false;
    bool m_closeAfterReply = false;
    STNScriptedReply m_reply;
    qint64 m_bodySize = 0;
    qint64 m_sent = 0;
    QTimer m_trickle;
};
