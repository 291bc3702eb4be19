#pragma once

#include "CVxByteArray.h"
#include "VxResult.h"

#include <cstddef>

class IVxAudioSamples;

// One channel of float samples, mono, packed stereo (every second sample) or one plane of planar
// stereo, indexed by frame.
struct SVxFloatChannel {
    float* samples = nullptr;
    std::size_t stride = 1;

    float& operator[](std::size_t frame) const { return samples[frame * stride]; }
    // The same channel from frame on.
    SVxFloatChannel from(std::size_t frame) const { return { samples + frame * stride, stride }; }
};

// Channel channel of float samples, packed (VxSampleFormatFloat) or planar (VxSampleFormatFloatPlanar).
SVxFloatChannel VxFloatChannelOf(IVxAudioSamples* samples, int channel);

// Whether the per-channel effects can render the input: VxResultFailure for a rate or channel
// count of 0, VxResultInvalidArgument (logged as an error with the effect's name) for more than the
// two channels they keep state for.
VxResult VxCheckMonoOrStereo(IVxAudioSamples* input, const CVxByteArray& effectName);
