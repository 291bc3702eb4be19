#include "CTNHttpGetEffectManager.h"

#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"
#include "CVxMessageLogger.h"
#include "TNBlockingRequest.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr unsigned kBlockingDownloadWait = 60000;

} // namespace

bool CTNHttpGetEffectManager::syncDownLoadFile(const QString& taskId, const QString& localPath, const QString& url)
{
    const QString folder = QFileInfo(localPath).absolutePath();
    if (!QDir().mkpath(folder))
        CVxMessageLogger().error("syncDownLoadFile file:%s creat falied", qPrintable(folder));
    CTNHttpTaskParameter task;
    task.setTaskId(taskId);
    task.setTaskType(CTNHttpTaskParameter::Download);
    task.setUrl(url);
    task.setFilePath(localPath);
    if (!executeBlocking(&task, kBlockingDownloadWait))
        CVxMessageLogger().error("downfile %s timeout ", qPrintable(localPath));
    const CTNHttpTaskResponse* response = task.getResponse();
    const bool success = response && response->success;
    const QString error = response ? response->errorText : QString();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_lastError = error;
    }
    if (!success)
        CVxMessageLogger().error("syncDownLoadFile file%s%s", qPrintable(localPath), qPrintable(error));
    return success;
}

void CTNHttpGetEffectManager::setLastError(const QString& text)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_lastError = text;
}

QString CTNHttpGetEffectManager::lastError() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lastError;
}
