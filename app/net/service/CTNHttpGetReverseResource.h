#pragma once

#include "CTNHttpJobOutputs.h"
#include "CTNHttpResourceOutputs.h"
#include "ETNUPLOADTYPE.h"
#include "SResourceInfo.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>

class QThread;

// A cloud resource reversed by the cloud-project server: the server is asked to reverse it, its
// job is polled once a second until it ends, then the reversed resource's record is taken and its
// playlist looked for beside the clip's local one. Progress is one signal: 0 to 90 while the job
// runs, 100 when the reversed playlist is there, -1 for any failure. Only the answers to its own
// resource and job reach it; after a cancel it reports nothing more, and a finished reverse stays
// finished (a new run takes a new object).
//
// Threads: made without a parent it works on a thread of its own, and its progress reaches the GUI
// queued; with a parent it stays on the parent's thread (the thread is made but idle). Its public
// calls are the GUI thread's. The service's answers come in on the service's thread and are handed
// to the worker under a lock, never inside Qt's events, whose hand-over a race checker cannot see.
// Qt loses a queued call's slot when the receiver goes on its thread while the signal is sent on
// another: a receiver that may go before the reverse (a widget) takes a reverse with a parent.
class CTNHttpGetReverseResource : public QObject {
    Q_OBJECT

public:
    explicit CTNHttpGetReverseResource(QObject* parent = nullptr);
    ~CTNHttpGetReverseResource() override;

    // The resource and the local path of the clip's playlist; the path becomes the reversed
    // playlist's once it is found.
    void setReverseResource(qulonglong resourceId, const QString& localPath);
    // -1 at once for a resource id of 0.
    void beginReverse();
    void cancelReverse();
    // The reversed resource, with its id in decimal.
    SResourceInfo reverseResourceInfo() const;
    QString localPath() const;

signals:
    void start();
    void signalReverseProgress(float val);

private slots:
    void on_StartTask();
    // The answers handed over so far, in their order.
    void takeAnswers();
    void stopPolling();

private:
    struct SAnswer {
        bool isJob = false;
        QString taskId;
        HTTP::CTNHttpGetResourceReverseOutput reverse;
        HTTP::CTNHttpJobProgressOutput job;
        QString message;
        bool success = false;
    };

    void handOver(const SAnswer& answer);
    void on_GetResourceReverse(QString taskId, HTTP::CTNHttpGetResourceReverseOutput output, QString msg, bool success);
    void on_ReverseJobProgress(
        QString taskid, HTTP::CTNHttpJobProgressOutput progress, QString msg, ETNUPLOADTYPE type);
    qulonglong resourceId() const;
    void ask();
    void takeReversed(const SResourceInfo& reversed);
    void poll(const QString& jobId);
    void fail(const char* why);

    std::unique_ptr<QThread> m_thread;
    // Receives the service's answers on the service's thread.
    std::unique_ptr<QObject> m_relay;
    std::atomic<bool> m_finished { false };
    // What the GUI thread sets and reads beside the worker.
    mutable std::mutex m_lock;
    qulonglong m_resourceId = 0;
    QString m_localPath;
    SResourceInfo m_reversed;
    QList<SAnswer> m_inbox;
    // The worker's own.
    QString m_jobId;
    QPointer<QTimer> m_pollTimer;
};
