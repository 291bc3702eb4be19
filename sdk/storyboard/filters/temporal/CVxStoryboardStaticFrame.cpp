#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Holds frames; the held frame lives in the element's effect context.
class CVxStoryboardStaticFrame final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardStaticFrame(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(
            definition, resourceManager, "static frame", IdentityWithContext | RenderWithContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setInteger(100, "startTime");
        values.setInteger(200, "interval");
        values.setInteger(300, "frameInterval");
        values.stampWholeMilliseconds();
    }
};

const CVxStoryboardFilterRegistration kStaticFrameRegistration(
    "staticFrame", VxMakeStoryboardFilter<CVxStoryboardStaticFrame>);

} // namespace
