#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A lookup table from a file of the description.
class CVxStoryboardLut final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardLut(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "lut", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setPath(100, "dataFileName");
        values.setReal(200, "intensity");
    }
};

const CVxStoryboardFilterRegistration kLutRegistration("lut", VxMakeStoryboardFilter<CVxStoryboardLut>);

} // namespace
