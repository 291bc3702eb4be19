/*
 * Denoises by handing the frame to the "bilateral filter" sub-effect with a fixed norm factor and
 * sample count. RenderEffect looks the filter up, makes new settings for it on each render and
 * returns the filter's own result.
 */
#include "CVxDenoise_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxUndrawnOutput_p.h"

namespace {

// The bilateral filter's own defaults.
constexpr double kNormFactor = 4.5;
constexpr std::int32_t kSampleCount = 5;

} // namespace

// Declines at every strength, so the filter runs even at strength 0.
bool CVxDenoise::IsPassThrough(
    IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings*, IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return false;
}

VxResult CVxDenoise::InitRenderer()
{
    const VxResult result = CVxBaseGPUVideoEffect::InitRenderer();
    // Any success of the base class becomes 1, while a failure code goes through unchanged.
    return result < 0 ? result : 1;
}

void CVxDenoise::ReleaseRenderer()
{
}

VxResult CVxDenoise::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const CVxComPtr<IVxVideoEffect> filter
        = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "bilateral filter");
    // Stays null when there is no filter or it makes no settings, so the single test on
    // filterSettings covers both cases.
    IVxEffectSettings* made = nullptr;
    if (filter)
        filter->CreateEffectSettings(&made);
    const CVxComPtr<IVxEffectSettings> filterSettings(made);
    if (!filterSettings) {
        // Nothing to render with: the output shows the input rather than an older picture.
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    filterSettings->SetFloatParam(100, settings->GetFloatParam(100));
    filterSettings->SetFloatParam(200, kNormFactor);
    filterSettings->SetIntParam(300, kSampleCount);
    return filter->Render(inputs, 1, output, filterSettings.get(), nullptr, 0);
}
