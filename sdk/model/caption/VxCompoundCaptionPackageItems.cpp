/*
 * Finds a compound caption package by id and turns its contents into the plain lists a compound
 * caption is built from: one item description per caption and one frame per aspect ratio code. The
 * list builders take a package reference, so the lookup and its null check come first.
 */
#include "VxCompoundCaptionPackageItems.h"

#include "CVxAssetPackageManager.h"
#include "CVxCompoundCaptionAssetPackage.h"
#include "CVxMessageLogger.h"
#include "IVxProjContextResources.h"
#include "VxResolveCaptionStyle.h"

CVxCompoundCaptionAssetPackage* VxFindCompoundCaptionPackage(
    IVxProjContextResources* resources, const CVxString& packageId)
{
    // Missing resources or a missing manager end in the same error as an unknown id.
    CVxAssetPackageManager* manager = resources ? resources->assetPackageManager() : nullptr;
    CVxCompoundCaptionAssetPackage* package = manager ? manager->getCompoundCaptionPackage(packageId) : nullptr;
    if (!package) {
        CVxMessageLogger().error() << "Invalid compound caption package id " << packageId;
        return nullptr;
    }
    if (!VxPackageUsable(*package)) {
        CVxMessageLogger().error() << "Compound caption package " << packageId << " was not in an usable status!";
        return nullptr;
    }
    return package;
}

SVxCompoundCaptionItemDesc VxCompoundCaptionItemDescAt(
    const CVxCompoundCaptionAssetPackage& package, int index, int aspectRatioCode, std::int64_t itemId)
{
    return SVxCompoundCaptionItemDesc { package.captionStyleFilePath(index, aspectRatioCode),
        package.getCaptionPlaceholderText(index), package.getCaptionRenderOrder(index), itemId };
}

std::vector<SVxCompoundCaptionItemDesc> VxCompoundCaptionItemDescs(
    const CVxCompoundCaptionAssetPackage& package, int aspectRatioCode, const std::function<std::int64_t()>& takeItemId)
{
    std::vector<SVxCompoundCaptionItemDesc> descs;
    // Takes one id per caption in index order; the ids are used up even if the caller then drops
    // the list.
    for (int i = 0; i < package.getCaptionCount(); ++i)
        descs.push_back(VxCompoundCaptionItemDescAt(package, i, aspectRatioCode, takeItemId()));
    return descs;
}

std::vector<SVxFrameBoundingAlternative> VxCompoundCaptionFrameBoundings(const CVxCompoundCaptionAssetPackage& package)
{
    // A package names its ratios as a mask of codes; the compound caption looks one code up.
    std::vector<SVxFrameBoundingAlternative> alternatives;
    for (int i = 0; i < package.getSeparateDataCount(); ++i) {
        const int mask = package.getSeparateDataAspectRatios(i);
        // Tries each single bit up to the mask: a mask of 5 gives two entries with the same frame,
        // for codes 1 and 4, and a mask of 0 gives none. The code > 0 test ends the loop when the
        // shift reaches the sign bit, as a negative code would still be below the mask.
        for (int code = 1; code > 0 && code <= mask; code <<= 1) {
            if (mask & code)
                alternatives.push_back({ package.getSeparateDataFrameBounding(i), code });
        }
    }
    return alternatives;
}
