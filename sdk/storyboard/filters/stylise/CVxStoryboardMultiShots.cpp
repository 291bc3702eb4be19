#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// The image repeated in a grid of whole shots.
class CVxStoryboardMultiShots final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardMultiShots(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "multi shots", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setInteger(100, "horizontalShotCount");
        values.setInteger(200, "verticalShotCount");
    }
};

const CVxStoryboardFilterRegistration kMultiShotsRegistration(
    "multiShots", VxMakeStoryboardFilter<CVxStoryboardMultiShots>);

} // namespace
