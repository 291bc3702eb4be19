// A timeline's packages and pictures taken out for a template export or a published draft.
#include "CTNEngineManager.h"

#include "CTNMediaTypeUtils.h"
#include "CTNSDKCommonInterface.h"
#include "CVxAssetPackage.h"
#include "CVxAssetPackageManager.h"
#include "CVxMessageLogger.h"
#include "CVxAppFxInstance.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjTimeline.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingContext.h"
#include "ITNTimelineWrappers.h"
#include "TNTimelineAccess_p.h"
#include "TNAssetFilePatterns.h"
#include "TNInnerAssetTypes_p.h"
#include "TNSingleName.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace {

struct SInstalledPackage {
    QString typeFolder;
    QString uuid;
    int version = 0;
};

// Installed packages lie at root/<type folder>/<uuid>; a folder anywhere else, or a type folder
// that names no package type, is not taken as one.
bool installedPackageOf(const CVxAssetPackage& package, const QString& root, SInstalledPackage& out)
{
    const QString folder = QDir::cleanPath(package.folder().toQString());
    // The folder is named by the id, the uuid's plain text.
    const QString uuid = package.id().toQString();
    out = SInstalledPackage();
    if (folder.isEmpty())
        return false;
    qDebug() << "package path:" << folder;
    const QString prefix = QDir::cleanPath(root) + QLatin1Char('/');
    if (!isSingleName(uuid) || !folder.startsWith(prefix) || !folder.endsWith(QLatin1Char('/') + uuid))
        return false;
    qDebug() << "package uuid:" << uuid;
    const QString typeFolder = folder.mid(prefix.size(), folder.size() - prefix.size() - uuid.size() - 1);
    if (!assetTypeFilePatterns().values().contains(QStringLiteral("*.") + typeFolder))
        return false;
    out.typeFolder = typeFolder;
    out.uuid = uuid;
    out.version = package.version();
    qDebug() << "package version:" << out.version;
    return true;
}

// The installed records of the ids that name a package (an id of no package is passed over), in
// the set's order; false when the manager has no root or a package lies outside it.
bool installedPackagesOf(const CVxAssetPackageManager& manager, const QSet<QString>& ids,
    QList<std::pair<QString, SInstalledPackage>>& out)
{
    const QString root = manager.rootFolder().toQString();
    if (root.isEmpty())
        return false;
    qDebug() << "root dir:" << root;
    for (const QString& id : ids) {
        qDebug() << "package id:" << id;
        const CVxAssetPackage* package = manager.getAssetPackageById(CVxString::fromQString(id));
        if (!package)
            continue;
        SInstalledPackage record;
        if (!installedPackageOf(*package, root, record))
            return false;
        out.append({ id, record });
    }
    return true;
}

QString flatTarget(const QString& folder, const QString& path)
{
    return folder + QLatin1Char('/') + QFileInfo(path).fileName();
}

constexpr std::int64_t kBackgroundTrimOut = 4000000;

// Later tasks of one source replace earlier ones.
void keepTasks(const std::vector<STNFootageConvertTask>& tasks, std::map<QString, STNFootageConvertTask>& table)
{
    for (const STNFootageConvertTask& task : tasks) {
        if (!task.sourcePath.isEmpty())
            table[task.sourcePath.toQString()] = task;
    }
}

} // namespace

// A picture the timeline names is copied only when it is a regular file of an image type.
bool CTNEngineManager::isImageFile(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && !file.isSymLink() && CTNMediaTypeUtils::isImageFileType(path);
}

CVxAssetPackageManager* CTNEngineManager::packageManager() const
{
    return m_streamingContext ? m_streamingContext->getAssetPackageManager() : nullptr;
}

QString CTNEngineManager::getAssetPackageMinSdkVersion(const QString& packageId, const QString& typeName) const
{
    CVxAssetPackageManager* manager = packageManager();
    CVxString version;
    if (!manager || packageId.isEmpty()
        || manager->getAssetPackageMinSdkVersion(CVxString::fromQString(packageId), innerAssetType(typeName), version)
            != 0)
        return QString();
    return version.toQString();
}

bool CTNEngineManager::processTimelineAllPackages(CTNTimeline* timeline, const QString& ratioName,
    const QString& innerAssetFolder, QStringList& packagePaths, QStringList& packageIds)
{
    const CVxMessageLogger log;
    packagePaths.clear();
    packageIds.clear();
    CVxAssetPackageManager* manager = packageManager();
    if (!timeline || ratioName.isEmpty() || innerAssetFolder.isEmpty() || !manager)
        return false;
    qDebug() << "innerAssetPath:" << innerAssetFolder;
    QSet<QString> ids;
    QSet<QString> images;
    if (!collectTimelinePackages(timeline, ids, images, true))
        return false;
    for (const QString& image : qAsConst(images)) {
        if (!isImageFile(image))
            continue;
        const QString target = flatTarget(innerAssetFolder, image);
        if (QFile::exists(target) && !QFile::remove(target))
            continue;
        if (!QFile::copy(image, target))
            log.error() << "file copy failed:" << image.toUtf8().constData();
    }
    if (!processTrackPackages(timeline, ids, ratioName, innerAssetFolder))
        return false;
    if (ids.isEmpty())
        return true;

    const QString cache = CTNSDKCommonInterface::getEffectCacheDir();
    QList<std::pair<QString, SInstalledPackage>> installed;
    if (cache.isEmpty() || !installedPackagesOf(*manager, ids, installed))
        return false;
    for (const auto& [id, record] : qAsConst(installed)) {
        const QString name = record.uuid + QLatin1Char('.') + QString::number(record.version) + QLatin1Char('.')
            + record.typeFolder;
        const QString source = QDir::toNativeSeparators(
            cache + QLatin1Char('/') + record.typeFolder + QLatin1Char('/') + record.uuid + QLatin1Char('/') + name);
        qDebug() << "src file path:" << source;
        if (!QFile::exists(source)) {
            log.error("processTimelineAllPackages::package[%s] not found!", source.toUtf8().constData());
            continue;
        }
        const QString targetFolder = QDir::toNativeSeparators(innerAssetFolder + QLatin1Char('/') + record.typeFolder);
        if (!QDir().mkpath(targetFolder)) {
            log.error("processTimelineAllPackages::mkpath failed!");
            return false;
        }
        const QString target = targetFolder + QLatin1Char('/') + name;
        qDebug() << "dst file path:" << target;
        if (QFile::exists(target) && !QFile::remove(target)) {
            log.error("processTimelineAllPackages::remove file failed!");
            return false;
        }
        if (!QFile::copy(source, target)) {
            log.error("processTimelineAllPackages::copy file failed!");
            return false;
        }
        packageIds.append(id);
        const QString installed = getAssetPackagePath(id, innerAssetType(record.typeFolder));
        if (!installed.isEmpty())
            packagePaths.append(installed);
    }
    return true;
}

bool CTNEngineManager::processTimelinePackagesForPublic(CTNTimeline* timeline, const QString& ratioName,
    QList<STNInnerAssetInfo>& assets, std::vector<STNFootageConvertTask>& tasks, const QString& stagingFolder)
{
    const CVxMessageLogger log;
    assets.clear();
    tasks.clear();
    CVxAssetPackageManager* manager = packageManager();
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(timeline);
    if (!timeline || !sdkTimeline || ratioName.isEmpty() || stagingFolder.isEmpty() || !manager)
        return false;
    QSet<QString> ids;
    QSet<QString> images;
    if (!collectTimelinePackages(timeline, ids, images, false))
        return false;
    std::map<QString, STNFootageConvertTask> table;
    QHash<QString, QString> copied;
    for (const QString& image : qAsConst(images)) {
        if (!isImageFile(image))
            continue;
        const QString target = flatTarget(stagingFolder, image);
        if (QFile::exists(target) && !QFile::remove(target)) {
            log.error() << "remove file failed:" << target.toUtf8().constData();
            return false;
        }
        if (!QFile::copy(image, target)) {
            log.error() << "file copy failed:" << image.toUtf8().constData();
            return false;
        }
        copied.insert(QFileInfo(image).fileName(), image);
    }
    if (!copied.isEmpty())
        keepTasks(getInternalFootageTasks(ratioName, copied), table);

    for (const bool video : { true, false }) {
        for (int index = 0; index < wrappers->trackCount(*timeline, video); ++index) {
            const CTNTrack* track = wrappers->track(*timeline, video, index);
            const CVxProjTrack* sdkTrack = video ? static_cast<const CVxProjTrack*>(sdkTimeline->getVideoTrackByIndex(index))
                                                 : sdkTimeline->getAudioTrackByIndex(index);
            if (track && sdkTrack)
                collectTransitionIds(*track, *sdkTrack, ids, false);
        }
    }
    for (int index = 0; index < wrappers->trackCount(*timeline, true); ++index) {
        const CTNTrack* track = wrappers->track(*timeline, true, index);
        for (int clipIndex = 0; track && clipIndex < wrappers->clipCount(*track); ++clipIndex) {
            const CTNClip* clip = wrappers->clip(*track, clipIndex);
            auto* sdkClip = clip ? dynamic_cast<CVxProjVideoClip*>(wrappers->vxsClip(*clip)) : nullptr;
            if (sdkClip)
                collectPublicClip(*sdkClip, index, ratioName, stagingFolder, ids, table);
        }
    }

    QList<std::pair<QString, SInstalledPackage>> installed;
    if (!ids.isEmpty() && !installedPackagesOf(*manager, ids, installed))
        return false;
    for (const auto& [id, record] : qAsConst(installed)) {
        STNInnerAssetInfo asset;
        asset.uuid = id;
        asset.version = std::uint16_t(record.version);
        asset.type = record.typeFolder;
        assets.append(asset);
    }
    for (auto& entry : table)
        tasks.push_back(entry.second);
    return true;
}

void CTNEngineManager::collectPublicClip(CVxProjVideoClip& clip, int trackIndex, const QString& ratioName,
    const QString& stagingFolder, QSet<QString>& ids, std::map<QString, STNFootageConvertTask>& table) const
{
    if (const CVxProjVideoFx* property = clip.findPropertyVideoFx(); property && property->effectInstance()) {
        const CVxAppFxInstance& settings = *property->effectInstance();
        qDebug() << "background mode:" << settings.getIntParam("Background Mode");
        const QString background = settings.getStringParam("Background Image").toQString();
        qDebug() << "background style path:" << background;
        if (!background.isEmpty() && QFile::exists(background)) {
            STNFootageConvertTask task;
            task.trackIndex = trackIndex;
            task.inPoint = clip.getInPoint();
            task.sourcePath = CVxString::fromQString(background);
            task.destinationPath = task.sourcePath;
            task.resourceType = QStringLiteral("internal");
            task.trimOut = kBackgroundTrimOut;
            table[background] = task;
        }
        collectPropertyPackageIds(settings, ids);
    }
    QHash<QString, QString> copied;
    collectClipEffectPackages(clip, stagingFolder, ids, copied);
    if (!copied.isEmpty())
        keepTasks(getInternalFootageTasks(ratioName, copied), table);
}
