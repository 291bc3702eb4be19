#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Cuts out a person or the sky; the detections live in the element's effect context.
class CVxStoryboardSegmentation final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardSegmentation(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(
            definition, resourceManager, "segmentation", IdentityWithContext | RenderWithContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setChoice(100, "segmentType", { { "sky", 1 }, { "halfBody", 2 } }, 0);
        values.setBool(200, "inverseSegment");
        values.setBool(300, "outputMask");
        values.setInteger(400, "detectInterval");
    }
};

const CVxStoryboardFilterRegistration kSegmentationRegistration(
    "segmentation", VxMakeStoryboardFilter<CVxStoryboardSegmentation>);

} // namespace
