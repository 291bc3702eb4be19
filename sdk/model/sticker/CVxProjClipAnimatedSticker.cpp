/*
 * Ties an animated sticker to its clip: the timeline, the length and the package lookups all go
 * through the owner clip, and a clip change rebuilds the storyboard while the range has a positive
 * length.
 */
#include "CVxProjClipAnimatedSticker.h"

#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "VxResolveCaptionStyle.h"
#include "VxResolveStickerAnimation.h"

CVxProjClipAnimatedSticker::CVxProjClipAnimatedSticker(CVxProjClip* clip, CVxAppFxInstance* instance,
    const SVxAnimatedStickerInfo& info, bool isPanoramic, IVxProjContextResources* resources)
    : CVxProjClipFilter(clip, 0, instance, resources, VxProjClipAnimatedStickerType)
    , CVxProjAnimatedSticker(instance, info, isPanoramic)
{
    VxPlaceStickerOnTimeline(*this, timeline());
}

CVxProjTimeline* CVxProjClipAnimatedSticker::timeline() const
{
    return ownerClip() ? ownerClip()->getTimeline() : nullptr;
}

std::int64_t CVxProjClipAnimatedSticker::rangeLength() const
{
    // Out point -1 runs to the clip's end: a clip from 2000000 to 7000000 with the sticker's in
    // point at 1000000 gives 4000000. A clip shortened to less than the in point gives a negative
    // length, which onClipChanged skips.
    if (getOutPoint() == -1)
        return ownerClip() ? ownerClip()->getOutPoint() - ownerClip()->getInPoint() - getInPoint() : 0;
    return getOutPoint() - getInPoint();
}

void CVxProjClipAnimatedSticker::onClipChanged()
{
    if (rangeLength() > 0)
        rebuildAnimationStoryboard();
}

std::int32_t CVxProjClipAnimatedSticker::getDurationMs() const
{
    return VxCaptionDurationMs(rangeLength());
}

CVxString CVxProjClipAnimatedSticker::getAssetPackageRootPath() const
{
    return VxAssetPackageRootPath(contextResources());
}

bool CVxProjClipAnimatedSticker::resolveAnimationPackage(
    const CVxString& id, int assetType, SVxStickerAnimationPackage& out)
{
    return VxResolveStickerAnimationPackage(contextResources(), timeline(), stickerEffect(), id, assetType, out);
}
