#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A blur away from a centre; its length is a scene length.
class CVxStoryboardZoomBlur final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardZoomBlur(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "zoom blur")
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setLength(100, "length");
        values.setReal(200, "centerX");
        values.setReal(300, "centerY");
        values.setBool(400, "mipmap");
    }
};

const CVxStoryboardFilterRegistration kZoomBlurRegistration("zoomBlur", VxMakeStoryboardFilter<CVxStoryboardZoomBlur>);

} // namespace
