#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Shifts the colour channels apart.
class CVxStoryboardChromaticAberration final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardChromaticAberration(
        const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(
            definition, resourceManager, "chromatic aberration", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setPair(100, "RshiftX", "RshiftY");
        values.setPair(200, "GshiftX", "GshiftY");
        values.setPair(300, "BshiftX", "BshiftY");
        values.setText(400, "blendingmode");
        values.setText(500, "variationMode");
        values.setText(550, "wrapMode");
        values.setReal(600, "blurRadius");
        values.setBool(700, "grayscale");
    }
};

const CVxStoryboardFilterRegistration kChromaticAberrationRegistration(
    "chromaticAberration", VxMakeStoryboardFilter<CVxStoryboardChromaticAberration>);

} // namespace
