#include "CVxAnimatedStickerAssetPackage.h"

#include "VxAssetPackageType.h"

CVxAnimatedStickerAssetPackage::CVxAnimatedStickerAssetPackage(int status, const CVxUuid& uuid, const CVxString& id)
    : CVxAssetPackage(VxAssetTypeAnimatedSticker, status, uuid, id)
{
}

int CVxAnimatedStickerAssetPackage::load(const CVxString& folder)
{
    return loadInfoJson(folder, "Failed to open meta file ");
}

CVxString CVxAnimatedStickerAssetPackage::stickerFilePath(int ratio) const
{
    return ratioFilePath("sticker", ratio);
}

CVxString CVxAnimatedStickerAssetPackage::stickerDescription(int ratio) const
{
    return readTextFile(stickerFilePath(ratio));
}
