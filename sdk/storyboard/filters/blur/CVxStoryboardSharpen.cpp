#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Unsharp masking with a radius in scene units.
class CVxStoryboardSharpen final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardSharpen(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "sharpen", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setLength(100, "radius");
        values.setReal(200, "amount");
    }
};

const CVxStoryboardFilterRegistration kSharpenRegistration("sharpen", VxMakeStoryboardFilter<CVxStoryboardSharpen>);

} // namespace
