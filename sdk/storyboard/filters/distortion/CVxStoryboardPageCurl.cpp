#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A page turning or curling, with a light.
class CVxStoryboardPageCurl final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardPageCurl(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "page curl", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setChoice(100, "curlMode", { { "turning", 0 } }, 1);
        values.setReal(1400, "progress");
        values.setReal(300, "curlingAngle");
        values.setReal(400, "curlingRadius");
        values.setBool(1200, "lightIsVisible");
        values.setReal(500, "lightColorRed");
        values.setReal(600, "lightColorGreen");
        values.setReal(700, "lightColorBlue");
        values.setReal(800, "lightStrength");
        values.setReal(900, "lightRotationX");
        values.setReal(1000, "lightRotationY");
        values.setReal(1100, "lightRotationZ");
    }
};

const CVxStoryboardFilterRegistration kPageCurlRegistration("pageCurl", VxMakeStoryboardFilter<CVxStoryboardPageCurl>);

} // namespace
