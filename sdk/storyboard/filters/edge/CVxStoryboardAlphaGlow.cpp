#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A glow around the opaque parts; its radius is a scene length.
class CVxStoryboardAlphaGlow final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardAlphaGlow(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "alpha glow")
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setLength(100, "blurRadius");
        values.setReal(200, "intensity");
        values.setReal(300, "inflation");
        values.setColor(400, "color");
        values.setReal(500, "threshold");
    }
};

const CVxStoryboardFilterRegistration kAlphaGlowRegistration(
    "alphaGlow", VxMakeStoryboardFilter<CVxStoryboardAlphaGlow>);

} // namespace
