#pragma once

#include "CTNHttpBodyReader_p.h"
#include "STNObjectStoreSettings.h"
#include "TNHttpResponseHead_p.h"
#include "TNObjectStoreRequest.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QTimer>
#include <QUrl>

class CTNTlsStream;
class QFile;

// One PUT of a file's bytes over a connection of its own in the calling thread. The file is read
// piece by piece into one reused buffer as the connection drains, so that memory stays flat
// whatever its size. The peer is verified against the given authorities and the system's. An
// answer that comes before the body is all sent (a refusal) ends the put at once.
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
    // `authorities` are trusted beside the system's.
    CTNObjectPut(const QUrl& url, const TNStoreHeaders& headers, QFile& file, const QList<QSslCertificate>& authorities,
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
    void announce(qint64 sent);
    void readAnswer(const QByteArray& bytes);
    bool readHead();
    void onClosed();
    void onTimeout();
    void watchSilence(int limitMs);
    void succeedOrRefuse();
    void fail(const QString& errorString);
    void end();
    void closeSocket();

    QUrl m_url;
    TNStoreHeaders m_headers;
    QFile& m_file;
    QList<QSslCertificate> m_authorities;
    STNObjectStoreSettings m_settings;
    CTNTlsStream* m_stream = nullptr;
    // The silence limit: the timer fires at the earliest moment it can run out, and looks at the
    // time since the last progress, so that progress costs no timer restart.
    QTimer m_idle;
    QElapsedTimer m_sinceProgress;
    int m_limitMs = 0;
    qint64 m_total = 0;
    // The head, then each piece of the file: the bytes the connection has not taken yet are from
    // m_pendingAt to its end.
    QByteArray m_pending;
    int m_pendingAt = 0;
    bool m_headSent = false;
    qint64 m_queued = 0;
    qint64 m_sent = 0;
    qint64 m_announced = -1;
    QByteArray m_answer;
    bool m_headRead = false;
    STNHttpResponseHead m_head;
    CTNHttpBodyReader m_body;
    bool m_ended = false;
    SOutcome m_outcome;
};
