// A downloaded cloud project becomes a draft before it opens: its project package is installed,
// one timeline per aspect ratio is built from it and the draft is saved.
#include "CTNStartWindow.h"

#include "CTNCustomEvent.h"
#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNMsgDialog.h"
#include "CTNTemplatePackage.h"
#include "CTNTimeline.h"
#include "CVxMessageLogger.h"
#include "TNAppRegistries.h"
#include "TNCloudProjectTimelines.h"
#include "TNDraftFiles.h"
#include "TNDraftSave.h"
#include "TNProInfoFile.h"
#include "TNTemplateRatioFlag.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace {

// An installation ends in one of two ways: the manager returns the package id at once and the
// timelines are loaded straight away, or it returns an empty id and the finished callback posts an
// event that starts the same load. The project and its file paths wait in members between these
// steps, so they are set before the installation starts. A file list of full length means that a
// project is waiting, and a shown error empties it. After the save, a flag holds the opening back
// until the resource answer arrives.
constexpr int kInstallFinishedEvent = 1017;

// The template package file, the footage-info file and "ProInfo.json".
enum CloudProjectFile { kPackageFile, kFootageInfoFile, kProInfoFile, kCloudProjectFileCount };

// The ratio must match as an exact string, and the first matching group wins. A ratio without a
// group gives an empty list, which the caller still hands to the installation.
std::vector<STNInnerAssetInfo> innerAssetsOf(const SProjectInfo& project, const QString& ratio)
{
    for (const STNInnerAssetGroup& group : project.innerAssets) {
        if (group.aspectRatio == ratio)
            return group.assets;
    }
    return {};
}

} // namespace

void CTNStartWindow::on_openCloudProj(SProjectInfo projInfo, QString projInfoPath)
{
    if (projInfo.tempalePath.isEmpty() || projInfo.jsoninfoPath.isEmpty() || projInfoPath.isEmpty())
        return;
    // The package is installed and then removed, and the footage-info file read: both only from
    // the project's own draft folder or the cache.
    const QString folder = QFileInfo(projInfoPath).absolutePath();
    if (!isInDraftOrCache(projInfo.tempalePath, folder) || !isInDraftOrCache(projInfo.jsoninfoPath, folder)) {
        CVxMessageLogger().error("cloud project files outside the draft refused: %s %s",
            projInfo.tempalePath.toUtf8().constData(), projInfo.jsoninfoPath.toUtf8().constData());
        return;
    }
    // The order must follow CloudProjectFile, because the load picks the paths by index: 0 is the
    // package, 1 the footage info, 2 ProInfo.json.
    m_cloudProjectFiles = QStringList { projInfo.tempalePath, projInfo.jsoninfoPath, projInfoPath };
    m_cloudProject = projInfo;
    CTNEngineManager* bridge = engineManager();
    if (!bridge)
        return;
    bridge->setCloudProjectIds(projInfo.uuid, projInfo.projectId);
    // False covers both a refused installation and a load that failed at once. True may only mean
    // that the installation is still running.
    if (!installCloudProjectPackage())
        showCloudProjectLoadError();
}

void CTNStartWindow::showCloudProjectLoadError()
{
    // No later installation is taken for this project's.
    m_cloudProjectFiles.clear();
    CVxMessageLogger().error("error %s %s", m_cloudProject.tempalePath.toUtf8().constData(),
        m_cloudProject.jsoninfoPath.toUtf8().constData());
    CTNMsgDialog box(QString(), tr("load timeline of publc error!"), this, false, false);
    // The dialog lives on the stack, so Qt must not delete it on closing as well.
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    box.setFixedSize(350, 140);
    box.exec();
}

// Three outcomes come back in one optional: no value is a failure, an empty id is an installation
// still under way, and a filled id can be loaded now.
bool CTNStartWindow::installCloudProjectPackage()
{
    if (!m_engineManager || m_cloudProjectFiles.isEmpty())
        return false;
    const std::optional<QString> packageId = m_engineManager->installTemplatePackage(m_cloudProjectFiles.first(), true);
    if (!packageId)
        return false;
    // An empty id: the installation callback brings the result.
    if (packageId->isEmpty())
        return true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = loadTimelineAfterInstall(*packageId);
    QApplication::restoreOverrideCursor();
    return loaded;
}

// A package that was installed before counts as success, so opening the same project again still
// reaches the load. Results for other asset types are dropped here.
void CTNStartWindow::onAssetPackageInstallationFinished(
    const CVxString& packageId, const CVxString& packageFilePath, int assetType, int error)
{
    qDebug() << "install finished.";
    if ((error != VxAssetPackageOk && error != VxAssetPackageAlreadyInstalled)
        || (assetType != VxAssetTypeTemplate && assetType != VxAssetTypeProject))
        return;
    if (packageId.isEmpty() || packageFilePath.isEmpty()) {
        CVxMessageLogger().error("package id or file path is empty!");
        return;
    }
    // The load shows dialogs and builds timelines: not from inside the manager's call.
    QCoreApplication::postEvent(this, new CTNCustomEvent(kInstallFinishedEvent, packageId.toQString()));
}

void CTNStartWindow::customEvent(QEvent* event)
{
    if (int(event->type()) != kInstallFinishedEvent)
        return;
    const QString packageId = static_cast<CTNCustomEvent*>(event)->text();
    if (packageId.isEmpty())
        return;
    // The cursor is restored before any error box opens, so the user does not answer it under a
    // wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = loadTimelineAfterInstall(packageId);
    QApplication::restoreOverrideCursor();
    // Installed in the background, a project waiting here that fails to load would otherwise leave
    // the user waiting for a window that never comes.
    if (!loaded && m_cloudProjectFiles.size() == kCloudProjectFileCount)
        showCloudProjectLoadError();
}

// The ratio is switched on the installed template itself, so this must run for each ratio before
// that ratio's timeline is built.
bool CTNStartWindow::changeTemplateRatio(const QString& templateId, const QString& ratioCode)
{
    if (!m_engineManager || templateId.isEmpty() || ratioCode.isEmpty())
        return false;
    CTNTemplatePackage* templates = m_engineManager->getTemplatePackage();
    return templates && templates->changeTemplateAspectRatio(templateId, TNTemplateRatioFlag(ratioCode));
}

// A ratio that fails is logged and skipped, and the others still count. The load as a whole fails
// only on missing input, without a main timeline or when the draft cannot be saved.
bool CTNStartWindow::loadTimelineAfterInstall(const QString& packageId)
{
    if (packageId.isEmpty() || m_cloudProjectFiles.size() != kCloudProjectFileCount || !m_engineManager)
        return false;
    CTNEngineManager& bridge = *m_engineManager;
    // Split keeps empty parts: "a||b" gives three entries, and the middle one is logged and
    // skipped in the loop.
    const QStringList ratios = m_cloudProject.supportedAspectRatio.split(QLatin1Char('|'));
    const QString defaultRatio = m_cloudProject.defaultAspectRatio;
    if (defaultRatio.isEmpty())
        return false;
    bridge.clearRatioTimelineData();
    bridge.setDefaultRatio(defaultRatio);
    bridge.setFontPathMap(captionFontFamilyMap());
    const QString resourceFolder = QFileInfo(m_cloudProjectFiles[kProInfoFile]).absolutePath();
    if (!QFileInfo::exists(resourceFolder))
        return false;
    // A valid draft id is kept, so the project lands in the draft it names; anything else gets a
    // new id.
    const QString draftId = isDraftId(m_cloudProject.draftUuid) ? m_cloudProject.draftUuid : newDraftId();
    bridge.setDraftId(draftId);

    TNCloudProjectBuild build;
    for (const QString& ratio : ratios) {
        if (ratio.isEmpty()) {
            CVxMessageLogger().error("loadTimelineAfterInstall::getDefaultRatio failed!");
            continue;
        }
        if (!bridge.installAssetPackages(innerAssetsOf(m_cloudProject, ratio))) {
            CVxMessageLogger().error("loadTimelineAfterInstall::installAllInnerAssets failed!");
            continue;
        }
        if (!changeTemplateRatio(packageId, ratio)) {
            CVxMessageLogger().error("loadTimelineAfterInstall::changeCurrentAspectRatio failed!");
            continue;
        }
        addRatioTimeline(bridge, m_cloudProject, packageId, ratio, resourceFolder, &build);
    }
    // Timelines of single ratios may exist even without a main one, so they are destroyed on this
    // path too.
    if (!build.mainTimeline) {
        destroyTimelines(build.timelines);
        return false;
    }
    STNDraftSaveRequest save;
    save.projectName = build.projectName;
    save.timeline = build.mainTimeline.data();
    save.rulerDuration = build.mainTimeline->getMaxOutPointExceptBackgroundTrack();
    save.footages = build.footages;
    save.audioFootages = build.audioFootages;
    save.modifyTime = m_cloudProject.modifyAt;
    save.saveAs = m_cloudProject.isSaveAs;
    if (!saveDraft(bridge, save)) {
        CVxMessageLogger().error("loadTimelineAfterInstall::saveDraft failed!");
        destroyTimelines(build.timelines);
        return false;
    }
    // The package is given up only now that the draft is saved. The timelines follow after the
    // save because the request points at one of them.
    bridge.unInstallAsset(packageId, VxAssetTypeProject);
    destroyTimelines(build.timelines);
    refreshDraftList();
    QFile::remove(m_cloudProjectFiles[kPackageFile]);
    // The draft opens once the service knows the project's resources (or failed to learn them).
    m_awaitingCloudResources = true;
    // The flag is raised before the request, so an answer cannot come too early to be noticed.
    CTNHttpGetEffectManager::getInstance()->getClipResourceList(QStringLiteral("getClipRes"), m_cloudProject.projectId);
    return true;
}

// The flag is taken down at the first answer, so one load opens at most one draft, and answers to
// other requests do nothing. An edit window that already exists is left alone.
void CTNStartWindow::on_getResourceFileInfoFinish()
{
    if (!m_awaitingCloudResources)
        return;
    m_awaitingCloudResources = false;
    if (!m_mainEditWindow)
        openDraftWindow(m_cloudProject.title);
}
