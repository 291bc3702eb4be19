#pragma once

#include "STNObjectStoreSettings.h"
#include "STNUploadCertificate.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <mutex>

class CTNObjectPut;

// Puts files into object storage with one certificate's temporary credentials: each file one
// signed PUT to the certificate's endpoint and bucket under the certificate's key, over verified
// https only. The credentials go into the signature and the token header, never into a log.
//
// Threads: PutObjectFromFile runs on the calling thread (whose events it processes meanwhile);
// disableRequests may come from any thread.
class CTNUploadManager {
public:
    // Bytes of the file sent so far, the file's size, and the path given to PutObjectFromFile.
    using ProgressCallback = std::function<void(qint64 transferred, qint64 total, const QString& localPath)>;

    CTNUploadManager(const STNUploadCertificate& certificate, const STNObjectStoreSettings& settings);
    ~CTNUploadManager();

    CTNUploadManager(const CTNUploadManager&) = delete;
    CTNUploadManager& operator=(const CTNUploadManager&) = delete;

    void setProgressCallback(ProgressCallback callback) { m_progress = std::move(callback); }

    // Stores the file under the certificate's key; true once the store answered with the object's
    // ETag. The outcome goes to standard output (the ETag, or the store's code, message and
    // request id).
    bool PutObjectFromFile(const QString& localPath);
    // Ends the running put and fails every later one at once.
    void disableRequests();

private:
    struct SError {
        QString code;
        QString message;
        QString requestId;
    };
    bool put(const QString& localPath, QByteArray& etag, SError& error);

    STNUploadCertificate m_certificate;
    QByteArray m_bucket;
    STNObjectStoreSettings m_settings;
    ProgressCallback m_progress;

    std::mutex m_mutex;
    bool m_disabled = false;
    CTNObjectPut* m_running = nullptr;
};
