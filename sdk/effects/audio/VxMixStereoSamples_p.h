#pragma once

#include "VxResult.h"

#include <array>
#include <cstdint>

class IVxAudioSamples;
class IVxAudioSamplesAllocator;

// The gain matrix of one input: {left to left, left to right, right to right, right to left}.
using VxStereoGains = std::array<float, 4>;

// The mixer's weighing: new stereo output samples of input 0's format (signed 16-bit or float),
// rate and frame count, holding the sum of every input weighed through its own gains, added in
// input order. The inputs are alike (the base effect's checks); *out gets one reference.
VxResult VxMixStereoSamples(IVxAudioSamplesAllocator* allocator, IVxAudioSamples* const* inputs,
    const VxStereoGains* gains, std::uint32_t count, IVxAudioSamples** out);
// The same with each input's gains moving in a straight line from `from` at the first frame
// toward `to`, which the frame after the last would have (MixStereoS16Ramp).
VxResult VxMixStereoSamplesRamped(IVxAudioSamplesAllocator* allocator, IVxAudioSamples* const* inputs,
    const VxStereoGains* from, const VxStereoGains* to, std::uint32_t count, IVxAudioSamples** out);

// Each input's gains along a ramp as above.
struct SVxStereoGainsRamp {
    const VxStereoGains* from;
    const VxStereoGains* to;
};
// The same along two ramps, one over the frames before `frame` and the other from there on.
VxResult VxMixStereoSamplesRampedTwice(IVxAudioSamplesAllocator* allocator, IVxAudioSamples* const* inputs,
    SVxStereoGainsRamp before, std::uint32_t frame, SVxStereoGainsRamp after, std::uint32_t count,
    IVxAudioSamples** out);
