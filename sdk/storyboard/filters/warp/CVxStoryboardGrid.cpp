#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"
#include "VxStoryboardWidthRatio.h"

namespace {

// A grid of lines or points; its amplitude follows the width change of the output.
class CVxStoryboardGrid final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardGrid(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "grid")
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        settings->SetFloatParam(100, values.real("amplitude") * VxStoryboardWidthRatio(*info));
        values.setChoice(200, "mode", { { "grid", 0 }, { "line", 1 }, { "point", 2 } }, 0);
    }
};

const CVxStoryboardFilterRegistration kGridRegistration("grid", VxMakeStoryboardFilter<CVxStoryboardGrid>);

} // namespace
