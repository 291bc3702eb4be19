#pragma once

#include "SProjectInfo.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

class QThread;

// One file of a running cloud download.
struct STNDownloadFileItem {
    QString url;
    QString localPath;
    qint64 totalBytes = 0;
    qint64 receivedBytes = 0;
    // Its transfer reported success.
    bool complete = false;
};

// Brings one cloud project down into a local draft folder: the cover, the info file, the footage,
// the inner-asset packages and the project package. The blocking requests of the start wait on
// the task's own thread; the transfers are handed to the network service by queued calls to its
// thread, each file written beside its target and renamed when whole. The download is complete
// only when every transfer reported success, never because files exist.
//
// Threads: made, filled and ended on the GUI thread; its slots run on its own worker thread, and
// it reports only through queued signals, whose receivers accept the hand-over of the record
// (VxAcceptHandOff with the task) before they read it.
class CTNProjectDownloadTask : public QObject {
    Q_OBJECT

public:
    CTNProjectDownloadTask();

    // GUI thread, before start.
    void setProjectInfo(const SProjectInfo& info);
    // GUI thread. The task stops reporting, withdraws its transfers and quits its thread, waiting
    // at most waitMs for it; the task and its thread are deleted once the step that runs ends.
    void endTask(int waitMs);

signals:
    void start();
    // (info, true, false, message) when the download fails; (info, false, false, "") once every
    // transfer was started; (info, false, true, "") when every file arrived.
    void signalUpdateDownloadStatu(SProjectInfo info, bool isFailed, bool isFinish, QString message);
    // From 0.1 (transfers started) to just under 1.1.
    void signalDownloadTaskProgress(SProjectInfo proinfo, float progress, qint64 cur, qint64 total);
    // To the network service's thread, by connections made there.
    void requestDownload(QString transferId, QString localPath, QString url);
    void requestWithdrawal(QString transferPrefix);

private slots:
    void onStartTask();
    void onDownloadTaskProgress(QString proid, qlonglong cur, qlonglong total);
    void onloadFileFinishFinish(QString taskid, bool bsuccess, QString msg);

private:
    ~CTNProjectDownloadTask() override;
    // What the start does once the info file is here; false when it failed (and said so).
    bool startTransfers();
    void fail(const QString& message);
    void reportStatus(bool isFailed, bool isFinish, const QString& message);
    void reportProgress(float progress, qint64 cur, qint64 total);
    QString transferId(const QString& url) const;
    int itemOf(const QString& transferId) const;

    QThread* m_thread;
    // The record as given, handed to the worker thread at the start under the lock, which
    // ThreadSanitizer sees where it cannot see Qt's posted events.
    std::mutex m_givenLock;
    SProjectInfo m_given;
    // The worker thread's.
    SProjectInfo m_info;
    QList<STNDownloadFileItem> m_files;
    qint64 m_received = 0;
    qint64 m_total = 0;
    // Shared with the calls queued to the service, which may run after the task is gone.
    std::shared_ptr<std::atomic<bool>> m_finished = std::make_shared<std::atomic<bool>>(false);
};
