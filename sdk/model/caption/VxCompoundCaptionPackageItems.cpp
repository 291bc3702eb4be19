#include "VxCompoundCaptionPackageItems.h"

#include "CVxAssetPackageManager.h"
#include "CVxCompoundCaptionAssetPackage.h"
#include "CVxMessageLogger.h"
#include "IVxProjContextResources.h"
#include "VxResolveCaptionStyle.h"

CVxCompoundCaptionAssetPackage* VxFindCompoundCaptionPackage(
    IVxProjContextResources* resources, const CVxString& packageId)
{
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

std::vector<SVxCompoundCaptionItemDesc> VxCompoundCaptionItemDescs(const CVxCompoundCaptionAssetPackage& package,
    int aspectRatioCode, const std::function<std::int64_t()>& takeItemId)
{
    std::vector<SVxCompoundCaptionItemDesc> descs(package.getCaptionCount());
    for (int i = 0; i < int(descs.size()); ++i) {
        descs[i].descriptionPath = package.captionStyleFilePath(i, aspectRatioCode);
        descs[i].placeholderText = package.getCaptionPlaceholderText(i);
        descs[i].renderOrder = package.getCaptionRenderOrder(i);
        descs[i].itemId = takeItemId();
    }
    return descs;
}

std::vector<SVxFrameBoundingAlternative> VxCompoundCaptionFrameBoundings(const CVxCompoundCaptionAssetPackage& package)
{
    // A package names its ratios as a mask of codes; the compound caption looks one code up.
    std::vector<SVxFrameBoundingAlternative> alternatives;
    for (int i = 0; i < package.getSeparateDataCount(); ++i) {
        const int mask = package.getSeparateDataAspectRatios(i);
        for (int code = 1; code > 0 && code <= mask; code <<= 1) {
            if (mask & code)
                alternatives.push_back({ package.getSeparateDataFrameBounding(i), code });
        }
    }
    return alternatives;
}
