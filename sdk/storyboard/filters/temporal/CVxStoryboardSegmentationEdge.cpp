#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// An edge around the segmented person; its width is in pixels.
class CVxStoryboardSegmentationEdge final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardSegmentationEdge(
        const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(
            definition, resourceManager, "segmentation edge", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(100, "width");
        values.setColor(200, "color");
    }
};

const CVxStoryboardFilterRegistration kSegmentationEdgeRegistration(
    "segmentationEdge", VxMakeStoryboardFilter<CVxStoryboardSegmentationEdge>);

} // namespace
