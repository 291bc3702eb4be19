#pragma once

#include "CVxAppFxInstance.h"
#include "CVxCompoundCaptionAssetPackage.h"
#include "CVxProjTimeline.h"
#include "VxCompoundCaptionPackageItems.h"

#include <cstdint>
#include <vector>

// A new compound caption of the owner over [inPoint, inPoint + duration) with one item per caption
// of the package (each with the owner's next item id), in the timeline's shape. Null when the
// package has no caption or not every item could be made. The owner gives it its lane.
template <typename Caption, typename Owner>
CVxRefPtr<Caption> VxCreateCompoundCaption(Owner* owner, CVxProjTimeline* timeline,
    const CVxCompoundCaptionAssetPackage& package, std::int64_t inPoint, std::int64_t duration)
{
    CVxRefPtr<CVxAppFxInstance> instance = owner->createVideoFxInstance("Storyboard");
    if (!instance || package.getCaptionCount() == 0)
        return nullptr;
    const std::vector<SVxCompoundCaptionItemDesc> items
        = VxCompoundCaptionItemDescs(package, timeline->aspectRatioCode(), [owner] { return owner->takeItemId(); });
    CVxRefPtr<Caption> caption(new Caption(owner, instance.get(), package.id(), package.folder(),
        package.frameBounding(), items, VxCompoundCaptionFrameBoundings(package), owner->contextResources()));
    if (caption->getCaptionCount() != int(items.size())) {
        caption->detach(timeline->streamingContext());
        return nullptr;
    }
    caption->setRange(inPoint, inPoint + duration);
    caption->setDuration(duration);
    return caption;
}
