/*
 * Places an animated sticker on its owner timeline, measures it by its own in and out points, and
 * resolves its animation packages through the context resources and that timeline.
 */
#include "CVxProjTimelineAnimatedSticker.h"

#include "CVxProjTimeline.h"
#include "VxResolveCaptionStyle.h"
#include "VxResolveStickerAnimation.h"

CVxProjTimelineAnimatedSticker::CVxProjTimelineAnimatedSticker(CVxProjTimeline* timeline, CVxAppFxInstance* instance,
    const SVxAnimatedStickerInfo& info, bool isPanoramic, IVxProjContextResources* resources)
    : TVxFilterAnimatedSticker(timeline, instance, info, isPanoramic, resources, VxProjTimelineAnimatedStickerType)
{
    VxPlaceStickerOnTimeline(*this, timeline);
}

void CVxProjTimelineAnimatedSticker::onVideoResolutionChanged(const SVxProjVideoSettings& video)
{
    // The scale and the size are both updated before the rebuild, which would otherwise run with
    // the previous ones still in place.
    updateFillScaleFactor(video);
    setVideoResolution(video);
    rebuildAnimationStoryboard();
}

void CVxProjTimelineAnimatedSticker::onBeforeRangeChange()
{
    // Runs ahead of the move. A sticker without sound, or one that has no owner timeline, notifies
    // nobody.
    if (!stickerInfo().audioSourcePath.isEmpty() && ownerTimeline())
        notifyTimelineChanged(ownerTimeline());
}

std::int32_t CVxProjTimelineAnimatedSticker::getDurationMs() const
{
    return VxCaptionDurationMs(getOutPoint() - getInPoint());
}

CVxString CVxProjTimelineAnimatedSticker::getAssetPackageRootPath() const
{
    return VxAssetPackageRootPath(contextResources());
}

bool CVxProjTimelineAnimatedSticker::resolveAnimationPackage(
    const CVxString& id, int assetType, SVxStickerAnimationPackage& out)
{
    return VxResolveStickerAnimationPackage(contextResources(), ownerTimeline(), stickerEffect(), id, assetType, out);
}
