/*
 * Registers the "outerGlow" filter and copies its blur, intensity, threshold, colour and blending
 * parameters into the wrapped "outer glow" effect's numbered settings.
 */
#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A glow around bright parts; its radius is not a scene length.
class CVxStoryboardOuterGlow final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardOuterGlow(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "outer glow")
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(100, "blurRadius");
        values.setReal(200, "intensity");
        values.setReal(300, "threshold");
        values.setColor(400, "color");
        // Here the fallback is the non-zero value: "add" in any case gives 0 and other text gives
        // 1, so a misspelt mode does not end up as "add".
        values.setChoice(500, "blendingMode", { { "add", 0 } }, 1, Vx::IgnoreCase);
    }
};

const CVxStoryboardFilterRegistration kOuterGlowRegistration(
    "outerGlow", VxMakeStoryboardFilter<CVxStoryboardOuterGlow>);

} // namespace
