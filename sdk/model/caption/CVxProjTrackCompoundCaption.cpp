/*
 * Hosts a compound caption on a video track: the filter base supplies the range and resources, the
 * mixin keeps the items, and the timeline is found through the owner track.
 */
#include "CVxProjTrackCompoundCaption.h"

#include "CVxProjVideoTrack.h"
#include "IVxProjContextResources.h"

CVxProjTrackCompoundCaption::CVxProjTrackCompoundCaption(CVxProjVideoTrack* track, CVxAppFxInstance* instance,
    const CVxString& packageId, const CVxString& packageFolder, const CVxString& frameBounding,
    const std::vector<SVxCompoundCaptionItemDesc>& items,
    const std::vector<SVxFrameBoundingAlternative>& frameBoundings, IVxProjContextResources* resources)
    : CVxProjTrackFilter(track, instance, resources, VxProjTrackCompoundCaptionType)
    , CVxProjCompoundCaption(instance, packageId, packageFolder, frameBoundings)
{
    // Both bases are complete here, so virtual calls made while building reach this class's
    // overrides.
    buildItems(items, frameBounding);
}

void CVxProjTrackCompoundCaption::detach(IVxProjTimelineHost* context)
{
    // The items are detached before the filter's own detach runs.
    detachItems(context);
    CVxProjTrackFilter::detach(context);
}

void CVxProjTrackCompoundCaption::onAspectRatioChanged(int aspectRatioCode)
{
    if (!contextResources())
        return;
    reloadItems(contextResources()->assetPackageManager(), aspectRatioCode);
    // The range has not changed, but the reloaded items must be given its length again.
    setDuration(getOutPoint() - getInPoint());
}

CVxRefPtr<CVxAppFxInstance> CVxProjTrackCompoundCaption::createItemEffect()
{
    return createVideoFxInstance("Storyboard");
}

CVxProjTimeline* CVxProjTrackCompoundCaption::compoundTimeline() const
{
    return ownerTrack() ? ownerTrack()->getTimeline() : nullptr;
}
