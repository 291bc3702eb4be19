#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Mosaic tiles.
class CVxStoryboardMosaic final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardMosaic(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "mosaic", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(100, "unitSize");
        values.setBool(200, "alignCenter");
    }
};

const CVxStoryboardFilterRegistration kMosaicRegistration("mosaic", VxMakeStoryboardFilter<CVxStoryboardMosaic>);

} // namespace
