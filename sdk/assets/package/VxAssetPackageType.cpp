#include "VxAssetPackageType.h"

#include "CVxLatin1String.h"

#include <iterator>

namespace {

const char* const kTypeNames[] = {
    "videofx",
    "videotransition",
    "captionstyle",
    "animatedsticker",
    "theme",
    "capturescene",
    "arscene",
    "compoundcaption",
    "captioncontext",
    "captionrenderer",
    "captionanimation",
    "captioninanimation",
    "captionoutanimation",
    "template",
    "avatarmodel",
    "avatarmaterial",
    "animatedstickeranimation",
    "animatedstickerinanimation",
    "animatedstickeroutanimation",
    "makeup",
    "facemesh",
    "warp",
    "template",
};
static_assert(std::size(kTypeNames) == VxAssetTypeLast + 1, "one folder name per type");

} // namespace

CVxString assetTypeName(int assetType)
{
    if (assetType < 0 || assetType > VxAssetTypeLast)
        return CVxString(CVxLatin1String("unknown"));
    return CVxString(CVxLatin1String(kTypeNames[assetType]));
}

int assetPackageClassType(int assetType)
{
    return assetType == VxAssetTypeProject ? VxAssetTypeTemplate : assetType;
}
