/*
 * Finds a usable sticker package and turns a sticker description into the info record and effect
 * parameters a new sticker needs. The lookup gives null for a package that is missing or not
 * usable, so a caller has to test it before going on. The preparation reads the description first
 * and touches the effect instance last, which means that a failed read leaves the instance as it
 * was.
 */
#include "VxPrepareAnimatedSticker.h"

#include "CVxAnimatedStickerAssetPackage.h"
#include "CVxAssetPackageManager.h"
#include "CVxMessageLogger.h"
#include "IVxProjContextResources.h"
#include "SVxProjMediaInfo.h"
#include "VxReadAnimatedStickerInfo.h"
#include "VxResolveCaptionStyle.h"

CVxAnimatedStickerAssetPackage* VxFindAnimatedStickerPackage(
    IVxProjContextResources* resources, const CVxString& packageId)
{
    CVxAssetPackageManager* manager = resources ? resources->assetPackageManager() : nullptr;
    CVxAnimatedStickerAssetPackage* package = manager ? manager->getAnimatedStickerPackage(packageId) : nullptr;
    if (!package) {
        CVxMessageLogger().error() << "Invalid animated sticer package id " << packageId;
        return nullptr;
    }
    if (!VxPackageUsable(*package)) {
        CVxMessageLogger().error() << "Animated sticker package " << packageId << " was not in an usable status!";
        return nullptr;
    }
    return package;
}

bool VxPrepareAnimatedSticker(IVxProjContextResources* resources, CVxAppFxInstance& instance,
    const CVxString& description, const CVxString& folder, bool isCustom, const CVxString& customImagePath,
    SVxAnimatedStickerInfo& info)
{
    // The reader leaves fields without an attribute alone, so values from an earlier use of info
    // would survive without this reset.
    info = SVxAnimatedStickerInfo();
    if (!VxReadAnimatedStickerInfo(description, folder, VxAssetPackageRootPath(resources), info)) {
        CVxMessageLogger().error() << "Failed to read animated sticker information!";
        return false;
    }
    // The box keeps its width and takes the picture's shape; an unreadable picture keeps the box.
    SVxProjMediaInfo media;
    // A box 200 wide with a 400 by 300 picture becomes 150 high; the width test keeps the division
    // from meeting 0.
    if (isCustom && resources->getAVFileInfo(customImagePath, &media) && media.width > 0)
        info.stickerHeight = info.stickerWidth * float(media.height) / float(media.width);
    instance.setBoolParam("Is Animated Sticker", true);
    instance.setStringParam("Description String", description);
    instance.setStringParam("Resource Dir", folder);
    if (isCustom)
        instance.setStringParam("Ext Image1", customImagePath);
    return true;
}
