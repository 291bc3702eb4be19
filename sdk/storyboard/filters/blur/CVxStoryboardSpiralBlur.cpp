#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

float centreX(const SVxRectF& rect)
{
    return (rect.left + rect.right) / 2;
}

float centreY(const SVxRectF& rect)
{
    return (rect.top + rect.bottom) / 2;
}

// A blur turning about a centre given in scene units or from -1 to 1 over the input rectangle, and
// moved with the output rectangle.
class CVxStoryboardSpiralBlur final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardSpiralBlur(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "spiral blur")
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        const bool inScene = values.textAt("coordinateSystemType") == "scene";
        const float cx = values.single("centerX");
        const float cy = values.single("centerY");
        const SVxRectF& in = info->inputRect;
        float x = 0;
        float y = 0;
        if (inScene) {
            x = ScaleLength(cx, info);
            y = ScaleLength(cy, info);
        } else {
            x = in.left + (in.right - in.left) * (cx + 1) / 2;
            y = in.bottom + (in.top - in.bottom) * (cy + 1) / 2;
        }
        settings->SetFloatParam(100, (centreX(info->outputRect) - centreX(in)) + x);
        settings->SetFloatParam(200, (centreY(info->outputRect) - centreY(in)) + y);
        values.setLength(300, "radius");
        values.setReal(400, "angle");
        values.setReal(500, "rotation angle");
        values.setBool(600, "full screen");
        values.setBool(700, "mipmap");
        settings->SetMenuParam(800, 1);
    }
};

const CVxStoryboardFilterRegistration kSpiralBlurRegistration(
    "spiralBlur", VxMakeStoryboardFilter<CVxStoryboardSpiralBlur>);

} // namespace
