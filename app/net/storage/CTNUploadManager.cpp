#include "CTNUploadManager.h"

#include "CTNObjectPut_p.h"
#include "STNObjectStoreError.h"
#include "TNNetworkTrust.h"
#include "TNObjectStoreRequest.h"
#include "VxHandOffAnnotations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QMimeDatabase>

#include <iostream>

namespace {

QString managerText(const char* text)
{
    return QCoreApplication::translate("CTNUploadManager", text);
}

} // namespace

CTNUploadManager::CTNUploadManager(const STNUploadCertificate& certificate, const STNObjectStoreSettings& settings)
    : m_certificate(certificate)
    , m_bucket(certificate.bucket.toLatin1())
    , m_settings(settings)
{
}

CTNUploadManager::~CTNUploadManager() = default;

bool CTNUploadManager::PutObjectFromFile(const QString& localPath)
{
    QByteArray etag;
    SError error;
    if (put(localPath, etag, error)) {
        std::cout << "CTNUploadManager::PutObjectFromFile"
                  << " success, ETag:" << etag.constData() << std::endl;
        return true;
    }
    std::cout << "CTNUploadManager::PutObjectFromFile"
              << " fail"
              << ",code:" << error.code.toStdString() << ",message:" << error.message.toStdString()
              << ",request_id:" << error.requestId.toStdString() << std::endl;
    qDebug() << error.code << error.message;
    return false;
}

void CTNUploadManager::disableRequests()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_disabled = true;
    // The put lives on the uploading thread: it is stopped there, between two of its steps. Qt
    // orders the post with a lock ThreadSanitizer cannot see, so its bookkeeping goes unrecorded.
    if (m_running) {
        const CVxUnrecordedAccesses unrecorded;
        QMetaObject::invokeMethod(m_running, &CTNObjectPut::abort, Qt::QueuedConnection);
    }
}

bool CTNUploadManager::put(const QString& localPath, QByteArray& etag, SError& error)
{
    const QByteArray key = m_certificate.relativePath.toLatin1();
    const QUrl url = objectStoreUrl(m_certificate.endpoint, m_certificate.bucket, QString::fromLatin1(key));
    if (!url.isValid()) {
        error = { QStringLiteral("InvalidEndpoint"), managerText("The storage address is not a secure one."), {} };
        return false;
    }
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        error = { QStringLiteral("FileError"), file.errorString(), {} };
        return false;
    }

    const QByteArray contentType
        = QMimeDatabase().mimeTypeForFile(localPath, QMimeDatabase::MatchExtension).name().toLatin1();
    const QByteArray date = objectStoreDate(QDateTime::currentDateTimeUtc());
    TNStoreHeaders headers { { "Date", date }, { "Content-Type", contentType } };
    if (!m_certificate.securityToken.isEmpty())
        headers.append({ ObjectStoreSecurityTokenHeader, m_certificate.securityToken.toLatin1() });
    const QByteArray signature = objectStoreSignature(m_certificate.secretAccessKey.toLatin1(), "PUT", QByteArray(),
        contentType, date, headers, '/' + m_bucket + '/' + key);
    headers.append({ "Authorization", "OSS " + m_certificate.accessKeyId.toLatin1() + ':' + signature });

    CTNObjectPut request(url, headers, file, networkAddedAuthorities(), m_settings);
    QEventLoop loop;
    QObject::connect(&request, &CTNObjectPut::finished, &loop, &QEventLoop::quit);
    if (m_progress) {
        QObject::connect(&request, &CTNObjectPut::progress,
            [this, &localPath](qint64 sent, qint64 total) { m_progress(sent, total, localPath); });
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_disabled) {
            error = { QStringLiteral("RequestDisabled"), managerText("Operation canceled"), {} };
            return false;
        }
        m_running = &request;
    }
    request.start();
    loop.exec();
    // The thread's quit ends every loop in it, this one too.
    request.abort();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_running = nullptr;
    }

    const CTNObjectPut::SOutcome& outcome = request.outcome();
    if (outcome.success) {
        etag = outcome.etag;
        return true;
    }
    STNObjectStoreError refusal;
    if (outcome.status >= 300 && refusal.parse(outcome.body)) {
        error = { refusal.code, refusal.message, refusal.requestId };
        return false;
    }
    error.requestId = QString::fromLatin1(outcome.requestId);
    if (outcome.aborted)
        error.code = QStringLiteral("RequestDisabled");
    else if (outcome.status >= 300)
        error.code = QStringLiteral("ServerError:%1").arg(outcome.status);
    else
        error.code = QStringLiteral("RequestError");
    error.message = outcome.errorString.isEmpty() ? managerText("The storage gave no reason.") : outcome.errorString;
    return false;
}
