#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Fills with a colour whose channels are animated one by one.
class CVxStoryboardFillColorChannel final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardFillColorChannel(
        const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "fill color", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        const float rgba[4]
            = { values.single("colorR"), values.single("colorG"), values.single("colorB"), values.single("colorA") };
        settings->SetColorParam(100, rgba);
        values.setBool(200, "fillLuma");
        values.setBool(300, "ignoreTexture");
        values.setBool(800, "inverse");
    }
};

const CVxStoryboardFilterRegistration kFillColorChannelRegistration(
    "fillColorChannel", VxMakeStoryboardFilter<CVxStoryboardFillColorChannel>);

} // namespace
