#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Bends the image along a curve.
class CVxStoryboardDistortion final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardDistortion(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "distortion", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setText(100, "curve");
        values.setBool(200, "isVertical");
        values.setReal(300, "intensity");
        values.setText(400, "warpMode");
    }
};

const CVxStoryboardFilterRegistration kDistortionRegistration(
    "distortion", VxMakeStoryboardFilter<CVxStoryboardDistortion>);

} // namespace
