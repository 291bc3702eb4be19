#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Sparkles from a source file.
class CVxStoryboardGlitter final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardGlitter(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "glitter", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setPath(100, "sourceFile");
        values.setReal(200, "quantity");
        values.setReal(400, "glitterSize");
    }
};

const CVxStoryboardFilterRegistration kGlitterRegistration("glitter", VxMakeStoryboardFilter<CVxStoryboardGlitter>);

} // namespace
