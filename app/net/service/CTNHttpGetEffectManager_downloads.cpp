#include "CTNHttpGetEffectManager.h"

#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"
#include "CTNHttpThreadManager.h"
#include "CVxMessageLogger.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct SMaterialDownload {
    const char* suffix;
    int priority;
    const char* folderFailure;
};

// By CTNHttpGetEffectManager::EMaterialFile.
const SMaterialDownload kDownloads[] = {
    { "coverid", 5, "CoverPath:%s creat falied" },
    { "bagid", 5, "bagPath:%s creat falied" },
    { "perViewid", 3, "PreviewVideoPath:%s creat falied" },
    { "creatorIconid", 3, "CreatorIconPath:%s creat falied" },
};

} // namespace

bool CTNHttpGetEffectManager::downloadCover(const STNEffectInfo& info)
{
    return queueMaterialDownload(MaterialCover, info.id, info.coverUrl, info.coverPath);
}

bool CTNHttpGetEffectManager::downloadPreviewVideo(const STNEffectInfo& info)
{
    return queueMaterialDownload(MaterialPreviewVideo, info.id, info.previewVideoUrl, info.previewVideoPath);
}

bool CTNHttpGetEffectManager::downloadCreatorIcon(const STNEffectInfo& info)
{
    return queueMaterialDownload(MaterialCreatorIcon, info.id, info.iconUrl, info.iconPath);
}

bool CTNHttpGetEffectManager::queueMaterialDownload(
    EMaterialFile file, const QString& id, const QString& url, const QString& localPath)
{
    if (id.isEmpty() || url.isEmpty() || localPath.isEmpty())
        return false;
    const SMaterialDownload& kind = kDownloads[file];
    const QString folder = QFileInfo(localPath).absolutePath();
    if (!QDir().mkpath(folder))
        CVxMessageLogger().error(kind.folderFailure, qPrintable(folder));
    auto* task = new CTNHttpTaskParameter;
    task->setTaskId(id + QLatin1String(kind.suffix));
    task->setTaskType(CTNHttpTaskParameter::Download);
    task->setPriority(kind.priority);
    task->setUrl(url);
    task->setFilePath(localPath);
    // The reply names the whole id, also one that holds the suffix.
    task->setExtraValue(kMaterialIdValue, id);
    connect(
        task, &CTNHttpTaskParameter::signalTaskResponse, this,
        [this, task, file] {
            const CTNHttpTaskResponse* response = task->getResponse();
            const bool success = response && response->success;
            const QString message = success || !response ? QString() : response->errorText;
            const QString materialId = task->getExtraValue(kMaterialIdValue);
            delete task;
            switch (file) {
            case MaterialCover:
                emit signalLoadAssetFinish(materialId, success, message);
                break;
            case MaterialPackage:
                emit signalloadAssetBagFinish(
                    materialId, success, success || !message.isEmpty() ? message : QStringLiteral("failed"));
                break;
            case MaterialPreviewVideo:
                emit signalLoadPreviewVideoFinish(materialId, success, message);
                break;
            case MaterialCreatorIcon:
                emit signalLoadCreatorIconFinish(materialId, success, message);
                break;
            }
        },
        Qt::QueuedConnection);
    return CTNHttpThreadManager::getInstance()->addTask(task);
}
