#pragma once

#include "VxRescaleTime.h"

#include <cstdint>

// The samples of one window, the piece in which the audio source reads, mixes and hands on sound.
constexpr int kVxAudioWindowSamples = 1024;

// Sample positions at a rate and stream times in microseconds, each rounded to the nearest.
inline std::int64_t VxSamplesAtTime(std::int64_t microseconds, std::int32_t rate)
{
    return VxRescaleTime(microseconds, SVxRational { 1, 1000000 }, SVxRational { 1, rate });
}

inline std::int64_t VxTimeOfSamples(std::int64_t samples, std::int32_t rate)
{
    return VxRescaleTime(samples, SVxRational { 1, rate }, SVxRational { 1, 1000000 });
}
