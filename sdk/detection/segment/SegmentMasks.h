#pragma once

#include <cstdint>

// The arithmetic of mask production: network output values to mask bytes, one function a mask
// mode. Values are read from a W x H map; bytes go to a GRAY8 plane of lineSize bytes a row.

// The smoothstep 3t^2 - 2t^3 of t = (p - low) / (high - low), expanded in p.
struct SSegmentShapingCurve {
    float low;
    float high;
    float c0;
    float c1;
    float c2;
    float c3;
};

// Every mask mode but 3.
constexpr SSegmentShapingCurve kSegmentDefaultCurve { 0.3f, 0.7f, 2.5312505f, -19.687504f, 46.875008f, -31.250006f };
constexpr SSegmentShapingCurve kSegmentMode3Curve { 0.0f, 1.0f, 0.0f, -0.0f, 3.0f, -2.0f };

// p clamped to the curve's edges, then ((c3 p^3 + c2 p^2) + c1 p) + c0 in single precision.
float VxcShapeMaskValue(float p, const SSegmentShapingCurve& curve);
// value * 255 + 0.5 truncated and clamped to [0, 255]; NaN gives 0.
std::uint8_t VxcMaskByte(float value);

// Mode 0: two interleaved channels a pixel, the chosen one (1 with complement) shaped.
void VxcShapedMask(const float* values, int width, int height, bool complement, std::uint8_t* mask, int lineSize);
// Mode 1: the softmax probability of channel 0 (1 with complement).
void VxcSoftmaxMask(const float* values, int width, int height, bool complement, std::uint8_t* mask, int lineSize);
// Mode 2: channel 0 (1 with complement) as it is.
void VxcChannelMask(const float* values, int width, int height, bool complement, std::uint8_t* mask, int lineSize);
// Mode 3: one channel, min-max normalised (all values equal normalise to 0), shaped and cut at
// threshold, with the faint ends snapped to 0 and 255.
void VxcNormalisedMask(
    const float* values, int width, int height, bool complement, float threshold, std::uint8_t* mask, int lineSize);
// Mode 10, one plane: values below 0.5 become 0, or with complement values above it 1.
void VxcCutMask(const float* values, int width, int height, bool complement, std::uint8_t* mask, int lineSize);
