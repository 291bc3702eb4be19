#pragma once

#include "CVxString.h"

// The asset type numbers: each selects a package class and names the folders its packages live in.
// A project is built as a template package and lives beside the templates.
enum EVxAssetPackageType : int {
    VxAssetTypeVideoFx = 0,
    VxAssetTypeVideoTransition = 1,
    VxAssetTypeCaptionStyle = 2,
    VxAssetTypeAnimatedSticker = 3,
    VxAssetTypeTheme = 4,
    VxAssetTypeCaptureScene = 5,
    VxAssetTypeARScene = 6,
    VxAssetTypeCompoundCaption = 7,
    VxAssetTypeCaptionContext = 8,
    VxAssetTypeCaptionRenderer = 9,
    VxAssetTypeCaptionAnimation = 10,
    VxAssetTypeCaptionInAnimation = 11,
    VxAssetTypeCaptionOutAnimation = 12,
    VxAssetTypeTemplate = 13,
    VxAssetTypeAvatarModel = 14,
    VxAssetTypeAvatarMaterial = 15,
    VxAssetTypeAnimatedStickerAnimation = 16,
    VxAssetTypeAnimatedStickerInAnimation = 17,
    VxAssetTypeAnimatedStickerOutAnimation = 18,
    VxAssetTypeMakeup = 19,
    VxAssetTypeFaceMesh = 20,
    VxAssetTypeWarp = 21,
    VxAssetTypeProject = 22,
    VxAssetTypeLast = VxAssetTypeProject,
};

// The folder name of a type ("videofx", "template", ...); "unknown" for a number outside 0 to 22.
// Any thread.
CVxString assetTypeName(int assetType);
// The type that the package object of an installed type carries: a project's is 13.
int assetPackageClassType(int assetType);
