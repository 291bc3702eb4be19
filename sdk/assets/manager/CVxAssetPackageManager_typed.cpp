// The typed lookups and the aspect-ratio file lookups.
#include "CVxAssetPackageManager.h"

#include "CVxARSceneAssetPackage.h"
#include "CVxAnimatedStickerAssetPackage.h"
#include "CVxAnimationAssetPackage.h"
#include "CVxAvatarModelAssetPackage.h"
#include "CVxCaptionContextAssetPackage.h"
#include "CVxCaptionRendererAssetPackage.h"
#include "CVxCaptionStyleAssetPackage.h"
#include "CVxCaptureSceneAssetPackage.h"
#include "CVxCompoundCaptionAssetPackage.h"
#include "CVxFaceMeshAssetPackage.h"
#include "CVxMakeupAssetPackage.h"
#include "CVxTemplateAssetPackage.h"
#include "CVxThemeAssetPackage.h"
#include "CVxVideoFxAssetPackage.h"
#include "CVxVideoTransitionAssetPackage.h"
#include "CVxWarpAssetPackage.h"
#include "VxAspectRatioFiles_p.h"
#include "VxAssetPackageType.h"

// An unknown id or a wrong type gives null, which the cast keeps as null. The error code is
// dropped here; callers that need the reason use GetAssetPackageByUuid. The manager still owns the
// package, so the pointer holds only until that package is removed, for instance when a scan finds
// a higher version.
template <typename Package> Package* CVxAssetPackageManager::typedPackage(const CVxString& packageId, int assetType)
{
    // The type decides the class (createAssetPackage), so the cast holds.
    return static_cast<Package*>(GetAssetPackageByUuid(CVxUuid(packageId), assetType));
}

// Like the other typed getters, this can read the type's install folder on the first call, which
// makes that call slower and is why these getters are not const.
CVxVideoFxAssetPackage* CVxAssetPackageManager::getVideoFxPackage(const CVxString& packageId)
{
    return typedPackage<CVxVideoFxAssetPackage>(packageId, VxAssetTypeVideoFx);
}

CVxThemeAssetPackage* CVxAssetPackageManager::getThemePackage(const CVxString& packageId)
{
    return typedPackage<CVxThemeAssetPackage>(packageId, VxAssetTypeTheme);
}

// The template queries come through here. createAssetPackage uses the same class for projects, so
// the class alone does not tell the two apart; the package's type does.
CVxTemplateAssetPackage* CVxAssetPackageManager::getTemplatePackage(const CVxString& packageId)
{
    return typedPackage<CVxTemplateAssetPackage>(packageId, VxAssetTypeTemplate);
}

CVxVideoTransitionAssetPackage* CVxAssetPackageManager::getVideoTransitionPackage(const CVxString& packageId)
{
    return typedPackage<CVxVideoTransitionAssetPackage>(packageId, VxAssetTypeVideoTransition);
}

CVxCaptionStyleAssetPackage* CVxAssetPackageManager::getCaptionStylePackage(const CVxString& packageId)
{
    return typedPackage<CVxCaptionStyleAssetPackage>(packageId, VxAssetTypeCaptionStyle);
}

CVxAnimatedStickerAssetPackage* CVxAssetPackageManager::getAnimatedStickerPackage(const CVxString& packageId)
{
    return typedPackage<CVxAnimatedStickerAssetPackage>(packageId, VxAssetTypeAnimatedSticker);
}

CVxCaptureSceneAssetPackage* CVxAssetPackageManager::getCaptureScenePackage(const CVxString& packageId)
{
    return typedPackage<CVxCaptureSceneAssetPackage>(packageId, VxAssetTypeCaptureScene);
}

CVxARSceneAssetPackage* CVxAssetPackageManager::getARScenePackage(const CVxString& packageId)
{
    return typedPackage<CVxARSceneAssetPackage>(packageId, VxAssetTypeARScene);
}

CVxCompoundCaptionAssetPackage* CVxAssetPackageManager::getCompoundCaptionPackage(const CVxString& packageId)
{
    return typedPackage<CVxCompoundCaptionAssetPackage>(packageId, VxAssetTypeCompoundCaption);
}

CVxCaptionContextAssetPackage* CVxAssetPackageManager::getCaptionContextPackage(const CVxString& packageId)
{
    return typedPackage<CVxCaptionContextAssetPackage>(packageId, VxAssetTypeCaptionContext);
}

CVxCaptionRendererAssetPackage* CVxAssetPackageManager::getCaptionRendererPackage(const CVxString& packageId)
{
    return typedPackage<CVxCaptionRendererAssetPackage>(packageId, VxAssetTypeCaptionRenderer);
}

// Plain caption animations have a class of their own, apart from the one that the in and out
// animations share.
CVxCaptionAnimationAssetPackage* CVxAssetPackageManager::getCaptionAnimationPackage(const CVxString& packageId)
{
    return typedPackage<CVxCaptionAnimationAssetPackage>(packageId, VxAssetTypeCaptionAnimation);
}

// In and out animations have one class, so the compiler cannot catch a mix-up between this getter
// and the next. The type constant passed here has to stay in step with the getter's name.
CVxCaptionInOutAnimationAssetPackage* CVxAssetPackageManager::getCaptionInAnimationPackage(const CVxString& packageId)
{
    return typedPackage<CVxCaptionInOutAnimationAssetPackage>(packageId, VxAssetTypeCaptionInAnimation);
}

CVxCaptionInOutAnimationAssetPackage* CVxAssetPackageManager::getCaptionOutAnimationPackage(const CVxString& packageId)
{
    return typedPackage<CVxCaptionInOutAnimationAssetPackage>(packageId, VxAssetTypeCaptionOutAnimation);
}

CVxAvatarModelAssetPackage* CVxAssetPackageManager::getAvatarModelPackage(const CVxString& packageId)
{
    return typedPackage<CVxAvatarModelAssetPackage>(packageId, VxAssetTypeAvatarModel);
}

// The sticker animations follow the pattern of the caption animations: one class for the plain
// kind, and one shared by in and out.
CVxAnimatedStickerAnimationAssetPackage* CVxAssetPackageManager::getAnimatedStickerAnimationPackage(
    const CVxString& packageId)
{
    return typedPackage<CVxAnimatedStickerAnimationAssetPackage>(packageId, VxAssetTypeAnimatedStickerAnimation);
}

CVxAnimatedStickerInOutAnimationAssetPackage* CVxAssetPackageManager::getAnimatedStickerInAnimationPackage(
    const CVxString& packageId)
{
    return typedPackage<CVxAnimatedStickerInOutAnimationAssetPackage>(packageId, VxAssetTypeAnimatedStickerInAnimation);
}

CVxAnimatedStickerInOutAnimationAssetPackage* CVxAssetPackageManager::getAnimatedStickerOutAnimationPackage(
    const CVxString& packageId)
{
    return typedPackage<CVxAnimatedStickerInOutAnimationAssetPackage>(
        packageId, VxAssetTypeAnimatedStickerOutAnimation);
}

CVxMakeupAssetPackage* CVxAssetPackageManager::getMakeupPackage(const CVxString& packageId)
{
    return typedPackage<CVxMakeupAssetPackage>(packageId, VxAssetTypeMakeup);
}

CVxFaceMeshAssetPackage* CVxAssetPackageManager::getFaceMeshPackage(const CVxString& packageId)
{
    return typedPackage<CVxFaceMeshAssetPackage>(packageId, VxAssetTypeFaceMesh);
}

CVxWarpAssetPackage* CVxAssetPackageManager::getWarpPackage(const CVxString& packageId)
{
    return typedPackage<CVxWarpAssetPackage>(packageId, VxAssetTypeWarp);
}

// Call this only with a type for which aspectRatioTableSlot gives 0 to 6, as the lookups below do.
// VxAssetTypeWarp, for example, gives 6. For a type without a table the -1 would turn into a huge
// index.
const CVxAspectRatioFileTable* CVxAssetPackageManager::aspectRatioTable(int assetType) const
{
    return &m_aspectRatioTables[std::size_t(aspectRatioTableSlot(assetType))];
}

// Reads only the table and starts no scan, so a package must already be filed as ready to be
// found. The result of find is not examined: unless find writes to path, the caller gets an empty
// string.
CVxString CVxAssetPackageManager::aspectRatioFile(int assetType, const CVxString& packageId, int aspectRatio) const
{
    CVxString path;
    aspectRatioTable(assetType)->find(CVxUuid(packageId), aspectRatio, path);
    return path;
}

// Unlike the other file lookups, this one reports success separately and also gives the effect
// name. outFile is written on success only, whereas outEffectName goes straight to find and may
// have changed even when false is returned.
bool CVxAssetPackageManager::getVideoFxFileForAspectRatio(
    const CVxString& packageId, int aspectRatio, CVxString& outFile, CVxString& outEffectName) const
{
    CVxString path;
    if (!aspectRatioTable(VxAssetTypeVideoFx)->find(CVxUuid(packageId), aspectRatio, path, &outEffectName))
        return false;
    // A hit for the package is not enough: the ratio must also belong to one of the table's
    // classes, which a negative index denies.
    if (CVxAspectRatioFileTable::classIndex(aspectRatio) < 0)
        return false;
    outFile = path;
    return true;
}

// The paths in this table were taken from sceneFilePath when the package was registered, so a
// lookup does not touch the package itself.
CVxString CVxAssetPackageManager::getARSceneFileForAspectRatio(const CVxString& packageId, int aspectRatio) const
{
    return aspectRatioFile(VxAssetTypeARScene, packageId, aspectRatio);
}

CVxString CVxAssetPackageManager::getAvatarModelFileForAspectRatio(const CVxString& packageId, int aspectRatio) const
{
    return aspectRatioFile(VxAssetTypeAvatarModel, packageId, aspectRatio);
}

// Avatar materials have a path table like the avatar models, but their own slot: 3, next to 2 for
// the models. The type passed here selects it.
CVxString CVxAssetPackageManager::getAvatarMaterialFileForAspectRatio(const CVxString& packageId, int aspectRatio) const
{
    return aspectRatioFile(VxAssetTypeAvatarMaterial, packageId, aspectRatio);
}

CVxString CVxAssetPackageManager::getMakeupFileForAspectRatio(const CVxString& packageId, int aspectRatio) const
{
    return aspectRatioFile(VxAssetTypeMakeup, packageId, aspectRatio);
}

CVxString CVxAssetPackageManager::getFaceMeshFileForAspectRatio(const CVxString& packageId, int aspectRatio) const
{
    return aspectRatioFile(VxAssetTypeFaceMesh, packageId, aspectRatio);
}

CVxString CVxAssetPackageManager::getWarpFileForAspectRatio(const CVxString& packageId, int aspectRatio) const
{
    return aspectRatioFile(VxAssetTypeWarp, packageId, aspectRatio);
}

// The code is handed on unchanged, so it has to be the same kind of value as aspectRatio: a class
// bit such as 1, 2 or 4, not a class index. The same holds for the forwarding methods below.
CVxString CVxAssetPackageManager::getARSceneFile(const CVxString& packageId, int aspectRatioCode) const
{
    return getARSceneFileForAspectRatio(packageId, aspectRatioCode);
}

CVxString CVxAssetPackageManager::getAvatarModelFile(const CVxString& packageId, int aspectRatioCode) const
{
    return getAvatarModelFileForAspectRatio(packageId, aspectRatioCode);
}

CVxString CVxAssetPackageManager::getAvatarMaterialFile(const CVxString& packageId, int aspectRatioCode) const
{
    return getAvatarMaterialFileForAspectRatio(packageId, aspectRatioCode);
}

CVxString CVxAssetPackageManager::getMakeupFile(const CVxString& packageId, int aspectRatioCode) const
{
    return getMakeupFileForAspectRatio(packageId, aspectRatioCode);
}

CVxString CVxAssetPackageManager::getFaceMeshFile(const CVxString& packageId, int aspectRatioCode) const
{
    return getFaceMeshFileForAspectRatio(packageId, aspectRatioCode);
}

CVxString CVxAssetPackageManager::getWarpFile(const CVxString& packageId, int aspectRatioCode) const
{
    return getWarpFileForAspectRatio(packageId, aspectRatioCode);
}

// Keeps the contract of getVideoFxFileForAspectRatio: after a false return outPath is unchanged,
// but outEffectName may not be.
bool CVxAssetPackageManager::getVideoFxPackageFile(
    const CVxString& packageId, int aspectRatioCode, CVxString& outPath, CVxString& outEffectName) const
{
    return getVideoFxFileForAspectRatio(packageId, aspectRatioCode, outPath, outEffectName);
}
