#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A box blur, both ways or only one.
class CVxStoryboardBoxBlur final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardBoxBlur(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "box blur", NoContext, NotIdentityWithoutEffect)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setLength(100, "radius");
        // Both spellings of horizontal are in use.
        values.setChoice(300, "orientation", { { "vertical", 1 }, { "horizental", 2 }, { "horizontal", 2 } }, 0);
    }
};

const CVxStoryboardFilterRegistration kBoxBlurRegistration("boxBlur", VxMakeStoryboardFilter<CVxStoryboardBoxBlur>);

} // namespace
