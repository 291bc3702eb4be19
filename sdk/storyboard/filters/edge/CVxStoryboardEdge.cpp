/*
 * Registers the "edge" filter and fills the settings of the wrapped effect of that name. The base
 * class is told which effect to wrap; FillSettings then copies the element's named parameters at
 * the render's time into numbered effect parameters.
 */
#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Edge detection; its width is in pixels, not scene units.
class CVxStoryboardEdge final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardEdge(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "edge", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setTextAt(100, "type");
        values.setReal(200, "strength");
        values.setReal(300, "threshold");
        // Passed on as a plain real, without a length conversion.
        values.setReal(400, "width");
        values.setColor(500, "color");
        values.setBool(600, "keepRGB");
        values.setBool(800, "smoothEdge");
        // The number ties a value to its effect parameter and must stay with its name when lines
        // move.
        values.setReal(700, "sharpIntensity");
        values.setBool(900, "edgeShining");
    }
};

const CVxStoryboardFilterRegistration kEdgeRegistration("edge", VxMakeStoryboardFilter<CVxStoryboardEdge>);

} // namespace
