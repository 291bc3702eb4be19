#include "CTNUploadClient.h"

#include "CTNAliHelper.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNUploadManager.h"
#include "CVxMessageLogger.h"
#include "VxHandOffAnnotations.h"

#include <QDebug>
#include <QFileInfo>

namespace {

STNCertificateRequest certificateRequestOf(const QString& path, const QString& uuid)
{
    STNCertificateRequest request;
    request.type = 3;
    request.extension = QFileInfo(path).suffix();
    request.isNeedCallback = 0;
    request.uploadModule = CTNAliHelper::getResourceFolderName(path);
    request.isDir = 0;
    request.uuid = uuid;
    return request;
}

} // namespace

CTNUploadClient::CTNUploadClient(QObject* parent)
    : QThread(parent)
{
}

CTNUploadClient::~CTNUploadClient()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_certificateStop.stop();
        if (m_uploadManager)
            m_uploadManager->disableRequests();
    }
    quit();
    wait();
    // The lock orders the run's last steps before this, also for ThreadSanitizer, which does not
    // see QThread::wait.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_uploadManager.reset();
    qDebug() << "destroy upload client.";
}

void CTNUploadClient::setUploadTask(const QMap<QString, QString>& files, const QString& uuid)
{
    wait();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_fileList.clear();
    m_fileMap.clear();
    m_uuid = uuid;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        qDebug() << "key:" << it.key();
        qDebug() << "val:" << it.value();
        if (!QFileInfo::exists(it.value())) {
            CVxMessageLogger().error("upload file:%s is not exists!", qPrintable(it.key()));
            continue;
        }
        m_fileMap.insert(it.key(), it.value());
        if (!m_fileList.contains(it.value()))
            m_fileList.append(it.value());
    }
    start();
}

void CTNUploadClient::uploadFile(const QString& path)
{
    setUploadTask({ { path, path } }, QString());
}

// Qt orders its posted events with a lock ThreadSanitizer cannot see: the hand-over is announced
// to it, and Qt's own bookkeeping of the post is left unrecorded. A client destroyed before the
// call arrives drops it.
template <typename Call> void CTNUploadClient::deliver(Call call)
{
    VxAnnounceHandOff(this);
    const CVxUnrecordedAccesses unrecorded;
    QMetaObject::invokeMethod(
        this,
        [this, call = std::move(call)] {
            VxAcceptHandOff(this);
            call();
        },
        Qt::QueuedConnection);
}

void CTNUploadClient::run()
{
    map_upload_task stored;
    QStringList handled;
    for (auto it = m_fileMap.cbegin(); it != m_fileMap.cend(); ++it) {
        if (m_stop)
            return;
        const QString& path = it.value();
        // Two keys for one file make one upload: the first key in key order gets it.
        if (handled.contains(path))
            continue;
        replaceManager(nullptr);
        STNUploadCertificate certificate;
        if (!CTNHttpGetEffectManager::getInstance()->getCloudServicesCertificate(
                certificateRequestOf(path, m_uuid), certificate, &m_certificateStop))
            continue;
        CTNUploadManager* manager = replaceManager(&certificate);
        if (!manager)
            return;
        const bool success = manager->PutObjectFromFile(path);
        // The certificate of a file the store does not hold would register an object that does
        // not exist.
        if (success)
            stored.insert(it.key(), certificate);
        else
            CVxMessageLogger().info("TARNELLoger:upload aliyun failed!");
        handled.append(path);
        qDebug() << "CTNUploadClient::run()"
                 << "projectid:" << certificate.projectId << tr("upload success") << "bsuccess:" << success;
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_stop)
        deliver([this, stored] { emit signalCertificateinfo(stored); });
}

CTNUploadManager* CTNUploadClient::replaceManager(const STNUploadCertificate* certificate)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_uploadManager.reset();
    if (!certificate || m_stop)
        return nullptr;
    m_uploadManager = std::make_unique<CTNUploadManager>(*certificate, m_settings);
    m_uploadManager->setProgressCallback([this](qint64 transferred, qint64 total, const QString& localPath) {
        reportProgress(transferred, total, localPath);
    });
    return m_uploadManager.get();
}

void CTNUploadClient::reportProgress(qint64 transferred, qint64 total, const QString& localPath)
{
    const int index = m_fileList.indexOf(localPath);
    const double files = qMax(1, m_fileList.size());
    // An empty file is done as soon as it is sent.
    const double done = total > 0 ? double(transferred) / double(total) : 1.0;
    const QString file = index < 0 ? QString() : localPath;
    const float fraction = float(done / files + (index < 0 ? 0 : index) / files);
    deliver([this, file, fraction] { emit signalTransferProgress(file, fraction); });
}
