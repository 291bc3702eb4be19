#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A blur of scattered particles; its radius is a scene length.
class CVxStoryboardParticleBlur final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardParticleBlur(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "particle blur", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setLength(100, "radius");
        values.setReal(200, "angle");
    }
};

const CVxStoryboardFilterRegistration kParticleBlurRegistration(
    "particleBlur", VxMakeStoryboardFilter<CVxStoryboardParticleBlur>);

} // namespace
