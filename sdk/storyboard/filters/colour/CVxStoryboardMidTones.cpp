#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A key of the mid tones.
class CVxStoryboardMidTones final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardMidTones(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "midtones", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(100, "colorTolerance");
        values.setReal(200, "grayMin");
        values.setReal(300, "grayMax");
        values.setBool(400, "inverse");
    }
};

const CVxStoryboardFilterRegistration kMidTonesRegistration("midtones", VxMakeStoryboardFilter<CVxStoryboardMidTones>);

} // namespace
