#include "CTNProjectTaskManager.h"

#include "CTNProjectDownloadTask.h"
#include "CTNProjectUploadTask.h"

std::unique_ptr<CTNProjectTaskManager> CTNProjectTaskManager::s_instance;

CTNProjectTaskManager* CTNProjectTaskManager::getInstance()
{
    if (!s_instance)
        s_instance.reset(new CTNProjectTaskManager);
    return s_instance.get();
}

void CTNProjectTaskManager::destroyInstance()
{
    s_instance.reset();
}

CTNProjectTaskManager::~CTNProjectTaskManager()
{
    for (const QPointer<CTNProjectUploadTask>& task : qAsConst(m_uploadTasks)) {
        if (task)
            task->stopTask();
    }
    for (CTNProjectDownloadTask* task : qAsConst(m_downloadTasks))
        task->endTask(DownloadEndWait);
}

CTNProjectDownloadTask* CTNProjectTaskManager::addDownloadTask(std::int64_t projectId)
{
    CTNProjectDownloadTask*& task = m_downloadTasks[projectId];
    if (!task)
        task = new CTNProjectDownloadTask;
    return task;
}

CTNProjectDownloadTask* CTNProjectTaskManager::getDownloadTask(std::int64_t projectId) const
{
    return m_downloadTasks.value(projectId);
}

void CTNProjectTaskManager::startDownloadTask(std::int64_t projectId)
{
    if (CTNProjectDownloadTask* task = getDownloadTask(projectId))
        emit task->start();
}

void CTNProjectTaskManager::removeDownloadTask(std::int64_t projectId)
{
    if (CTNProjectDownloadTask* task = m_downloadTasks.take(projectId))
        task->endTask(DownloadEndWait);
}

CTNProjectUploadTask* CTNProjectTaskManager::addUploadTask(std::int64_t uploadTime)
{
    if (m_uploadTasks.contains(uploadTime))
        return nullptr;
    auto* task = new CTNProjectUploadTask(uploadTime);
    m_uploadTasks.insert(uploadTime, task);
    return task;
}

CTNProjectUploadTask* CTNProjectTaskManager::getUploadTask(std::int64_t uploadTime)
{
    const auto entry = m_uploadTasks.find(uploadTime);
    if (entry == m_uploadTasks.end())
        return nullptr;
    if (!entry.value()) {
        m_uploadTasks.erase(entry);
        return nullptr;
    }
    return entry.value();
}

void CTNProjectTaskManager::startUploadTask(std::int64_t uploadTime)
{
    if (!m_uploadTasks.isEmpty() && m_uploadTasks.firstKey() == uploadTime && m_uploadTasks.first())
        emit m_uploadTasks.first()->checkUploadCondition();
}

void CTNProjectTaskManager::removeUploadTask(std::int64_t uploadTime, bool startNext)
{
    if (CTNProjectUploadTask* task = getUploadTask(uploadTime)) {
        task->stopTask();
        m_uploadTasks.remove(uploadTime);
    }
    if (startNext && !m_uploadTasks.isEmpty() && m_uploadTasks.first())
        emit m_uploadTasks.first()->checkUploadCondition();
}
