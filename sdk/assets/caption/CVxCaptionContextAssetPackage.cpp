/*
 * Loads a caption context package with no keys of its own to handle, and reads the "context"
 * description for a ratio from disk on each request.
 */
#include "CVxCaptionContextAssetPackage.h"

#include "VxAssetPackageType.h"

CVxCaptionContextAssetPackage::CVxCaptionContextAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeCaptionContext, status, uuid, id)
{
}

int CVxCaptionContextAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(folder, "Failed to open meta file: ");
}

CVxString CVxCaptionContextAssetPackage::contextDescription(int ratio) const
{
    return readTextFile(ratioFilePath("context", ratio));
}
