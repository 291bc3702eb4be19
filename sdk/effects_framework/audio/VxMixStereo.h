#pragma once

#include <cstdint>

// Mixing of interleaved stereo through a gain matrix {g0, g1, g2, g3}: out-left = left * g0 +
// right * g3, out-right = left * g1 + right * g2, each gain clamped to [0, 32767 / 4096] first.
// With accumulate the destination's own samples are added. Nothing past frameCount frames is read
// or written; source and destination may be the same buffer.
//
// A ramp moves every gain in a straight line over the run: frame i of n is weighed by
// from + (to - from) * i / n, so that a ramp that starts where this one ends joins it without a
// step, whatever the length of the runs.

// Frames of two signed 16-bit samples, left first; results are truncated toward zero and
// saturated to 16 bits.
void MixStereoS16(std::uint32_t frameCount, const float gains[4], const std::int16_t* source, std::int16_t* destination,
    bool accumulate);
void MixStereoS16Ramp(std::uint32_t frameCount, const float from[4], const float to[4], const std::int16_t* source,
    std::int16_t* destination, bool accumulate);
// Frames of two floats, left first, neither truncated nor saturated.
void MixStereoFloat(
    std::uint32_t frameCount, const float gains[4], const float* source, float* destination, bool accumulate);
void MixStereoFloatRamp(std::uint32_t frameCount, const float from[4], const float to[4], const float* source,
    float* destination, bool accumulate);
