// The installed scan: a type's install folder is read once, on the first lookup of that type.
#include "CVxAssetPackageManager.h"

#include "CVxDirIterator.h"
#include "VxCreateAssetPackage_p.h"
#include "VxPackageIds.h"

#include <utility>

void CVxAssetPackageManager::ensureInstalledPackagesLoaded(int assetType)
{
    bool& loaded = m_loaded[std::size_t(assetType)];
    // Set before the scan, so that a failed scan is not retried.
    if (loaded)
        return;
    loaded = true;
    CVxDirIterator it(
        assetPackageDir(assetType), CVxDirIterator::ListDirs | CVxDirIterator::SkipDot | CVxDirIterator::SkipDotDot);
    while (it.hasNext())
        loadInstalledPackage(it.next(), assetType);
}

void CVxAssetPackageManager::loadInstalledPackage(const CVxString& folder, int assetType)
{
    const CVxString id = getPackageIdFromFilePath(folder);
    if (id.isEmpty())
        return;
    const CVxUuid uuid(id);
    std::unique_ptr<CVxAssetPackage> package = createAssetPackage(assetType, CVxAssetPackage::StatusReady, uuid, id);
    if (!package || package->load(folder) != 0)
        return;
    package->setFolder(folder);
    CVxAssetPackage* known = findAssetPackage(uuid);
    if (!known) {
        addAssetPackage(std::move(package));
        return;
    }
    // Only a ready package of the same type gives way, and only to a higher version: a package of
    // another type or one being installed keeps its UUID.
    const bool replaces = known->type() == package->type() && known->status() == CVxAssetPackage::StatusReady
        && known->version() < package->version();
    if (!replaces)
        return;
    removeAssetPackage(known);
    addAssetPackage(std::move(package));
}
