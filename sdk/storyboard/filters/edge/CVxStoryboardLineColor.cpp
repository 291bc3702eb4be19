/*
 * Registers the "lineColor" filter and passes its fill, glow and background parameters to the
 * wrapped "line color" effect. The flags given to the base class ask for the element's effect
 * context in both the identity test and the render.
 */
#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Colours the lines; the effect keeps state of its own in the element's effect context.
class CVxStoryboardLineColor final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardLineColor(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(
            definition, resourceManager, "line color", IdentityWithContext | RenderWithContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        // The listed word gives 1 whatever its case and 0 is the fallback: "Gradient" becomes 1,
        // "solid" becomes 0.
        values.setChoice(100, "fillMode", { { "gradient", 1 } }, 0, Vx::IgnoreCase);
        values.setChoice(500, "postprocessType", { { "glow", 1 } }, 0, Vx::IgnoreCase);
        values.setColor(200, "color");
        values.setText(300, "gradientDesc");
        values.setBool(400, "transparentBackground");
    }
};

const CVxStoryboardFilterRegistration kLineColorRegistration(
    "lineColor", VxMakeStoryboardFilter<CVxStoryboardLineColor>);

} // namespace
