#pragma once

#include "CVxProjAnimatedSticker.h"

class CVxProjTimeline;
class IVxProjContextResources;

// What the owners of stickers share: the animation package an id names (asset types 16 period, 17
// in, 18 out) for a sticker of timeline, with its description for the timeline's shape; its
// expression variables are set on effect. False for an empty id or outside a timeline, and false
// with an error for a package that is missing or not usable, or another type. GUI thread.
bool VxResolveStickerAnimationPackage(IVxProjContextResources* resources, const CVxProjTimeline* timeline,
    CVxAppFxInstance* effect, const CVxString& id, int assetType, SVxStickerAnimationPackage& out);
// The same for a sticker outside a timeline, of a canvas of the aspect-ratio code.
bool VxResolveStickerAnimationPackageForRatio(IVxProjContextResources* resources, int aspectRatioCode,
    CVxAppFxInstance* effect, const CVxString& id, int assetType, SVxStickerAnimationPackage& out);

// The fill scale of the sticker's scene on the timeline's canvas, and its video settings.
void VxPlaceStickerOnTimeline(CVxProjAnimatedSticker& sticker, const CVxProjTimeline* timeline);
