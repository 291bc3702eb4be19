#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class CTNDownloadTarget;
class CTNHttpFetch;
class CTNHttpTaskParameter;
struct CTNHttpTaskResponse;
class CTNNetworkAccessManager;
class CVxWaitableEvent;
class QNetworkRequest;
class QTimer;

// Runs one request at a time and writes its outcome into the request's response. It lives in one
// thread with its network manager, timer and replies: a worker's (execute), the caller's (execute,
// which keeps the caller's events flowing until the answer) or a thread of its own (a
// CTNDownloadRequestEvent posted to it, whose waitable event it sets when the request ends).
// requestStop and setLogHook may be called from any thread; everything else from its own.
//
// Every request goes over http or https only; https peers are always verified (TNNetworkTrust.h).
// The time-out is an inactivity limit: it fires only after the request's timeout without progress.
// A request that times out or is stopped is aborted at once, and nothing it does later counts.
//
// A download (kind 4) goes over a connection of its own in this thread (CTNHttpFetch_p.h), its body
// streaming from the socket into the file; the other kinds go through the network manager.
//
// The topics live in CTNHTTPSynchronization.cpp (running and waiting), _send.cpp (the request of
// each kind) and _reply.cpp (progress, replies, time-outs).
class CTNHTTPSynchronization : public QObject {
    Q_OBJECT
public:
    // Receives the transport's trace texts, never a header or a body; the text's extra is the
    // request's task id. Without a hook the texts are dropped.
    using LogHook = void (*)(const QString& text, const QString& extra);
    static void setLogHook(LogHook hook);

    explicit CTNHTTPSynchronization(QObject* parent = nullptr);
    ~CTNHTTPSynchronization() override;

    // The request to run; not owned.
    void setTask(CTNHttpTaskParameter* task) { m_task = task; }
    // Sends the request and returns its response once it has ended (or a stop was requested); null
    // without a request. The calling thread's events are processed meanwhile.
    CTNHttpTaskResponse* execute();
    // Ends a running execute within 20 milliseconds, the request failing as cancelled; a stop
    // asked before execute keeps the request from being sent. Any thread.
    void requestStop();

public slots:
    void slotUploadProgress(qlonglong nReceivedBytes, qlonglong nTotalBytes);
    void slotDownloadProgress(qlonglong nReceivedBytes, qlonglong nTotalBytes);
    void slotReplyFinished(QNetworkReply* pReply);
    void slotTimeOut();

protected:
    void customEvent(QEvent* event) override;

private:
    void ensureManager(CVxWaitableEvent* completionEvent);
    void waitForEnd();

    // Sends the request; false when it could not be sent (the response then says why, unless the
    // request was incomplete).
    bool sendRequest();
    bool isComplete() const;
    QNetworkRequest buildRequest() const;
    bool startNetworkReply(QNetworkRequest& request);
    QNetworkReply* startReply(QNetworkRequest& request);
    QNetworkReply* startFileUpload(QNetworkRequest& request, bool asPart);
    bool startDownload(const QNetworkRequest& request);
    void watchReply(QNetworkReply* reply);

    void handleReply(QNetworkReply* reply);
    void onFetchFinished();
    void stopFetch();
    void traceFailure(int status, QNetworkReply::NetworkError error, const QString& errorString) const;
    QString failureText(int status, QNetworkReply::NetworkError error, const QString& errorString) const;
    // Aborts the running reply, the request failing with the text.
    void giveUp(const QString& errorText);
    void answer(bool success, const QString& errorText);
    void endRequest();
    void trace(const QString& text) const;

    CTNNetworkAccessManager* m_manager = nullptr;
    CTNHttpTaskParameter* m_task = nullptr;
    QTimer* m_timer = nullptr;
    QNetworkReply* m_reply = nullptr;
    CTNHttpFetch* m_fetch = nullptr;
    std::unique_ptr<CTNDownloadTarget> m_download;
    QStringList m_sslErrors;
    bool m_busy = false;
    std::atomic<int> m_stopRequested { 0 };
};
