/*
 * Looks up the animation package for a sticker by asset type and copies out its description,
 * folder and reference duration, and separately fits a sticker to a timeline's video settings. The
 * timeline variant of the lookup supplies just the aspect-ratio code and hands the rest to the
 * ratio variant. Checks run from the cheapest to the package's own status, and results are written
 * after the last of them.
 */
#include "VxResolveStickerAnimation.h"

#include "CVxAnimationAssetPackage.h"
#include "CVxAssetPackageManager.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "IVxProjContextResources.h"
#include "VxResolveCaptionStyle.h"

namespace {

struct SAnimationKind {
    const char* missing;
    const char* unusable;
};

const SAnimationKind* animationKind(int assetType)
{
    // Rows follow the asset types from 16 up, since the type minus 16 is the index: 17 picks row
    // 1, the in animation. A new type needs its row here, the range below and a case in
    // findAnimation to agree.
    static const SAnimationKind kinds[] = {
        { "Invalid sticker animation package id.", "Sticker animation package has an unable error." },
        { "Invalid sticker in animation package id.", "Sticker in animation package has an unable error." },
        { "Invalid sticker out animation package id.", "Sticker out animation package has an unable error." },
    };
    return assetType >= 16 && assetType <= 18 ? &kinds[assetType - 16] : nullptr;
}

CVxAnimationAssetPackage* findAnimation(CVxAssetPackageManager& manager, const CVxString& id, int assetType)
{
    switch (assetType) {
    case 16:
        return manager.getAnimatedStickerAnimationPackage(id);
    case 17:
        return manager.getAnimatedStickerInAnimationPackage(id);
    // Stands for 18: the caller has already turned away types outside 16 to 18 through
    // animationKind.
    default:
        return manager.getAnimatedStickerOutAnimationPackage(id);
    }
}

} // namespace

bool VxResolveStickerAnimationPackage(IVxProjContextResources* resources, const CVxProjTimeline* timeline,
    CVxAppFxInstance* effect, const CVxString& id, int assetType, SVxStickerAnimationPackage& out)
{
    // The null test comes first because the ratio is read from the timeline; a missing timeline
    // gives false without a log entry.
    return timeline
        && VxResolveStickerAnimationPackageForRatio(resources, timeline->aspectRatioCode(), effect, id, assetType, out);
}

bool VxResolveStickerAnimationPackageForRatio(IVxProjContextResources* resources, int aspectRatioCode,
    CVxAppFxInstance* effect, const CVxString& id, int assetType, SVxStickerAnimationPackage& out)
{
    if (id.isEmpty())
        return false;
    const SAnimationKind* kind = animationKind(assetType);
    if (!kind) {
        CVxMessageLogger().error() << "Can not support current assetTyp for desc!";
        return false;
    }
    CVxAssetPackageManager* manager = resources ? resources->assetPackageManager() : nullptr;
    if (!manager)
        return false;
    CVxAnimationAssetPackage* package = findAnimation(*manager, id, assetType);
    if (!package) {
        CVxMessageLogger().error() << kind->missing << id;
        return false;
    }
    if (!VxPackageUsable(*package)) {
        CVxMessageLogger().error() << kind->unusable;
        return false;
    }
    // Nothing before this point writes to out or effect, so a false return leaves both as the
    // caller had them.
    out.description = package->animationDescription(aspectRatioCode);
    out.folder = package->folder();
    out.referenceDuration = package->refDuration();
    if (effect)
        VxSetPackageExpressionVariables(*package, *effect);
    return true;
}

void VxPlaceStickerOnTimeline(CVxProjAnimatedSticker& sticker, const CVxProjTimeline* timeline)
{
    if (!timeline)
        return;
    sticker.updateFillScaleFactor(timeline->videoSettings());
    sticker.setVideoResolution(timeline->videoSettings());
}
