#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A blur along a direction; its length is a scene length.
class CVxStoryboardDirBlur final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardDirBlur(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "dir blur")
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setLength(100, "length");
        values.setReal(200, "angle");
        values.setBool(300, "mipmap");
    }
};

const CVxStoryboardFilterRegistration kDirBlurRegistration("dirBlur", VxMakeStoryboardFilter<CVxStoryboardDirBlur>);

} // namespace
