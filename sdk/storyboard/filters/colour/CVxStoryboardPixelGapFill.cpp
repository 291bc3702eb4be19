#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Fills pixel gaps; the effect has no parameters.
class CVxStoryboardPixelGapFill final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardPixelGapFill(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "pixel gap fill", NoContext, KeepsInputGeometry)
    {
    }
};

const CVxStoryboardFilterRegistration kPixelGapFillRegistration(
    "pixelGapFill", VxMakeStoryboardFilter<CVxStoryboardPixelGapFill>);

} // namespace
