#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Pushes pixels away from a point; the radius is not a scene length.
class CVxStoryboardLiquefaction final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardLiquefaction(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "liquefaction", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(300, "radius");
        values.setReal(100, "pointX");
        values.setReal(200, "pointY");
        values.setTextAt(400, "type");
    }
};

const CVxStoryboardFilterRegistration kLiquefactionRegistration(
    "liquefaction", VxMakeStoryboardFilter<CVxStoryboardLiquefaction>);

} // namespace
