#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// An HDR transfer; its type may change at keyframes.
class CVxStoryboardHDR final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardHDR(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "hdr", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(200, "luminance");
        values.setTextAt(100, "type");
    }
};

const CVxStoryboardFilterRegistration kHDRRegistration("hdr", VxMakeStoryboardFilter<CVxStoryboardHDR>);

} // namespace
