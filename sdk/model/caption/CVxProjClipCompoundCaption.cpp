/*
 * Places a compound caption on a clip: the filter base holds the range and the owner clip, the
 * compound base holds the items. The constructor builds the items, later clip and aspect ratio
 * changes are passed to them, and detach releases them before the filter's own part.
 */
#include "CVxProjClipCompoundCaption.h"

#include "CVxProjClip.h"
#include "IVxProjContextResources.h"

CVxProjClipCompoundCaption::CVxProjClipCompoundCaption(CVxProjClip* clip, CVxAppFxInstance* instance,
    const CVxString& packageId, const CVxString& packageFolder, const CVxString& frameBounding,
    const std::vector<SVxCompoundCaptionItemDesc>& items,
    const std::vector<SVxFrameBoundingAlternative>& frameBoundings, IVxProjContextResources* resources)
    : CVxProjClipFilter(clip, 0, instance, resources, VxProjClipCompoundCaptionType)
    , CVxProjCompoundCaption(instance, packageId, packageFolder, frameBoundings)
{
    // Runs here, not in the compound base's constructor, because it calls createItemEffect and
    // compoundTimeline, which are pure virtual there.
    buildItems(items, frameBounding);
}

void CVxProjClipCompoundCaption::detach(IVxProjTimelineHost* context)
{
    detachItems(context);
    CVxProjClipFilter::detach(context);
}

void CVxProjClipCompoundCaption::onAspectRatioChanged(int aspectRatioCode)
{
    if (contextResources())
        reloadItems(contextResources()->assetPackageManager(), aspectRatioCode);
}

void CVxProjClipCompoundCaption::onClipChanged()
{
    if (getOutPoint() == -1 && !ownerClip())
        return;
    // An open end resolves to the clip's length: a clip from 2 s to 10 s gives 8 s, and an in
    // point of 3 s leaves a duration of 5 s.
    const std::int64_t end
        = getOutPoint() == -1 ? ownerClip()->getOutPoint() - ownerClip()->getInPoint() : getOutPoint();
    if (end - getInPoint() > 0)
        setDuration(end - getInPoint());
}

CVxRefPtr<CVxAppFxInstance> CVxProjClipCompoundCaption::createItemEffect()
{
    return createVideoFxInstance("Storyboard");
}

CVxProjTimeline* CVxProjClipCompoundCaption::compoundTimeline() const
{
    return ownerClip() ? ownerClip()->getTimeline() : nullptr;
}
