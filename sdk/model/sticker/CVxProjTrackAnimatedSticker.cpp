/*
 * Connects an animated sticker to the timeline that its video track belongs to, which serves
 * placement, sound notifications and package lookups. The range is the sticker's own, so its
 * length does not depend on the track.
 */
#include "CVxProjTrackAnimatedSticker.h"

#include "CVxProjTimeline.h"
#include "CVxProjVideoTrack.h"
#include "VxResolveCaptionStyle.h"
#include "VxResolveStickerAnimation.h"

CVxProjTrackAnimatedSticker::CVxProjTrackAnimatedSticker(CVxProjVideoTrack* track, CVxAppFxInstance* instance,
    const SVxAnimatedStickerInfo& info, bool isPanoramic, IVxProjContextResources* resources)
    : TVxFilterAnimatedSticker(track, instance, info, isPanoramic, resources, VxProjTrackAnimatedStickerType)
{
    VxPlaceStickerOnTimeline(*this, timeline());
}

CVxProjTimeline* CVxProjTrackAnimatedSticker::timeline() const
{
    return ownerTrack() ? ownerTrack()->getTimeline() : nullptr;
}

void CVxProjTrackAnimatedSticker::onVideoResolutionChanged(const SVxProjVideoSettings& video)
{
    // The rebuild comes last, after the new scale and size are in place.
    updateFillScaleFactor(video);
    setVideoResolution(video);
    rebuildAnimationStoryboard();
}

void CVxProjTrackAnimatedSticker::onBeforeRangeChange()
{
    // Both tests are needed: a silent sticker has no audio to renew, and timeline() is null once
    // the owner track is gone.
    if (!stickerInfo().audioSourcePath.isEmpty() && timeline())
        notifyTimelineChanged(timeline());
}

std::int32_t CVxProjTrackAnimatedSticker::getDurationMs() const
{
    return VxCaptionDurationMs(getOutPoint() - getInPoint());
}

CVxString CVxProjTrackAnimatedSticker::getAssetPackageRootPath() const
{
    return VxAssetPackageRootPath(contextResources());
}

bool CVxProjTrackAnimatedSticker::resolveAnimationPackage(
    const CVxString& id, int assetType, SVxStickerAnimationPackage& out)
{
    return VxResolveStickerAnimationPackage(contextResources(), timeline(), stickerEffect(), id, assetType, out);
}
