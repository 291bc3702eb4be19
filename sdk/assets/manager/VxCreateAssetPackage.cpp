/*
 * Chooses the package class for an asset type and constructs it with the status and identity given
 * by the caller. Nothing is read from disk here: the installed scan calls load on the new object
 * and files it with the manager only if that succeeds.
 */
#include "VxCreateAssetPackage_p.h"

#include "CVxARSceneAssetPackage.h"
#include "CVxAnimatedStickerAssetPackage.h"
#include "CVxAnimationAssetPackage.h"
#include "CVxAvatarMaterialAssetPackage.h"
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
#include "VxAssetPackageType.h"

// The typed getters cast without a check and rely on this mapping. If a type gets another class
// here, its getter must change with it. The status is taken as given: the scan passes StatusReady
// before loading, which does no harm because a package that fails to load is dropped.
std::unique_ptr<CVxAssetPackage> createAssetPackage(int assetType, int status, const CVxUuid& uuid, const CVxString& id)
{
    switch (assetType) {
    case VxAssetTypeVideoFx:
        return std::make_unique<CVxVideoFxAssetPackage>(status, uuid, id);
    case VxAssetTypeVideoTransition:
        return std::make_unique<CVxVideoTransitionAssetPackage>(status, uuid, id);
    case VxAssetTypeCaptionStyle:
        return std::make_unique<CVxCaptionStyleAssetPackage>(status, uuid, id);
    case VxAssetTypeAnimatedSticker:
        return std::make_unique<CVxAnimatedStickerAssetPackage>(status, uuid, id);
    case VxAssetTypeCaptureScene:
        return std::make_unique<CVxCaptureSceneAssetPackage>(status, uuid, id);
    case VxAssetTypeARScene:
        return std::make_unique<CVxARSceneAssetPackage>(status, uuid, id);
    case VxAssetTypeCompoundCaption:
        return std::make_unique<CVxCompoundCaptionAssetPackage>(status, uuid, id);
    case VxAssetTypeCaptionContext:
        return std::make_unique<CVxCaptionContextAssetPackage>(status, uuid, id);
    case VxAssetTypeCaptionRenderer:
        return std::make_unique<CVxCaptionRendererAssetPackage>(status, uuid, id);
    case VxAssetTypeCaptionAnimation:
        return std::make_unique<CVxCaptionAnimationAssetPackage>(status, uuid, id);
    // Both directions share one class, and the flag tells the object which it is: true for in,
    // false for out. A further type added to this pair would be taken as out.
    case VxAssetTypeCaptionInAnimation:
    case VxAssetTypeCaptionOutAnimation:
        return std::make_unique<CVxCaptionInOutAnimationAssetPackage>(
            status, uuid, id, assetType == VxAssetTypeCaptionInAnimation);
    case VxAssetTypeAvatarModel:
        return std::make_unique<CVxAvatarModelAssetPackage>(status, uuid, id);
    case VxAssetTypeAvatarMaterial:
        return std::make_unique<CVxAvatarMaterialAssetPackage>(status, uuid, id);
    case VxAssetTypeAnimatedStickerAnimation:
        return std::make_unique<CVxAnimatedStickerAnimationAssetPackage>(status, uuid, id);
    // Works like the caption pair above, but the flag is compared with the sticker's own in type.
    case VxAssetTypeAnimatedStickerInAnimation:
    case VxAssetTypeAnimatedStickerOutAnimation:
        return std::make_unique<CVxAnimatedStickerInOutAnimationAssetPackage>(
            status, uuid, id, assetType == VxAssetTypeAnimatedStickerInAnimation);
    case VxAssetTypeMakeup:
        return std::make_unique<CVxMakeupAssetPackage>(status, uuid, id);
    case VxAssetTypeFaceMesh:
        return std::make_unique<CVxFaceMeshAssetPackage>(status, uuid, id);
    case VxAssetTypeTheme:
        return std::make_unique<CVxThemeAssetPackage>(status, uuid, id);
    // No flag is passed for this pair, so the constructor is not told whether it builds a template
    // or a project.
    case VxAssetTypeTemplate:
    case VxAssetTypeProject:
        return std::make_unique<CVxTemplateAssetPackage>(status, uuid, id);
    case VxAssetTypeWarp:
        return std::make_unique<CVxWarpAssetPackage>(status, uuid, id);
    // An unknown type is no error here and is not logged. Callers must test for null, as
    // loadInstalledPackage does when it skips the folder.
    default:
        return nullptr;
    }
}
