#pragma once

#include "CTNLoopbackHttpsServer.h"
#include "TNTestCertificates.h"

#include <QMap>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <condition_variable>
#include <mutex>

// At most `size` bytes of the pattern from `offset` on, without a copy: a span may end early, where
// the pattern's period does.
QByteArray patternSpan(qint64 offset, qint64 size);

// The reason phrase a loopback server sends with the status.
QByteArray loopbackReasonPhrase(int status);

// The listening socket, on the server's thread; each accepted connection becomes a child.
class CTNLoopbackListener : public QTcpServer {
public:
    CTNLoopbackListener(CTNLoopbackHttpsServer::CPrivate* server, const QSslConfiguration& configuration)
        : m_server(server)
        , m_configuration(configuration)
    {
    }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    CTNLoopbackHttpsServer::CPrivate* m_server;
    QSslConfiguration m_configuration;
};

// The state the test's threads and the server's thread share, under one mutex.
class CTNLoopbackHttpsServer::CPrivate {
public:
    CTNLoopbackHttpsServer::Responder responderFor(const QString& path) const;
    void record(const STNRecordedRequest& request);
    int newConnection();

    STNTestCertificates certificates;
    QTemporaryDir folder;
    QString authorityFile;
    QThread thread;
    CTNLoopbackListener* listener = nullptr;
    quint16 port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable recorded;
    QMap<QString, CTNLoopbackHttpsServer::Responder> responders;
    QList<STNRecordedRequest> requests;
    int connections = 0;
};
