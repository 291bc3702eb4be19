/*
 * Leaves the loading to the base class, with no reader for further keys, and builds description
 * paths from the base name "fx" and the ratio.
 */
#include "CVxAvatarModelAssetPackage.h"

#include "VxAssetPackageType.h"

CVxAvatarModelAssetPackage::CVxAvatarModelAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeAvatarModel, status, uuid, id)
{
}

int CVxAvatarModelAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(folder, "Failed to open avatar meta file ");
}

CVxString CVxAvatarModelAssetPackage::descriptionFilePath(int ratio) const
{
    return ratioFilePath("fx", ratio);
}
