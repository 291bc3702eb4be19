#pragma once

#include "CVxHostAudioSamplesAllocator.h"

#include <gtest/gtest.h>

// A host sample buffer, or null when the allocator refuses (the result in *result).
inline CVxComPtr<IVxAudioSamples> allocateSamples(
    int format, int rate, int maxCount, int channels, VxResult* result = nullptr)
{
    IVxAudioSamplesAllocator* allocator = nullptr;
    EXPECT_EQ(VxCreateHostAudioSamplesAllocator(nullptr, &allocator), VxResultSuccess);
    IVxAudioSamples* samples = nullptr;
    const VxResult code = allocator->Allocate(format, rate, maxCount, channels, &samples);
    allocator->Release();
    if (result)
        *result = code;
    return CVxComPtr<IVxAudioSamples>(samples);
}
