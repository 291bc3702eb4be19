#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A matte refined by a bilateral grid.
class CVxStoryboardMatte final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardMatte(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "matte", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(100, "intensity");
        values.setReal(200, "fillRadius");
        values.setReal(300, "spatialSigma");
        values.setReal(400, "rangeSigma");
        values.setInteger(500, "iterations");
        values.setInteger(600, "downsampledRows");
        values.setInteger(700, "downsampledCols");
        values.setInteger(800, "grayscaleBins");
        values.stampWholeMilliseconds();
    }
};

const CVxStoryboardFilterRegistration kMatteRegistration("matte", VxMakeStoryboardFilter<CVxStoryboardMatte>);

} // namespace
