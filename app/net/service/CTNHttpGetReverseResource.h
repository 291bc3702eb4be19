#pragma once

#include "CTNHttpJobOutputs.h"
#include "CTNHttpResourceOutputs.h"
#include "ETNUPLOADTYPE.h"
#include "SResourceInfo.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

// A cloud resource reversed by the cloud-project server: the server is asked to reverse it, its
// job is polled once a second until it ends, then the reversed resource's record is taken and its
// playlist looked for beside the clip's local one. Progress is one signal: 0 to 90 while the job
// runs, 100 when the reversed playlist is there, -1 for any failure. Only the answers to its own
// resource and job reach it; after a cancel it reports nothing more.
//
// Threads: lives on the thread that made it (the GUI thread), where the service answers.
class CTNHttpGetReverseResource : public QObject {
    Q_OBJECT

public:
    explicit CTNHttpGetReverseResource(QObject* parent = nullptr);
    ~CTNHttpGetReverseResource() override;

    // The resource and the local path of the clip's playlist; the path becomes the reversed
    // playlist's once it is found.
    void setReverseResource(qulonglong resourceId, const QString& localPath);
    // -1 at once for a resource id of 0 or when no server is configured.
    void beginReverse();
    void cancelReverse();
    // The reversed resource, with its id in decimal.
    SResourceInfo reverseResourceInfo() const;
    QString localPath() const { return m_localPath; }

signals:
    void signalReverseProgress(float val);

private slots:
    void on_GetResourceReverse(QString taskId, HTTP::CTNHttpGetResourceReverseOutput output, QString msg, bool success);
    void on_ReverseJobProgress(QString taskid, HTTP::CTNHttpJobProgressOutput progress, QString msg, ETNUPLOADTYPE type);

private:
    void ask();
    void poll(const QString& jobId);
    void stopPolling();
    void fail(const char* why);

    bool m_finished = false;
    qulonglong m_resourceId = 0;
    QString m_localPath;
    QString m_jobId;
    QPointer<QTimer> m_pollTimer;
    SResourceInfo m_reversed;
};
