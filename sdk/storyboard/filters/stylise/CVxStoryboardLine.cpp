#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Swipe lines across the image.
class CVxStoryboardLine final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardLine(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "line", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setText(300, "style");
        values.setReal(100, "angle");
        values.setReal(200, "progress");
        values.setReal(400, "sheerAngle");
    }
};

const CVxStoryboardFilterRegistration kLineRegistration("line", VxMakeStoryboardFilter<CVxStoryboardLine>);

} // namespace
