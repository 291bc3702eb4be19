// What file transfers report back to the bridge: the awaited upload and download.
#include "CTNEngineManager.h"

#include "CVxMessageLogger.h"

#include <QDebug>

void CTNEngineManager::receiveUploadResults(map_upload_task result)
{
    if (result.isEmpty()) {
        m_uploadState = kUploadEmpty;
        return;
    }
    for (auto it = result.cbegin(); it != result.cend(); ++it) {
        if (it.key().isEmpty() || it.key() != m_awaitedUploadKey)
            continue;
        m_uploadedObjectAddress = it->host + QLatin1Char('/') + it->relativePath;
        m_uploadedProjectId = it->projectId;
        m_uploadState = kUploadFinished;
        qDebug() << "project id:" << it->projectId << "object id:" << it->objectId;
        return;
    }
}

void CTNEngineManager::receiveDowloadResults(QString taskId, bool result, QString errMsg)
{
    if (taskId.isEmpty())
        return;
    const CVxMessageLogger log;
    if (!result && !errMsg.isEmpty())
        log.error("task:[%s] download failed:[%s]!", taskId.toUtf8().constData(), errMsg.toUtf8().constData());
    if (taskId != m_awaitedDownloadTaskId) {
        log.error("download task[%s] error!", taskId.toUtf8().constData());
        return;
    }
    m_downloadResult = result;
    emit signal_finishDownloadFile();
}
