#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Offsets the colours in RGB or HSV.
class CVxStoryboardColorOffset final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardColorOffset(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "color offset", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setColor(100, "color");
        values.setChoice(200, "offsetSpace", { { "HSV", 1 } }, 0);
    }
};

const CVxStoryboardFilterRegistration kColorOffsetRegistration(
    "colorOffset", VxMakeStoryboardFilter<CVxStoryboardColorOffset>);

} // namespace
