#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A wipe by stretching from a centre given in scene units or from -1 to 1.
class CVxStoryboardScaleWipe final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardScaleWipe(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "scale wipe", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(100, "stretch");
        values.setReal(400, "direction");
        float x = values.single("centerX");
        float y = values.single("centerY");
        if (values.textAt("coordinateSystemType") == "scene") {
            x = ScaleLength(x, info);
            y = ScaleLength(y, info);
        }
        settings->SetFloatParam(200, x);
        settings->SetFloatParam(300, y);
        settings->SetMenuParam(500, 1);
    }
};

const CVxStoryboardFilterRegistration kScaleWipeRegistration(
    "scaleWipe", VxMakeStoryboardFilter<CVxStoryboardScaleWipe>);

} // namespace
