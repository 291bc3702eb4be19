#include "CVxARSceneAssetPackage.h"

#include "VxAssetPackageType.h"

CVxARSceneAssetPackage::CVxARSceneAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeARScene, status, uuid, id)
{
}

int CVxARSceneAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(folder, "Failed to open ar scene meta file ");
}

CVxString CVxARSceneAssetPackage::sceneFilePath(int ratio) const
{
    return ratioFilePath("arscene", ratio);
}
