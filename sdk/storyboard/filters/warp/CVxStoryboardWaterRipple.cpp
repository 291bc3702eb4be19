#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Ripples that move by themselves; an empty pattern keeps the effect's own.
class CVxStoryboardWaterRipple final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardWaterRipple(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "water ripple")
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        const CVxString pattern = values.text("patternPath");
        if (!pattern.isEmpty())
            values.setPath(100, "patternPath");
        values.stampExact();
    }
};

const CVxStoryboardFilterRegistration kWaterRippleRegistration(
    "waterRipple", VxMakeStoryboardFilter<CVxStoryboardWaterRipple>);

} // namespace
