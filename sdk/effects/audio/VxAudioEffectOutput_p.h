#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioSamples.h"
#include "IVxAudioSamplesAllocator.h"

#include <cstdint>

// The shape of the samples a built-in audio effect renders into.
struct SVxAudioOutputShape {
    int sampleFormat = 0;
    int sampleRate = 0;
    int capacity = 0;
    int channelCount = 0;
    std::uint32_t frameCount = 0;
};

// The shape of input with another format and channel count; capacity and frames stay the input's.
SVxAudioOutputShape VxAudioOutputShapeOf(IVxAudioSamples* input, int sampleFormat, int channelCount);

// New output samples of the input's own format, rate, capacity, frame count and channels.
VxResult VxAllocateAudioEffectOutputLike(
    IVxAudioSamplesAllocator* allocator, IVxAudioSamples* input, CVxComPtr<IVxAudioSamples>* out);

// New output samples of the shape, their frame count set. A refusal of the allocator is logged as
// the warning "Failed to allocate output audio samples!" and its code returned.
VxResult VxAllocateAudioEffectOutput(
    IVxAudioSamplesAllocator* allocator, const SVxAudioOutputShape& shape, CVxComPtr<IVxAudioSamples>* out);
