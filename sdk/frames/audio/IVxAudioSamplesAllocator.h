#pragma once

#include "IVxAudioSamples.h"

// {512D6ADF-A0D6-4506-894B-1B9C3120DC44}
inline constexpr IID IID_IVxAudioSamplesAllocator
    = { 0x512D6ADF, 0xA0D6, 0x4506, { 0x89, 0x4B, 0x1B, 0x9C, 0x31, 0x20, 0xDC, 0x44 } };

// Makes sample buffers.
class IVxAudioSamplesAllocator : public IUnknown {
public:
    // A new buffer with one reference for the caller and an actual count of 0, or a failure code
    // and a null *out.
    virtual VxResult Allocate(
        int sampleFormat, int sampleRate, int maxSampleCount, int channelCount, IVxAudioSamples** out)
        = 0;

protected:
    ~IVxAudioSamplesAllocator() = default;
};
