/*
 * Mixes interleaved stereo inputs into one newly allocated output, with gains that stay constant
 * or move along one or two ramps. The constant and single-ramp forms both end up in the two-ramp
 * form, which splits every input at a frame and passes each part to mixInto. The first input
 * overwrites the output and later ones add to it, so the loop order matters.
 */
#include "VxMixStereoSamples_p.h"

#include "VxAudioEffectOutput_p.h"
#include "VxMixStereo.h"
#include "VxSampleFormat.h"

#include <algorithm>

namespace {

// Frames [begin, end) of the interleaved input, weighed along the ramp, into the output's.
void mixInto(IVxAudioSamples* input, const VxStereoGains& from, const VxStereoGains& to, std::uint32_t begin,
    std::uint32_t end, IVxAudioSamples* output, bool accumulate)
{
    if (begin >= end)
        return;
    SVxAudioPlanes source;
    SVxAudioPlanes destination;
    input->GetDataPlanes(&source);
    output->GetDataPlanes(&destination);
    // Two values per frame, so frame 100 starts at element 200; widening before the multiplication
    // avoids 32-bit overflow.
    const std::size_t offset = 2 * std::size_t(begin);
    if (input->GetSampleFormat() == VxSampleFormatS16) {
        MixStereoS16Ramp(end - begin, from.data(), to.data(),
            reinterpret_cast<const std::int16_t*>(source.planes[0]) + offset,
            reinterpret_cast<std::int16_t*>(destination.planes[0]) + offset, accumulate);
        return;
    }
    MixStereoFloatRamp(end - begin, from.data(), to.data(), reinterpret_cast<const float*>(source.planes[0]) + offset,
        reinterpret_cast<float*>(destination.planes[0]) + offset, accumulate);
}

} // namespace

VxResult VxMixStereoSamples(IVxAudioSamplesAllocator* allocator, IVxAudioSamples* const* inputs,
    const VxStereoGains* gains, std::uint32_t count, IVxAudioSamples** out)
{
    // Equal ends make the ramp flat.
    return VxMixStereoSamplesRamped(allocator, inputs, gains, gains, count, out);
}

VxResult VxMixStereoSamplesRamped(IVxAudioSamplesAllocator* allocator, IVxAudioSamples* const* inputs,
    const VxStereoGains* from, const VxStereoGains* to, std::uint32_t count, IVxAudioSamples** out)
{
    // A split at frame 0 leaves the first part empty, but its gains are still indexed, so it needs
    // real arrays too.
    return VxMixStereoSamplesRampedTwice(allocator, inputs, { from, to }, 0, { from, to }, count, out);
}

VxResult VxMixStereoSamplesRampedTwice(IVxAudioSamplesAllocator* allocator, IVxAudioSamples* const* inputs,
    SVxStereoGainsRamp before, std::uint32_t frame, SVxStereoGainsRamp after, std::uint32_t count,
    IVxAudioSamples** out)
{
    CVxComPtr<IVxAudioSamples> output;
    // Input 0 is read before the loop, so count must be at least 1.
    const VxResult result = VxAllocateAudioEffectOutput(
        allocator, VxAudioOutputShapeOf(inputs[0], inputs[0]->GetSampleFormat(), 2), &output);
    if (result < 0)
        return result;
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto frames = std::uint32_t(inputs[i]->GetActualSampleCount());
        // With 1024 frames, a split at 300 gives [0, 300) and [300, 1024); a split at 2000 becomes
        // 1024, and the `before` ramp spans the whole input.
        const std::uint32_t split = std::min(frame, frames);
        mixInto(inputs[i], before.from[i], before.to[i], 0, split, output.get(), i > 0);
        mixInto(inputs[i], after.from[i], after.to[i], split, frames, output.get(), i > 0);
    }
    *out = output.get();
    // This reference is the caller's; the local pointer drops its own on return.
    output->AddRef();
    return VxResultSuccess;
}
