#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Fills with one colour, read at time 0.
class CVxStoryboardFillColor final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardFillColor(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "fill color", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setColor(100, "color");
        values.setBool(200, "fillLuma");
        values.setBool(300, "ignoreTexture");
    }
};

const CVxStoryboardFilterRegistration kFillColorRegistration(
    "fillColor", VxMakeStoryboardFilter<CVxStoryboardFillColor>);

} // namespace
