#pragma once

#include "TNSpeechServiceSettings.h"

#include <QDateTime>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class CTNWebSocketClient;

// The dictation service's client: runs one file of 16 kHz 16-bit mono PCM through the signed secure
// websocket of the configured service and collects the replies, while the caller waits in a nested
// event loop. The wait ends at the last reply, the usage limit, a failure (a closed connection, an
// error code, no reply within the time-out) or stop. The API key and secret, and the signed address
// that carries the authorization, never reach a log.
//
// Threads: GUI thread (the client's sender runs on its own thread).
class CTNiatAPI : public QObject {
    Q_OBJECT

public:
    static constexpr int kLimitReachedCode = 11201;
    static constexpr int kAudioEndedCode = 10160;
    static constexpr int kFrameBytes = 9000;

    explicit CTNiatAPI(QObject* parent = nullptr);
    ~CTNiatAPI() override;

    // Why the service cannot be used as configured (a setting unset, an address other than "wss");
    // empty when it can.
    static QString configurationProblem(const STNSpeechServiceSettings& service);
    // The address with its query of authorization, date and host added, fully encoded.
    static QString signUrl(const QString& address, const QString& apiKey, const QString& apiSecret,
        const QDateTime& now = QDateTime::currentDateTimeUtc());
    // The date text the signature covers: "Mon,14 Dec 2026 21:05:09 GMT".
    static QString signatureDate(const QDateTime& now);
    // The JSON frames of the file's audio, opening, middle and closing; none when it cannot be read.
    static QStringList audioFrames(const QString& pcmPath, const QString& appId);

    // Runs the file through the service of the settings; true when the service ended the file
    // normally. replies holds what came, limitReached and failure what went wrong.
    bool recognizeFile(const QString& pcmPath);
    bool isLimitReached() const { return m_limitReached; }
    // Empty unless the last file ended by a failure.
    QString failure() const { return m_failure; }
    QStringList replies() const { return m_replies; }
    void stop();
    // The longest wait for the connection and between two replies.
    void setReplyTimeout(int milliseconds) { m_replyTimeoutMs = milliseconds; }

public slots:
    void slotWBCReceivedText(QString val);

private:
    void fail(const QString& reason);
    void endWait();

    QPointer<CTNWebSocketClient> m_client;
    QStringList m_replies;
    bool m_limitReached = false;
    bool m_ended = false;
    bool m_stopped = false;
    QString m_failure;
    int m_replyTimeoutMs = 15000;
    QTimer m_replyTimer;
    QEventLoop m_loop;
};
