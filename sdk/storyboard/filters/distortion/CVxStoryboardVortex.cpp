#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Twists the image about its centre.
class CVxStoryboardVortex final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardVortex(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "vortex")
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(100, "radius");
        values.setReal(200, "angle");
    }
};

const CVxStoryboardFilterRegistration kVortexRegistration("vortex", VxMakeStoryboardFilter<CVxStoryboardVortex>);

} // namespace
