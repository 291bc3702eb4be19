#include "CTNProjectUploadTask.h"

#include "ITNUploadTaskListener.h"

CTNProjectUploadTask::CTNProjectUploadTask(std::int64_t uploadTime)
    : m_uploadTime(uploadTime)
{
}

void CTNProjectUploadTask::stopTask()
{
    deleteLater();
}

void CTNProjectUploadTask::setUploadTaskInfo(int mode, const QString& projectUuid, const QString& infoJsonPath,
    const QList<STNUploadFileInfo>& files, const FootageFiles& footageFiles,
    const CTNEngineManager::InteractProjectInfo& compileInfo, const STNVideoCreateInfo& videoCreateInfo,
    ITNUploadTaskListener* listener)
{
    m_mode = mode;
    m_projectUuid = projectUuid;
    m_infoJsonPath = infoJsonPath;
    m_files = files;
    m_footageFiles = footageFiles;
    m_compileInfo = compileInfo;
    m_videoCreateInfo = videoCreateInfo;
    m_listener = listener;
    m_listenerObject = listener ? listener->listenerObject() : nullptr;
    emit start();
}

void CTNProjectUploadTask::uploadFile(const STNUploadFileInfo& file)
{
    if (file.name.isEmpty() || file.localPath.isEmpty() || m_projectUuid.isEmpty())
        return;
    m_files.append(file);
}
