#pragma once

#include "CVxAppFxInstance.h"
#include "CVxString.h"
#include "SVxAnimatedStickerInfo.h"

class CVxAnimatedStickerAssetPackage;
class IVxProjContextResources;

// The sticker package of the id when it is installed and usable; null otherwise, logging what the
// sticker adders log.
CVxAnimatedStickerAssetPackage* VxFindAnimatedStickerPackage(
    IVxProjContextResources* resources, const CVxString& packageId);

// What every owner's sticker maker does before it makes the sticker: info read from the description
// (its sound kept inside the asset packages' root), a custom picture's height fitted to its shape,
// and the instance's sticker parameters. False (logged) when the description cannot be read.
bool VxPrepareAnimatedSticker(IVxProjContextResources* resources, CVxAppFxInstance& instance,
    const CVxString& description, const CVxString& folder, bool isCustom, const CVxString& customImagePath,
    SVxAnimatedStickerInfo& info);
