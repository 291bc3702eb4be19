#pragma once

#include "CTNHttpBodyReader_p.h"
#include "STNObjectStoreSettings.h"
#include "TNHttpResponseHead_p.h"
#include "TNObjectStoreRequest.h"

#include <QByteArray>
#include <QObject>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

class QFile;
class QSslSocket;

// One PUT of a file's bytes over a connection of its own in the calling thread. The file is read
// piece by piece as the socket drains, so that memory stays flat whatever its size. The peer is
// verified with the given TLS settings and no error is ignored. An answer that comes before the
// body is all sent (a refusal) ends the put at once.
class CTNObjectPut : public QObject {
    Q_OBJECT
public:
    struct SOutcome {
        // A 2xx answer came.
        bool success = false;
        bool aborted = false;
        int status = 0;
        QByteArray etag;
        QByteArray requestId;
        // The answer's body, at most 64 KiB of it (an error's XML).
        QByteArray body;
        // Why no answer came: the connection's or the file's failure, or the time-out.
        QString errorString;
    };

    // The head's request line, Host and Content-Length are the put's own; `headers` are the rest.
    CTNObjectPut(const QUrl& url, const TNStoreHeaders& headers, QFile& file, const QSslConfiguration& tls,
        const STNObjectStoreSettings& settings, QObject* parent = nullptr);
    ~CTNObjectPut() override;

    void start();
    // Closes the connection; finished follows with an aborted outcome.
    void abort();
    const SOutcome& outcome() const { return m_outcome; }

signals:
    // Bytes of the body handed to the connection, and the body's size.
    void progress(qint64 sent, qint64 total);
    // Once, when the answer is whole or the put failed.
    void finished();

private:
    void sendHead();
    void pump();
    void onBytesWritten(qint64 bytes);
    void readAnswer();
    bool readHead();
    void onSocketError();
    void onTimeout();
    void succeedOrRefuse();
    void fail(const QString& errorString);
    void end();
    void closeSocket();

    QUrl m_url;
    TNStoreHeaders m_headers;
    QFile& m_file;
    QSslConfiguration m_tls;
    STNObjectStoreSettings m_settings;
    QSslSocket* m_socket = nullptr;
    QTimer m_idle;
    qint64 m_total = 0;
    qint64 m_headBytes = 0;
    qint64 m_queued = 0;
    qint64 m_written = 0;
    qint64 m_announced = -1;
    QByteArray m_answer;
    bool m_headRead = false;
    STNHttpResponseHead m_head;
    CTNHttpBodyReader m_body;
    bool m_ended = false;
    SOutcome m_outcome;
};
