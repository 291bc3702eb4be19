#pragma once

#include "CVxAppFxInstance.h"
#include "CVxString.h"

#include <cstdint>

// A new caption of the owner over [inPoint, outPoint) on its "Storyboard" instance, with its first
// style applied (a modular caption is assembled from no packages, its default description); null
// when the instance cannot be made. The owner gives it its item id and its lane.
template <typename Caption, typename Owner>
CVxRefPtr<Caption> VxCreateCaption(Owner* owner, const CVxString& text, std::int64_t inPoint, std::int64_t outPoint,
    const CVxString& styleId, bool isModular, bool isPanoramic)
{
    CVxRefPtr<CVxAppFxInstance> instance = owner->createVideoFxInstance("Storyboard");
    if (!instance)
        return nullptr;
    instance->setBoolParam("Is Caption", true);
    CVxRefPtr<Caption> caption(
        new Caption(owner, instance.get(), text, isModular, isPanoramic, owner->contextResources()));
    caption->setRange(inPoint, outPoint);
    if (isModular)
        caption->rebuildModularDescription(SVxCaptionPackageIds());
    else
        caption->applyCaptionStylePackage(styleId, true);
    return caption;
}
