#pragma once

#include "CVxAnimatedStickerAssetPackage.h"
#include "CVxAppFxInstance.h"
#include "CVxProjTimeline.h"
#include "CVxString.h"
#include "VxPrepareAnimatedSticker.h"
#include "VxResolveCaptionStyle.h"

#include <cstdint>

// A new sticker of the owner over [inPoint, outPoint) on its "Storyboard" instance with the owner's
// next item id; a sticker with sound first has the engine of the timeline drop its copy. Null when
// the instance cannot be made or the description read. The owner gives it its lane.
template <typename Sticker, typename Owner>
CVxRefPtr<Sticker> VxCreateAnimatedSticker(Owner* owner, CVxProjTimeline* timeline, std::int64_t inPoint,
    std::int64_t outPoint, const CVxString& packageId, const CVxString& description, const CVxString& folder,
    bool isPanoramic, bool isCustom, const CVxString& customImagePath)
{
    CVxRefPtr<CVxAppFxInstance> instance = owner->createVideoFxInstance("Storyboard");
    if (!instance)
        return nullptr;
    instance->setItemId(owner->takeItemId());
    SVxAnimatedStickerInfo info;
    if (!VxPrepareAnimatedSticker(
            owner->contextResources(), *instance, description, folder, isCustom, customImagePath, info))
        return nullptr;
    if (!info.audioSourcePath.isEmpty())
        owner->notifyTimelineChanged(timeline);
    CVxRefPtr<Sticker> sticker(new Sticker(owner, instance.get(), info, isPanoramic, owner->contextResources()));
    sticker->setRange(inPoint, outPoint);
    sticker->setPackageId(packageId);
    return sticker;
}

// What the owners' adders do after their own checks: the sticker of the installed package, made by
// the owner's createAnimatedSticker from the package's description for the timeline's shape, with
// the package's expression variables. False (logged) for a package that is not installed.
template <typename Sticker, typename Owner>
bool VxAddPackagedAnimatedSticker(Owner* owner, const CVxProjTimeline& timeline, std::int64_t inPoint,
    std::int64_t duration, const CVxString& packageId, bool isPanoramic, bool isCustom,
    const CVxString& customImagePath, CVxRefPtr<Sticker>* out)
{
    CVxAnimatedStickerAssetPackage* package = VxFindAnimatedStickerPackage(owner->contextResources(), packageId);
    if (!package)
        return false;
    CVxRefPtr<Sticker> sticker;
    if (!owner->createAnimatedSticker(inPoint, duration, packageId,
            package->stickerDescription(timeline.aspectRatioCode()), package->folder(), isPanoramic, isCustom,
            customImagePath, &sticker))
        return false;
    VxSetPackageExpressionVariables(*package, *sticker->effectInstance());
    if (out)
        *out = sticker;
    return true;
}
