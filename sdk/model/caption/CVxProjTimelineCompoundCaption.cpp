/*
 * Hosts a compound caption on a timeline: the filter base supplies the range and resources, the
 * mixin keeps the items.
 */
#include "CVxProjTimelineCompoundCaption.h"

#include "IVxProjContextResources.h"

CVxProjTimelineCompoundCaption::CVxProjTimelineCompoundCaption(CVxProjTimeline* timeline, CVxAppFxInstance* instance,
    const CVxString& packageId, const CVxString& packageFolder, const CVxString& frameBounding,
    const std::vector<SVxCompoundCaptionItemDesc>& items,
    const std::vector<SVxFrameBoundingAlternative>& frameBoundings, IVxProjContextResources* resources)
    : CVxProjTimelineFilter(timeline, instance, resources, VxProjTimelineCompoundCaptionType)
    , CVxProjCompoundCaption(instance, packageId, packageFolder, frameBoundings)
{
    // Run from this body, any virtual call during the build reaches this class's overrides; from
    // the mixin's constructor it would not.
    buildItems(items, frameBounding);
}

void CVxProjTimelineCompoundCaption::detach(IVxProjTimelineHost* context)
{
    // The items are detached before the filter's own detach runs.
    detachItems(context);
    CVxProjTimelineFilter::detach(context);
}

void CVxProjTimelineCompoundCaption::onAspectRatioChanged(int aspectRatioCode)
{
    if (!contextResources())
        return;
    reloadItems(contextResources()->assetPackageManager(), aspectRatioCode);
    // Reloaded items need the length again: in 1000 and out 5000 give 4000.
    setDuration(getOutPoint() - getInPoint());
}

CVxRefPtr<CVxAppFxInstance> CVxProjTimelineCompoundCaption::createItemEffect()
{
    return createVideoFxInstance("Storyboard");
}
