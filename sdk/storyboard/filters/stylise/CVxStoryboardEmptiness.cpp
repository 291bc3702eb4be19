#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Empties the image by a length in scene units.
class CVxStoryboardEmptiness final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardEmptiness(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "emptiness")
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setLength(100, "length");
    }
};

const CVxStoryboardFilterRegistration kEmptinessRegistration(
    "emptiness", VxMakeStoryboardFilter<CVxStoryboardEmptiness>);

} // namespace
