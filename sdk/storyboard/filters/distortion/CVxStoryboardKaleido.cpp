#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"
#include "VxStoryboardKaleidoPlacement.h"

namespace {

// A kaleidoscope of mirrored planes seen from a distance.
class CVxStoryboardKaleido final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardKaleido(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "kaleido", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(400, "rotation");
        values.setReal(100, "zDist");
        values.setReal(900, "insideZDist");
        values.setReal(500, "insideRotate");
        VxSetKaleidoPlacement(values, 200, 300);
    }
};

const CVxStoryboardFilterRegistration kKaleidoRegistration("kaleido", VxMakeStoryboardFilter<CVxStoryboardKaleido>);

} // namespace
