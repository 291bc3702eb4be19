#include "CVxCaptureSceneAssetPackage.h"

#include "VxAssetType.h"

CVxCaptureSceneAssetPackage::CVxCaptureSceneAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeCaptureScene, status, uuid, id)
{
}

int CVxCaptureSceneAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(folder, "Failed to open meta file ");
}
