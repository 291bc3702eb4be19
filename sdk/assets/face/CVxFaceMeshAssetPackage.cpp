/*
 * Leaves the loading to the base class, with its own error text, and builds face-mesh paths from
 * the base name "facemesh".
 */
#include "CVxFaceMeshAssetPackage.h"

#include "VxAssetPackageType.h"

CVxFaceMeshAssetPackage::CVxFaceMeshAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeFaceMesh, status, uuid, id)
{
}

int CVxFaceMeshAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(folder, "Failed to open face mesh meta file ");
}

CVxString CVxFaceMeshAssetPackage::faceMeshFilePath(int ratio) const
{
    return ratioFilePath("facemesh", ratio);
}
