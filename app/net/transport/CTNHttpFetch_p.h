#pragma once

#include "CTNHttpBodyReader_p.h"
#include "TNHttpResponseHead_p.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QSslConfiguration>
#include <QStringList>
#include <QUrl>

class CTNDownloadTarget;
class QSslSocket;

// One GET whose body streams into a download target, over a connection of its own in the calling
// thread: nothing crosses threads, and the bytes go from the socket to the file through one
// reused buffer. Follows redirects that keep the connection at least as safe (at most 50). An
// https peer is verified with the given TLS settings and no error is ignored.
class CTNHttpFetch : public QObject {
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct SOutcome {
        bool success = false;
        int status = 0;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QString errorString;
        QStringList sslErrors;
    };

    CTNHttpFetch(const QUrl& url, const Headers& headers, const QSslConfiguration& tls, CTNDownloadTarget& target,
        QObject* parent);
    ~CTNHttpFetch() override;

    void start();
    // Closes the connection at once; nothing is announced after.
    void abort();
    const SOutcome& outcome() const { return m_outcome; }

signals:
    void progress(qlonglong received, qlonglong total);
    // Once, when the body is whole or the fetch failed (see outcome()).
    void finished();

private:
    void connectTo(const QUrl& url);
    void sendRequest();
    void scheduleDrain();
    void drain();
    bool readHead();
    // Hands body bytes to the target; false when the fetch failed on them.
    bool feedBody(const char* data, qint64 size);
    void followRedirect();
    void onSocketError();
    void succeed();
    void fail(QNetworkReply::NetworkError error, const QString& errorString);
    void closeSocket();

    QUrl m_url;
    Headers m_headers;
    QSslConfiguration m_tls;
    CTNDownloadTarget& m_target;
    QSslSocket* m_socket = nullptr;
    QByteArray m_headBytes;
    bool m_headRead = false;
    STNHttpResponseHead m_head;
    CTNHttpBodyReader m_body;
    QByteArray m_chunk;
    bool m_drainQueued = false;
    bool m_ended = false;
    int m_redirects = 0;
    qint64 m_received = 0;
    SOutcome m_outcome;
};
