#include "CTNProjectDownloadTask.h"

#include "CTNHttpGetEffectManager.h"
#include "CTNHttpThreadManager.h"
#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"
#include "TNCloudDownloadPlan.h"
#include "VxHandOffAnnotations.h"

#include <QFile>
#include <QThread>

namespace {

const QString kSplit = QStringLiteral("-split-");

} // namespace

CTNProjectDownloadTask::CTNProjectDownloadTask()
    : m_thread(new QThread)
{
    qRegisterMetaType<SProjectInfo>("SProjectInfo");
    moveToThread(m_thread);
    // The documented way to free an object of a thread: its deferred deletion runs as the thread ends.
    connect(m_thread, &QThread::finished, this, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    connect(this, &CTNProjectDownloadTask::start, this, &CTNProjectDownloadTask::onStartTask);
    CTNHttpGetEffectManager* service = CTNHttpGetEffectManager::getInstance();
    connect(service, &CTNHttpGetEffectManager::signalloadFileProgress, this,
        &CTNProjectDownloadTask::onDownloadTaskProgress);
    connect(service, &CTNHttpGetEffectManager::signalloadFileFinish, this,
        &CTNProjectDownloadTask::onloadFileFinishFinish);
    // Made here on the GUI thread, the calls carry nothing but their arguments, which Qt copies:
    // a call still queued when the task ends is skipped.
    connect(this, &CTNProjectDownloadTask::requestDownload, service,
        [service, finished = m_finished](QString id, QString localPath, QString url) {
            if (finished->load())
                return;
            // A refused transfer would never be answered: say so the way a failed one does.
            if (!service->downLoadFile(id, localPath, url, true))
                emit service->signalloadFileFinish(id, false, QStringLiteral("download refused"));
        });
    connect(this, &CTNProjectDownloadTask::requestWithdrawal, service,
        [](QString prefix) { CTNHttpThreadManager::getInstance()->cancelTasks(prefix); });
    m_thread->start(QThread::InheritPriority);
}

CTNProjectDownloadTask::~CTNProjectDownloadTask() = default;

void CTNProjectDownloadTask::setProjectInfo(const SProjectInfo& info)
{
    const std::lock_guard<std::mutex> lock(m_givenLock);
    m_given = info;
}

void CTNProjectDownloadTask::endTask(int waitMs)
{
    m_finished->store(true);
    {
        const std::lock_guard<std::mutex> lock(m_givenLock);
        CTNHttpThreadManager::getInstance()->cancelTasks(m_given.projectId + kSplit);
    }
    QThread* thread = m_thread;
    thread->quit();
    thread->wait(static_cast<unsigned long>(waitMs));
}

void CTNProjectDownloadTask::onStartTask()
{
    {
        const std::lock_guard<std::mutex> lock(m_givenLock);
        m_info = m_given;
    }
    if (m_info.infoUrl.isEmpty()) {
        fail(tr("cloud Pro is Empty!"));
        return;
    }
    CTNHttpGetEffectManager* service = CTNHttpGetEffectManager::getInstance();
    if (!m_info.coverUrl.isEmpty()) {
        const QString coverPath = cloudDraftFilePath(m_info, m_info.coverUrl, QString(), true);
        if (coverPath.isEmpty() || !service->syncDownLoadFile(m_info.coverUrl, coverPath, m_info.coverUrl))
            CVxMessageLogger().error("cover download failed!");
        else
            m_info.coverPath = coverPath;
    }
    const QString infoPath = cloudProjectFilePath(m_info, m_info.infoUrl);
    if (infoPath.isEmpty()) {
        fail(tr("cloud Pro is Empty!"));
        return;
    }
    QFile::remove(infoPath);
    if (m_finished->load())
        return;
    if (!service->syncDownLoadFile(m_info.infoUrl, infoPath, m_info.infoUrl)) {
        const QString message = service->lastError();
        CVxMessageLogger().error("%s", qPrintable(message));
        fail(message);
        return;
    }
    m_info.jsoninfoPath = infoPath;
    if (m_finished->load() || !startTransfers() || m_finished->load())
        return;
    reportProgress(0.1f, 0, 0);
    reportStatus(false, false, QString());
}

bool CTNProjectDownloadTask::startTransfers()
{
    CTNHttpGetEffectManager* service = CTNHttpGetEffectManager::getInstance();
    m_received = 0;
    m_total = 0;
    m_files.clear();
    HTTP::CTNHttpGetResourceOutput resources;
    resources.folder = CTNSDKCommonInterface::getCloudProjectCacheDir();
    service->syncGetResourceList(m_info.projectId, resources);
    TNCloudFileMap files;
    if (collectFootageFiles(m_info, m_info.jsoninfoPath, resources.resourceUrlMap, files)) {
        QList<STNInnerAssetGroup> groups;
        if (readInnerAssetGroups(m_info.jsoninfoPath, groups)) {
            QMap<QString, STNMaterialUrlInfo> materials;
            const QStringList ids = innerAssetIds(groups);
            if (!ids.isEmpty())
                service->getMaterialUrl(ids, materials);
            collectInnerAssetFiles(m_info, groups, materials, files);
        }
    }
    const QString packagePath = cloudProjectFilePath(m_info, m_info.multiProjectUrl);
    if (packagePath.isEmpty()) {
        fail(tr("cloud Pro is Empty!"));
        return false;
    }
    m_info.tempalePath = packagePath;
    for (auto file = files.constBegin(); file != files.constEnd(); ++file)
        m_files.append({ file.key(), file.value() });
    m_files.append({ m_info.multiProjectUrl, packagePath });
    for (const STNDownloadFileItem& item : qAsConst(m_files)) {
        QFile::remove(item.localPath);
        emit requestDownload(transferId(item.url), item.localPath, item.url);
    }
    readAspectRatios(m_info, m_info.jsoninfoPath);
    return true;
}

// Qt copies the record into its posted events under a lock ThreadSanitizer cannot see: the
// hand-over is announced and the copy left unrecorded.
void CTNProjectDownloadTask::reportStatus(bool isFailed, bool isFinish, const QString& message)
{
    VxAnnounceHandOff(this);
    const CVxUnrecordedAccesses unrecorded;
    emit signalUpdateDownloadStatu(m_info, isFailed, isFinish, message);
}

void CTNProjectDownloadTask::reportProgress(float progress, qint64 cur, qint64 total)
{
    VxAnnounceHandOff(this);
    const CVxUnrecordedAccesses unrecorded;
    emit signalDownloadTaskProgress(m_info, progress, cur, total);
}

void CTNProjectDownloadTask::fail(const QString& message)
{
    // A blocking request may end after the removal: the task then only goes.
    if (!m_finished->load())
        reportStatus(true, false, message);
}

QString CTNProjectDownloadTask::transferId(const QString& url) const
{
    return m_info.projectId + kSplit + url;
}

int CTNProjectDownloadTask::itemOf(const QString& transferId) const
{
    for (int i = 0; i < m_files.size(); ++i) {
        if (this->transferId(m_files.at(i).url) == transferId)
            return i;
    }
    return -1;
}

void CTNProjectDownloadTask::onDownloadTaskProgress(QString proid, qlonglong cur, qlonglong total)
{
    const int index = itemOf(proid);
    if (m_finished->load() || index < 0)
        return;
    m_files[index].receivedBytes = cur;
    m_files[index].totalBytes = total;
    m_received = 0;
    m_total = 0;
    for (const STNDownloadFileItem& item : qAsConst(m_files)) {
        m_received += item.receivedBytes;
        m_total += item.totalBytes;
    }
    if (m_received != m_total && m_total > 0) {
        const double share = static_cast<double>(m_received) / static_cast<double>(m_total);
        reportProgress(static_cast<float>(share + static_cast<double>(0.1f)), m_received, m_total);
    }
}

void CTNProjectDownloadTask::onloadFileFinishFinish(QString taskid, bool bsuccess, QString msg)
{
    const int index = itemOf(taskid);
    if (m_finished->load() || index < 0)
        return;
    if (!bsuccess) {
        // The other transfers are of no use any more; nothing of this download counts as done.
        fail(msg);
        m_finished->store(true);
        emit requestWithdrawal(m_info.projectId + kSplit);
        return;
    }
    m_files[index].complete = true;
    for (const STNDownloadFileItem& item : qAsConst(m_files)) {
        if (!item.complete)
            return;
    }
    m_finished->store(true);
    reportStatus(false, true, QString());
}
