// What the exports gather behind a timeline: installed package folders, the pictures of built-in
// effects and the draft's own footage files.
#include "CTNEngineManager.h"

#include "CVxAppFxInstance.h"
#include "CVxMessageLogger.h"
#include "CVxProjAppFx.h"
#include "CVxProjTimelineFilter.h"
#include "ITNEffectWrappers.h"
#include "ITNProjectDocument.h"
#include "TNInnerAssetTypes_p.h"
#include "TNSingleName.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The string parameter that holds the picture of a built-in effect, by its display name; null for
// effects without.
const char* imageParameter(const CVxByteArray& displayName)
{
    const QString name = QString::fromUtf8(displayName.toQByteArray());
    if (name.compare(QLatin1String("Water Ripple"), Qt::CaseInsensitive) == 0)
        return "Pattern Path";
    if (name.compare(QLatin1String("Noise"), Qt::CaseInsensitive) == 0)
        return "Tex File Path";
    return nullptr;
}

constexpr std::int64_t kInternalFootageTrimOut = 4000000;

} // namespace

QString CTNEngineManager::getAssetTypeByFolderName(const QString& packageId, const QString& folderName) const
{
    if (packageId.isEmpty() || folderName.isEmpty())
        return QString();
    return getAssetPackagePath(packageId, innerAssetType(folderName));
}

bool CTNEngineManager::copyEffectImage(CTNTimelineFilter* fx, const QString& folder, QString& sourcePath) const
{
    sourcePath.clear();
    if (!fx || !effectWrappers())
        return false;
    const CVxRefPtr<CVxProjTimelineFilter> vxsFx = effectWrappers()->vxsFx(*fx);
    return copyAppFxImage(vxsFx.get(), folder, sourcePath);
}

QString CTNEngineManager::builtinEffectImage(const CVxProjAppFx& fx)
{
    const char* parameter = fx.getBuiltinEffectName().isEmpty() ? nullptr : imageParameter(fx.getFxName());
    return parameter && fx.effectInstance() ? fx.effectInstance()->getStringParam(parameter).toQString() : QString();
}

bool CTNEngineManager::copyAppFxImage(const CVxProjAppFx* fx, const QString& folder, QString& sourcePath)
{
    sourcePath.clear();
    if (!fx || folder.isEmpty())
        return false;
    if (fx->getBuiltinEffectName().isEmpty())
        return true;
    const QString image = builtinEffectImage(*fx);
    if (image.isEmpty()) {
        CVxMessageLogger().error("effect image path is empty!");
        return true;
    }
    const QString destination = folder + QLatin1Char('/') + QFileInfo(image).fileName();
    if (QFile::exists(destination) && !QFile::remove(destination)) {
        CVxMessageLogger().error("remove file failed:%s", destination.toUtf8().constData());
        return false;
    }
    if (!QFile::copy(image, destination)) {
        CVxMessageLogger().error("file copy failed:%s", image.toUtf8().constData());
        return false;
    }
    sourcePath = image;
    return true;
}

std::vector<STNFootageConvertTask> CTNEngineManager::getInternalFootageTasks(
    const QString& ratioName, const QHash<QString, QString>& names) const
{
    std::vector<STNFootageConvertTask> tasks;
    if (ratioName.isEmpty() || names.isEmpty() || m_draftId.isEmpty() || !projectDocument())
        return tasks;
    for (const STNFootageGroup& group : projectDocument()->draftFootageGroups(m_draftId)) {
        if (group.aspectRatio != ratioName)
            continue;
        for (const STNFootageInfo& footage : group.infos) {
            if (footage.type != QLatin1String("internal") || footage.strFilePath.isEmpty()
                || !names.contains(footage.extraData))
                continue;
            // The expected name comes with the downloaded project: it has to stay in the file's folder.
            if (!isSingleName(footage.extraData)) {
                CVxMessageLogger().error("getInternalFootageTasks refused the name %s",
                    footage.extraData.toUtf8().constData());
                continue;
            }
            STNFootageConvertTask task;
            const QString file = QFileInfo(footage.strFilePath).absolutePath() + QLatin1Char('/') + footage.extraData;
            task.sourcePath = CVxString::fromQString(file);
            task.destinationPath = task.sourcePath;
            task.name = footage.url;
            task.resourceType = QStringLiteral("internal");
            task.trimOut = kInternalFootageTrimOut;
            tasks.push_back(task);
            if (int(tasks.size()) == names.size())
                return tasks;
        }
    }
    return tasks;
}
