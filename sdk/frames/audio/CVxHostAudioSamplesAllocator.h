#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioSamplesAllocator.h"

// Makes host sample buffers, one aligned allocation each, their contents not cleared. It keeps no
// state, so any thread may use it. Created through VxCreateHostAudioSamplesAllocator.
class CVxHostAudioSamplesAllocator : public CVxLightUnknown, public IVxAudioSamplesAllocator {
public:
    CVxHostAudioSamplesAllocator() = default;

    VX_DECLARE_IUNKNOWN

    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // VxResultInvalidArgument for a format outside 0-9, a rate or capacity of 0 or below, a channel
    // count outside 1-8, or a plane too large for a 32-bit size; VxResultOutOfMemory when the
    // buffer cannot be had.
    VxResult Allocate(
        int sampleFormat, int sampleRate, int maxSampleCount, int channelCount, IVxAudioSamples** out) override;

private:
    ~CVxHostAudioSamplesAllocator() override;
};

// A new allocator with one reference in *out. The first argument is not used.
VxResult VxCreateHostAudioSamplesAllocator(void* reserved, IVxAudioSamplesAllocator** out);
