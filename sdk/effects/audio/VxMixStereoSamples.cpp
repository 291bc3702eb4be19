#include "VxMixStereoSamples_p.h"

#include "VxAudioEffectOutput_p.h"
#include "VxMixStereo.h"
#include "VxSampleFormat.h"

namespace {

void mixInto(IVxAudioSamples* input, const VxStereoGains& from, const VxStereoGains& to, IVxAudioSamples* output,
    bool accumulate)
{
    SVxAudioPlanes source;
    SVxAudioPlanes destination;
    input->GetDataPlanes(&source);
    output->GetDataPlanes(&destination);
    const auto frames = std::uint32_t(input->GetActualSampleCount());
    if (input->GetSampleFormat() == VxSampleFormatS16) {
        MixStereoS16Ramp(frames, from.data(), to.data(), reinterpret_cast<const std::int16_t*>(source.planes[0]),
            reinterpret_cast<std::int16_t*>(destination.planes[0]), accumulate);
        return;
    }
    MixStereoFloatRamp(frames, from.data(), to.data(), reinterpret_cast<const float*>(source.planes[0]),
        reinterpret_cast<float*>(destination.planes[0]), accumulate);
}

} // namespace

VxResult VxMixStereoSamples(IVxAudioSamplesAllocator* allocator, IVxAudioSamples* const* inputs,
    const VxStereoGains* gains, std::uint32_t count, IVxAudioSamples** out)
{
    return VxMixStereoSamplesRamped(allocator, inputs, gains, gains, count, out);
}

VxResult VxMixStereoSamplesRamped(IVxAudioSamplesAllocator* allocator, IVxAudioSamples* const* inputs,
    const VxStereoGains* from, const VxStereoGains* to, std::uint32_t count, IVxAudioSamples** out)
{
    CVxComPtr<IVxAudioSamples> output;
    const VxResult result = VxAllocateAudioEffectOutput(
        allocator, VxAudioOutputShapeOf(inputs[0], inputs[0]->GetSampleFormat(), 2), &output);
    if (result < 0)
        return result;
    for (std::uint32_t i = 0; i < count; ++i)
        mixInto(inputs[i], from[i], to[i], output.get(), i > 0);
    *out = output.get();
    output->AddRef();
    return VxResultSuccess;
}
