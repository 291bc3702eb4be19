#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

#include <cmath>

namespace {

// A signal wave that moves by itself; its amplitudes are scene lengths or fractions of the half
// extent across the wave's direction.
class CVxStoryboardSignalGenerator final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardSignalGenerator(
        const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "signal generator")
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(100, "startTime");
        values.setReal(200, "period");
        values.setBool(500, "repeat");
        const double angle = values.real("angle");
        settings->SetFloatParam(600, angle);
        const bool inScene = values.textAt("coordinateSystemType") == "scene";
        float amplitude = values.single("amplitude");
        float threshold = values.single("amplitudeThresh");
        if (inScene) {
            amplitude = ScaleLength(amplitude, info);
            threshold = ScaleLength(threshold, info);
        } else {
            const float half = across(angle, info->inputRect) * 0.5f;
            amplitude *= half;
            threshold *= half;
        }
        settings->SetFloatParam(300, amplitude);
        settings->SetFloatParam(400, threshold);
        settings->SetMenuParam(700, 1);
        values.stampWholeMilliseconds();
    }

private:
    // A wave at 90 or 270 degrees (whole degrees) runs up the image, so its amplitude is across the
    // width; any other runs along it.
    static float across(double angle, const SVxRectF& rect)
    {
        const double whole = std::trunc(angle);
        return whole == 90 || whole == 270 ? rect.right - rect.left : rect.top - rect.bottom;
    }
};

const CVxStoryboardFilterRegistration kSignalGeneratorRegistration(
    "signalGenerator", VxMakeStoryboardFilter<CVxStoryboardSignalGenerator>);

} // namespace
