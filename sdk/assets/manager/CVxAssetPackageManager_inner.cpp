// The asset packages that templates carry: installed before the template reports, and removed with
// the last template that carries them.
#include "CVxAssetPackageManager.h"

#include "CVxAssetPackageEvents_p.h"
#include "CVxMessageLogger.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"
#include "VxPackageIds.h"
#include "VxTemplateInnerAssets_p.h"

namespace {

// An inner asset that is installed already, or being installed for someone else, is there for
// the template as well.
int innerResult(int requested)
{
    return requested == VxAssetPackageAlreadyInstalled || requested == VxAssetPackageBusy ? VxAssetPackageOk
                                                                                          : requested;
}

void logInnerFailure(const CVxString& packageFilePath, int code)
{
    CVxMessageLogger().error() << "template inner asset is error: " << packageFilePath << " (" << code << ")";
}

} // namespace

int CVxAssetPackageManager::installInnerAssetsSynchronously(const CVxString& templateFolder)
{
    std::vector<SVxTemplateInnerAsset> assets;
    if (const int listed = VxListTemplateInnerAssets(templateFolder, assets))
        return listed;
    int failures = 0;
    for (const SVxTemplateInnerAsset& asset : assets) {
        const int code
            = innerResult(requestInstallation(asset.packageFilePath, asset.assetType, true, nullptr, CVxUuid()));
        if (code != VxAssetPackageOk) {
            logInnerFailure(asset.packageFilePath, code);
            ++failures;
        }
    }
    return failures ? VxAssetPackageBadData : VxAssetPackageOk;
}

void CVxAssetPackageManager::installInnerAssetsAsynchronously(
    CVxAssetPackage* package, const SVxPendingInstallation& installation)
{
    std::vector<SVxTemplateInnerAsset> assets;
    if (const int listed = VxListTemplateInnerAssets(installation.folder, assets)) {
        completeInstallation(package, installation, listed);
        return;
    }
    if (assets.empty()) {
        completeInstallation(package, installation, VxAssetPackageOk);
        return;
    }
    const CVxUuid owner = package->uuid();
    SVxPendingInstallation& pending = m_pendingTemplates[owner];
    pending = installation;
    pending.remainingInnerAssets = int(assets.size());
    for (const SVxTemplateInnerAsset& asset : assets) {
        const int requested = requestInstallation(asset.packageFilePath, asset.assetType, false, nullptr, owner);
        if (requested != VxAssetPackageStarted)
            innerAssetDone(owner, asset.packageFilePath, innerResult(requested));
    }
}

void CVxAssetPackageManager::onInnerAssetExtracted(const CVxExtractAssetPackageCompletionEvent& completion)
{
    int code = completion.code;
    CVxAssetPackage* package = findAssetPackage(completion.uuid);
    if (package && package->status() == CVxAssetPackage::StatusInstalling) {
        if (code == VxAssetPackageOk)
            code = finishExtraction(package, completion.folder);
        else
            dropExtraction(package, completion.folder);
    }
    innerAssetDone(completion.ownerTemplate, completion.packageFilePath, code);
}

void CVxAssetPackageManager::innerAssetDone(const CVxUuid& ownerTemplate, const CVxString& packageFilePath, int code)
{
    const auto found = m_pendingTemplates.find(ownerTemplate);
    if (found == m_pendingTemplates.end())
        return;
    SVxPendingInstallation& pending = found->second;
    if (code != VxAssetPackageOk) {
        logInnerFailure(packageFilePath, code);
        ++pending.failedInnerAssets;
    }
    if (--pending.remainingInnerAssets > 0)
        return;
    const SVxPendingInstallation installation = pending;
    m_pendingTemplates.erase(found);
    CVxAssetPackage* package = findAssetPackage(ownerTemplate);
    if (!package)
        return;
    completeInstallation(
        package, installation, installation.failedInnerAssets ? VxAssetPackageBadData : VxAssetPackageOk);
}

void CVxAssetPackageManager::uninstallTemplateInnerAssets(const CVxAssetPackage& package)
{
    for (const SVxTemplateInnerAsset& asset : VxTemplateInnerAssetFiles(package.folder())) {
        const CVxString id = getPackageIdFromFilePath(asset.packageFilePath);
        if (!id.isEmpty() && !isCarriedByAnotherTemplate(package, id, asset.assetType))
            uninstallAssetPackage(id, asset.assetType);
    }
}

bool CVxAssetPackageManager::isCarriedByAnotherTemplate(
    const CVxAssetPackage& package, const CVxString& packageId, int assetType)
{
    ensureInstalledPackagesLoaded(VxAssetTypeTemplate);
    for (const auto& [uuid, other] : m_typeTables[VxAssetTypeTemplate]) {
        if (other == &package || other->status() != CVxAssetPackage::StatusReady)
            continue;
        for (const SVxTemplateInnerAsset& asset : VxTemplateInnerAssetFiles(other->folder())) {
            if (asset.assetType == assetType && getPackageIdFromFilePath(asset.packageFilePath) == packageId)
                return true;
        }
    }
    return false;
}
