/*
 * Registers the "lineRefiner" filter and passes line width, colour and gradient parameters to the
 * wrapped "line refiner" effect.
 */
#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Redraws the lines; the effect keeps state of its own in the element's effect context.
class CVxStoryboardLineRefiner final : public CVxStoryboardWrappedEffectFilter {
public:
    // Unlike the line colour filter, this one does not declare that it keeps the input geometry;
    // it asks for the context there too.
    CVxStoryboardLineRefiner(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(
            definition, resourceManager, "line refiner", IdentityWithContext | RenderWithContext | GeometryWithContext)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(100, "widthGain");
        values.setColor(200, "color");
        values.setBool(300, "transparentBackground");
        // Parameter numbers belong to one effect: fillMode is 400 here but 100 in "line color".
        values.setChoice(400, "fillMode", { { "gradient", 1 } }, 0, Vx::IgnoreCase);
        values.setText(500, "gradientDesc");
    }
};

const CVxStoryboardFilterRegistration kLineRefinerRegistration(
    "lineRefiner", VxMakeStoryboardFilter<CVxStoryboardLineRefiner>);

} // namespace
