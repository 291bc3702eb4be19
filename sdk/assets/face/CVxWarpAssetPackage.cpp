/*
 * Leaves the loading to the base class, with its own error text, and builds warp paths from the
 * base name "warp".
 */
#include "CVxWarpAssetPackage.h"

#include "VxAssetPackageType.h"

CVxWarpAssetPackage::CVxWarpAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeWarp, status, uuid, id)
{
}

int CVxWarpAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(folder, "Failed to open warp meta file ");
}

CVxString CVxWarpAssetPackage::warpFilePath(int ratio) const
{
    return ratioFilePath("warp", ratio);
}
