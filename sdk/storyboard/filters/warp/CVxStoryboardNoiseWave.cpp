#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"
#include "VxStoryboardWidthRatio.h"

namespace {

// Noisy waves that move by themselves; their heights follow the width change of the output.
class CVxStoryboardNoiseWave final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardNoiseWave(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "noise wave")
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        const double ratio = VxStoryboardWidthRatio(*info);
        const double waveLength = values.real("waveLength");
        const double amplify = values.real("waveAmplify") * ratio;
        const double magnitude = values.real("noiseMagnitude") * ratio;
        const double frequency = values.real("waveFrequency");
        settings->SetFloatParam(100, waveLength);
        settings->SetFloatParam(200, amplify);
        settings->SetFloatParam(300, magnitude);
        settings->SetFloatParam(400, frequency);
        values.stampExact();
    }
};

const CVxStoryboardFilterRegistration kNoiseWaveRegistration(
    "noiseWave", VxMakeStoryboardFilter<CVxStoryboardNoiseWave>);

} // namespace
