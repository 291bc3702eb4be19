/*
 * Turns the description of a cloud project into a list of files to download, each address paired
 * with a local path. Ids, folder names and aspect ratios are checked before they are used, and an
 * empty path means the entry was refused and logged. Footage is collected in one call; inner
 * assets need readInnerAssetGroups first, then innerAssetIds to look up their materials, then
 * collectInnerAssetFiles. Both collectors add to the caller's file map and store the groups, with
 * their local paths, in the project info.
 */
#include "TNCloudDownloadPlan.h"

#include "CTNGeneralLogicClass.h"
#include "CTNJsonUtils.h"
#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"
#include "TNDraftFiles.h"
#include "TNSingleName.h"

namespace {

// Walks from the end so that removing a group does not shift those still to be checked. A ratio
// code of 0 stands for an unknown ratio.
template <typename Group>
void dropUnknownRatios(QList<Group>& groups)
{
    for (int i = groups.size() - 1; i >= 0; --i) {
        if (CTNGeneralLogicClass::getRatioCode(groups.at(i).aspectRatio) == 0)
            groups.removeAt(i);
    }
}

void skipped(const char* what, const QString& value)
{
    CVxMessageLogger().error("downLoad cloud: unsafe %s skipped: %s", what, qPrintable(value));
}

} // namespace

// The upper-casing serves the check alone; callers go on using the id as it was spelled.
bool isCloudProjectId(const QString& id)
{
    return isDraftId(id.toUpper());
}

// A project saved as a new one goes into the folder of its draft id, otherwise into that of its
// own id. Both ids become part of the path, so both have to pass.
QString cloudProjectFilePath(const SProjectInfo& info, const QString& url)
{
    const QString folder = info.isSaveAs ? info.draftUuid : info.uuid;
    for (const QString& id : { folder, info.uuid }) {
        if (!isCloudProjectId(id)) {
            skipped("project id", id);
            return QString();
        }
    }
    const QString path = CTNSDKCommonInterface::getCloudProjectFilePath(folder, info.uuid, url, false);
    if (path.isEmpty())
        skipped("url", url);
    return path;
}

// An empty subfolder is allowed and means none; any other has to be a single name, since it
// becomes part of the path.
QString cloudDraftFilePath(const SProjectInfo& info, const QString& url, const QString& subFolder, bool isCover)
{
    if (!isDraftId(info.draftUuid) || (!subFolder.isEmpty() && !isSingleName(subFolder))) {
        skipped("draft folder", info.draftUuid + QLatin1Char('/') + subFolder);
        return QString();
    }
    const QString path = CTNSDKCommonInterface::getDraftFilePath(info.draftUuid, url, subFolder, QString(), isCover);
    if (path.isEmpty())
        skipped("url", url);
    return path;
}

// Fills the file map and the local paths of the footage. One footage without a usable address or
// path is skipped and the rest go on; only an unreadable JSON file fails, leaving info and files
// untouched.
bool collectFootageFiles(
    SProjectInfo& info, const QString& jsonPath, const QMap<QString, SResourceInfo>& resources, TNCloudFileMap& files)
{
    QList<STNFootageGroup> groups;
    if (!CTNJsonUtils::getFootageInfoFromInterflowJson(jsonPath, groups))
        return false;
    dropUnknownRatios(groups);
    for (STNFootageGroup& group : groups) {
        for (STNFootageInfo& footage : group.infos) {
            if (footage.url.isEmpty()) {
                CVxMessageLogger().info("TARNELLoger:downLoad cloud:%s URL is empty!", qPrintable(footage.id));
                continue;
            }
            const auto resource = resources.constFind(footage.url);
            // A playlist address known for the footage replaces the plain one for the download and
            // as the key in files, while footage.url keeps the original.
            const QString url = resource != resources.constEnd() ? resource->m3u8Url : footage.url;
            const QString localPath = cloudDraftFilePath(info, url, QString(), false);
            if (localPath.isEmpty())
                continue;
            files.insert(url, localPath);
            footage.strFilePath = localPath;
        }
    }
    info.footageInfos = groups;
    return true;
}

bool readInnerAssetGroups(const QString& jsonPath, QList<STNInnerAssetGroup>& groups)
{
    if (!CTNJsonUtils::getPackageInfoFromInterflowJson(jsonPath, groups))
        return false;
    dropUnknownRatios(groups);
    return true;
}

// Keeps the order of the groups and does not remove ids that occur more than once.
QStringList innerAssetIds(const QList<STNInnerAssetGroup>& groups)
{
    QStringList ids;
    for (const STNInnerAssetGroup& group : groups) {
        for (const STNInnerAssetInfo& asset : group.assets)
            ids.append(asset.uuid);
    }
    return ids;
}

// The groups come by value because they are filled in here before being stored in info. An asset
// without a material stays as it was read; one whose path is refused keeps its new address but
// gets no local path or download.
void collectInnerAssetFiles(SProjectInfo& info, QList<STNInnerAssetGroup> groups,
    const QMap<QString, STNMaterialUrlInfo>& materials, TNCloudFileMap& files)
{
    for (STNInnerAssetGroup& group : groups) {
        for (STNInnerAssetInfo& asset : group.assets) {
            const auto material = materials.constFind(asset.uuid);
            if (material == materials.constEnd())
                continue;
            asset.url = material->packageUrl;
            asset.extraData = material->displayNameZhCn;
            // Type 3, category 1 and kind 2 give "3-1-2".
            asset.effectType = QStringLiteral("%1-%2-%3").arg(material->type).arg(material->category).arg(material->kind);
            const QString localPath = cloudDraftFilePath(info, asset.url, asset.type, false);
            if (localPath.isEmpty())
                continue;
            asset.strFilePath = localPath;
            files.insert(asset.url, localPath);
        }
    }
    info.innerAssets = groups;
}

// Keeps the known ratios in their order: if "x" is unknown, "16v9|x|9v16" becomes "16v9|9v16". An
// unknown default falls back to "16v9"; it is not compared with the kept list.
void readAspectRatios(SProjectInfo& info, const QString& jsonPath)
{
    QString supported;
    QString defaultRatio;
    CTNJsonUtils::getSpecifiedValueByKey(jsonPath, QStringLiteral("supportedAspectRatio"), supported);
    CTNJsonUtils::getSpecifiedValueByKey(jsonPath, QStringLiteral("defaultAspectRatio"), defaultRatio);
    QStringList kept;
    for (const QString& name : supported.split(QLatin1Char('|'))) {
        if (CTNGeneralLogicClass::getRatioCode(name) != 0)
            kept.append(name);
    }
    if (CTNGeneralLogicClass::getRatioCode(defaultRatio) == 0)
        defaultRatio = QStringLiteral("16v9");
    info.supportedAspectRatio = kept.join(QLatin1Char('|'));
    info.defaultAspectRatio = defaultRatio;
}
