#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Darkens the edges towards a colour.
class CVxStoryboardVignette final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardVignette(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "vignette", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(100, "degree");
        values.setColor(110, "color");
        values.setReal(120, "minAlpha");
        values.setReal(130, "maxAlpha");
    }
};

const CVxStoryboardFilterRegistration kVignetteRegistration("vignette", VxMakeStoryboardFilter<CVxStoryboardVignette>);

} // namespace
