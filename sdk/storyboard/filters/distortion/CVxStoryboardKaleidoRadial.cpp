#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"
#include "VxStoryboardKaleidoPlacement.h"

namespace {

// A kaleidoscope of slices about a centre.
class CVxStoryboardKaleidoRadial final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardKaleidoRadial(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "kaleido radial", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(100, "slices");
        values.setReal(900, "rotateKaleido");
        values.setReal(200, "zDist");
        values.setReal(500, "insideRotate");
        VxSetKaleidoPlacement(values, 300, 400);
    }
};

const CVxStoryboardFilterRegistration kKaleidoRadialRegistration(
    "kaleidoRadial", VxMakeStoryboardFilter<CVxStoryboardKaleidoRadial>);

} // namespace
