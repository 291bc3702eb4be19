#include "CVxAudioWahwah_p.h"

#include "CVxAudioWahwahContext_p.h"
#include "IVxEffectSettings.h"
#include "VxAudioEffectOutput_p.h"
#include "VxPlatformFloatingPoint.h"
#include "VxSampleFormat.h"

#include <cmath>

namespace {

constexpr std::int32_t kLfoFrequency = 100;
constexpr std::int32_t kStartPhase = 200;
constexpr std::int32_t kDepth = 300;
constexpr std::int32_t kResonance = 400;
constexpr std::int32_t kFrequencyOffset = 500;

SVxWahwahSweep sweepOf(IVxEffectSettings* settings, int rate)
{
    SVxWahwahSweep sweep;
    sweep.depth = settings->GetFloatParam(kDepth) / 100;
    sweep.frequencyOffset = settings->GetFloatParam(kFrequencyOffset) / 100;
    sweep.phase = settings->GetFloatParam(kStartPhase) * M_PI / 180;
    sweep.lfoStep = settings->GetFloatParam(kLfoFrequency) * 2 * M_PI / rate;
    return sweep;
}

} // namespace

void CVxAudioWahwah::GetSupportedSampleFormats(std::vector<std::int32_t>* out)
{
    *out = { VxSampleFormatFloat, VxSampleFormatFloatPlanar };
}

VxResult CVxAudioWahwah::RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t, IVxAudioSamples** out)
{
    auto* wahwah = dynamic_cast<CVxAudioWahwahContext*>(context);
    if (!wahwah)
        return VxResultInvalidArgument;
    IVxAudioSamples* input = inputs[0];
    const int rate = input->GetSampleRate();
    const int channels = input->GetChannelCount();
    const VxResult usable = VxCheckMonoOrStereo(input, name());
    if (usable < 0)
        return usable;
    if (!wahwah->isBuiltFor(rate, channels))
        wahwah->build(rate, channels, sweepOf(settings, rate));

    CVxComPtr<IVxAudioSamples> output;
    const VxResult allocated = VxAllocateAudioEffectOutputLike(samplesAllocator(), input, &output);
    if (allocated < 0)
        return allocated;
    const double resonance = settings->GetFloatParam(kResonance);
    const auto frames = std::uint32_t(input->GetActualSampleCount());
    // The resonant filter's state decays into subnormals, which are slow and inaudible.
    const CVxPlatformFlushToZeroScope flushToZero;
    for (int c = 0; c < channels; ++c)
        wahwah->process(c, VxFloatChannelOf(input, c), VxFloatChannelOf(output.get(), c), frames, resonance);
    *out = output.get();
    output->AddRef();
    return VxResultSuccess;
}
