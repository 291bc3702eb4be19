/*
 * Leaves the loading to the base class, with its own error text, and builds makeup paths from the
 * base name "makeup".
 */
#include "CVxMakeupAssetPackage.h"

#include "VxAssetPackageType.h"

CVxMakeupAssetPackage::CVxMakeupAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeMakeup, status, uuid, id)
{
}

int CVxMakeupAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(folder, "Failed to open makeup meta file ");
}

CVxString CVxMakeupAssetPackage::makeupFilePath(int ratio) const
{
    return ratioFilePath("makeup", ratio);
}
