/*
 * Registers the "edgeGlow" filter under a wrapped effect called "edge glow" and translates its two
 * named parameters into that effect's numbered ones.
 */
#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A glow along edges. No built-in effect of its name exists, so it finds no sub-effect.
class CVxStoryboardEdgeGlow final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardEdgeGlow(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "edge glow")
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        // Goes through setLength, whereas the outer glow hands its parameter of the same name over
        // as a plain real.
        values.setLength(100, "blurRadius");
        values.setReal(200, "intensity");
    }
};

const CVxStoryboardFilterRegistration kEdgeGlowRegistration("edgeGlow", VxMakeStoryboardFilter<CVxStoryboardEdgeGlow>);

} // namespace
