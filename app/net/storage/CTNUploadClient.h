#pragma once

#include "CTNInlineRequestStop.h"
#include "STNObjectStoreSettings.h"
#include "STNUploadCertificate.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>

class CTNUploadManager;

// Puts a batch of local files into object storage on a thread of its own: for each file a
// certificate from the cloud server, then the file under the certificate's key. The end of the
// batch hands back the certificates of the files stored, by the caller's keys; a file whose
// certificate or put failed is not among them, so that nothing is registered that the store
// does not hold.
//
// Threads: made and destroyed on the GUI thread, where its signals are emitted: the run hands
// them over through the GUI thread's event queue. One batch runs at a time; setUploadTask waits
// for the previous run to end. Destroying the client aborts the running certificate request or
// put, stops the batch and gives no result. The cloud service (CTNHttpGetEffectManager) must have
// been made on the GUI thread before the first batch.
class CTNUploadClient : public QThread {
    Q_OBJECT

public:
    explicit CTNUploadClient(QObject* parent = nullptr);
    ~CTNUploadClient() override;

    // The files by the caller's keys; those missing now are logged and left out. Starts the run.
    void setUploadTask(const QMap<QString, QString>& files, const QString& uuid);
    // One file, its path as its key.
    void uploadFile(const QString& path);
    // For tests: the store client's limits.
    void setStoreSettings(const STNObjectStoreSettings& settings) { m_settings = settings; }

signals:
    // A file being stored and the fraction of the whole batch done, 0 to 1.
    void signalTransferProgress(QString str, float progress);
    // Once at the end of a batch that was not stopped.
    void signalCertificateinfo(map_upload_task certificates);

protected:
    void run() override;

private:
    // The manager of the file's certificate, or none once the client is stopping.
    CTNUploadManager* replaceManager(const STNUploadCertificate* certificate);
    void reportProgress(qint64 transferred, qint64 total, const QString& localPath);
    // Runs the call on the client's own thread, after what the run wrote before.
    template <typename Call> void deliver(Call call);

    QStringList m_fileList;
    QMap<QString, QString> m_fileMap;
    QString m_uuid;
    STNObjectStoreSettings m_settings;

    // Guards the manager against the destructor's abort, and the stop against the result.
    std::mutex m_mutex;
    std::unique_ptr<CTNUploadManager> m_uploadManager;
    std::atomic<bool> m_stop { false };
    // Ends a certificate request that the server keeps waiting.
    CTNInlineRequestStop m_certificateStop;
};
