#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Curves per channel with input and output ranges; always rendered.
class CVxStoryboardColorRemap final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardColorRemap(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(
            definition, resourceManager, "color remap", NoContext, KeepsInputGeometry | NeverIdentity)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setText(100, "curveRGB");
        values.setText(200, "curveRed");
        values.setText(300, "curveGreen");
        values.setText(400, "curveBlue");
        std::int32_t id = 500;
        for (const char* channel : { "RGB", "Red", "Green", "Blue" }) {
            for (const char* bound : { "minInput", "maxInput", "minOutput", "maxOutput" }) {
                values.setSingle(id, (CVxString(bound) + CVxString(channel)).toUtf8().constData());
                id += 100;
            }
        }
        values.setSingle(2100, "saturation");
    }
};

const CVxStoryboardFilterRegistration kColorRemapRegistration(
    "colorRemap", VxMakeStoryboardFilter<CVxStoryboardColorRemap>);

} // namespace
