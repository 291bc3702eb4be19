// Filing packages in the manager's tables and finding them again.
#include "CVxAssetPackageManager.h"

#include "CVxMessageLogger.h"
#include "VxAspectRatioFiles_p.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"

#include <utility>

CVxAssetPackage* CVxAssetPackageManager::GetAssetPackageByUuid(const CVxUuid& uuid, int assetType, int* error)
{
    int ignored = 0;
    // Lets the code below write a result without testing for null; a caller that passes no error
    // pointer writes into the local variable.
    int& result = error ? *error : ignored;
    result = VxAssetPackageOk;
    // This must come before the scan, because ensureInstalledPackagesLoaded uses assetType
    // directly as an index.
    if (assetType < 0 || assetType > VxAssetTypeLast) {
        CVxMessageLogger().error("assetType is out of range in GetAssetPackageByUuid");
        result = VxAssetPackageWrongType;
        return nullptr;
    }
    ensureInstalledPackagesLoaded(assetType);
    // The map holds packages of different types under their UUIDs, so the one found may have been
    // filed by another type's scan. That is why the type is compared afterwards.
    CVxAssetPackage* package = findAssetPackage(uuid);
    if (!package) {
        result = VxAssetPackageNotFound;
        return nullptr;
    }
    if (package->type() == assetPackageClassType(assetType))
        return package;
    CVxMessageLogger().error() << "asset package " << uuid.toString() << " is not of type " << assetType;
    result = VxAssetPackageWrongType;
    return nullptr;
}

// Starts no scan and checks no type: it finds only what is already filed.
CVxAssetPackage* CVxAssetPackageManager::getAssetPackageById(const CVxString& packageId) const
{
    return findAssetPackage(CVxUuid(packageId));
}

CVxAssetPackage* CVxAssetPackageManager::findAssetPackage(const CVxUuid& uuid) const
{
    const auto found = m_packages.find(uuid);
    return found == m_packages.end() ? nullptr : found->second.get();
}

// A failed lookup, whether for an unknown id or a wrong type, gives 0.
int CVxAssetPackageManager::getAssetPackageStatus(const CVxString& packageId, int assetType)
{
    const CVxAssetPackage* package = GetAssetPackageByUuid(CVxUuid(packageId), assetType);
    return package ? package->status() : 0;
}

int CVxAssetPackageManager::getAssetPackageMinSdkVersion(const CVxString& packageId, int assetType, CVxString& outText)
{
    outText.clear();
    int error = VxAssetPackageOk;
    if (const CVxAssetPackage* package = GetAssetPackageByUuid(CVxUuid(packageId), assetType, &error))
        outText = package->minSdkVersion();
    return error;
}

CVxAssetPackage* CVxAssetPackageManager::addAssetPackage(std::unique_ptr<CVxAssetPackage> package)
{
    // The slot is claimed with an empty pointer first. If the UUID is already filed, the new
    // package stays in the parameter and is destroyed on return, while the filed one is left
    // alone.
    const auto [slot, inserted] = m_packages.try_emplace(package->uuid());
    if (!inserted)
        return nullptr;
    CVxAssetPackage* filed = package.get();
    slot->second = std::move(package);
    // The type table gets a plain pointer; m_packages is the owner, so both entries must go
    // together, as removeAssetPackage does.
    m_typeTables[std::size_t(filed->type())].emplace(filed->uuid(), filed);
    if (filed->status() == CVxAssetPackage::StatusReady)
        registerAspectRatioFiles(*filed);
    return filed;
}

// Ownership passes to the caller. Dropping the result destroys the package, and pointers handed
// out by earlier lookups then dangle.
std::unique_ptr<CVxAssetPackage> CVxAssetPackageManager::removeAssetPackage(CVxAssetPackage* package)
{
    const auto found = m_packages.find(package->uuid());
    // Another package of the same UUID keeps its entries.
    if (found == m_packages.end() || found->second.get() != package)
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the package while its type and
    // UUID are still needed for the other tables.
    std::unique_ptr<CVxAssetPackage> removed = std::move(found->second);
    m_packages.erase(found);
    m_typeTables[std::size_t(removed->type())].erase(removed->uuid());
    const int slot = aspectRatioTableSlot(removed->type());
    if (slot >= 0)
        m_aspectRatioTables[std::size_t(slot)].erase(removed->uuid());
    return removed;
}

void CVxAssetPackageManager::registerAspectRatioFiles(const CVxAssetPackage& package)
{
    const int slot = aspectRatioTableSlot(package.type());
    if (slot < 0)
        return;
    // Built before the table's lock is taken.
    SVxAspectRatioFiles files = collectAspectRatioFiles(package);
    m_aspectRatioTables[std::size_t(slot)].insert(package.uuid(), std::move(files));
}
