#include "CVxAudioReverb_p.h"

#include "CVxAudioReverbContext_p.h"
#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "VxAudioEffectOutput_p.h"
#include "VxFloatParamInRange_p.h"
#include "VxPlatformFloatingPoint.h"
#include "VxSampleFormat.h"

#include <algorithm>

namespace {

constexpr std::int32_t kReverberance = 100;
constexpr std::int32_t kDamping = 200;
constexpr std::int32_t kRoomScale = 300;
constexpr std::int32_t kStereoDepth = 400;
constexpr std::int32_t kPreDelay = 500;
constexpr std::int32_t kWetGain = 600;
constexpr std::int32_t kWetOnly = 700;

SVxReverbUnitParams unitParams(IVxEffectSettings* settings, int rate, int channels)
{
    SVxReverbUnitParams params;
    params.sampleRate = rate;
    params.wetGainDb = VxFloatParamInRange(settings, kWetGain);
    params.roomScale = VxFloatParamInRange(settings, kRoomScale);
    params.reverberance = VxFloatParamInRange(settings, kReverberance);
    params.damping = VxFloatParamInRange(settings, kDamping);
    params.preDelayMs = VxFloatParamInRange(settings, kPreDelay);
    // Mono has no second side to spread to.
    params.stereoDepth = channels == 1 ? 0.0 : VxFloatParamInRange(settings, kStereoDepth);
    return params;
}

// Each side takes half of both units' wet signal for its side.
void mixStereo(CVxAudioReverbContext& reverb, const SVxFloatChannel* input, const SVxFloatChannel* output,
    std::size_t frames, float dry)
{
    for (int side = 0; side < 2; ++side) {
        const float* first = reverb.unit(0).wet(side);
        const float* second = reverb.unit(1).wet(side);
        for (std::size_t t = 0; t < frames; ++t)
            output[side][t] = dry * input[side][t] + 0.5f * (first[t] + second[t]);
    }
}

void mixMono(CVxAudioReverbContext& reverb, const SVxFloatChannel& input, const SVxFloatChannel& output,
    std::size_t frames, float dry)
{
    const float* wet = reverb.unit(0).wet(0);
    for (std::size_t t = 0; t < frames; ++t)
        output[t] = dry * input[t] + wet[t];
}

} // namespace

void CVxAudioReverb::GetSupportedSampleFormats(std::vector<std::int32_t>* out)
{
    *out = { VxSampleFormatFloat };
}

VxResult CVxAudioReverb::RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t, IVxAudioSamples** out)
{
    auto* reverb = dynamic_cast<CVxAudioReverbContext*>(context);
    if (!reverb)
        return VxResultInvalidArgument;
    IVxAudioSamples* input = inputs[0];
    const int rate = input->GetSampleRate();
    const int channels = input->GetChannelCount();
    const VxResult usable = VxCheckMonoOrStereo(input, name());
    if (usable < 0)
        return usable;
    if (!reverb->isBuiltFor(rate, channels)) {
        if (reverb->isBuilt())
            CVxMessageLogger().info("Incompatible reverb context! Reinitialize");
        reverb->build(rate, channels, unitParams(settings, rate, channels));
    }

    CVxComPtr<IVxAudioSamples> output;
    const VxResult allocated = VxAllocateAudioEffectOutputLike(samplesAllocator(), input, &output);
    if (allocated < 0)
        return allocated;
    const float dry = settings->GetBooleanParam(kWetOnly) ? 0.0f : 1.0f;
    const auto frames = std::size_t(input->GetActualSampleCount());
    // The feedback tails decay into subnormals, which are slow and inaudible.
    const CVxPlatformFlushToZeroScope flushToZero;
    for (std::size_t start = 0; start < frames; start += CVxAudioReverbUnit::kBlockFrames) {
        const std::size_t block = std::min(frames - start, CVxAudioReverbUnit::kBlockFrames);
        SVxFloatChannel from[2];
        SVxFloatChannel to[2];
        for (int c = 0; c < channels; ++c) {
            from[c] = VxFloatChannelOf(input, c).from(start);
            to[c] = VxFloatChannelOf(output.get(), c).from(start);
            reverb->unit(c).process(from[c], block);
        }
        if (channels == 2)
            mixStereo(*reverb, from, to, block, dry);
        else
            mixMono(*reverb, from[0], to[0], block, dry);
    }
    *out = output.get();
    output->AddRef();
    return VxResultSuccess;
}
