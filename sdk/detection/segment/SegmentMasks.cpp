/*
 * Turns network output floats into GRAY8 mask bytes, one function a mask mode. Each passes
 * writeMaskRows a small function from pixel index to byte; the index counts pixels without
 * padding, while rows are placed by lineSize. Most values end in VxcMaskByte, which does the
 * rounding and clamping.
 */
#include "SegmentMasks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

template <typename Value> void writeMaskRows(int width, int height, std::uint8_t* mask, int lineSize, Value value)
{
    for (int i = 0; i < height; ++i) {
        // Widened before multiplying so that a large plane's offset does not overflow int.
        std::uint8_t* row = mask + static_cast<std::ptrdiff_t>(i) * lineSize;
        for (int j = 0; j < width; ++j)
            row[j] = value(static_cast<std::size_t>(i) * width + j);
    }
}

// Values 5 to 250 pass unchanged; 4 becomes 0 and 251 becomes 255.
std::uint8_t snapFaintEnds(int value)
{
    if (value < 5)
        return 0;
    if (value > 250)
        return 255;
    return static_cast<std::uint8_t>(value);
}

} // namespace

float VxcShapeMaskValue(float p, const SSegmentShapingCurve& curve)
{
    // The cubic is a smoothstep only between its edges, so p is clamped first. With the default
    // curve 0.5 stays about 0.5, while 0.2 is treated as 0.3 and gives about 0.
    const float x = std::min(std::max(p, curve.low), curve.high);
    const float squared = x * x;
    return ((curve.c3 * squared * x + curve.c2 * squared) + curve.c1 * x) + curve.c0;
}

std::uint8_t VxcMaskByte(float value)
{
    const float scaled = value * 255.0f + 0.5f;
    // Written as a negated test so that NaN, which fails every comparison, lands here and never
    // reaches the cast.
    if (!(scaled >= 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    return static_cast<std::uint8_t>(scaled);
}

void VxcShapedMask(const float* values, int width, int height, bool complement, std::uint8_t* mask, int lineSize)
{
    const int channel = complement ? 1 : 0;
    writeMaskRows(width, height, mask, lineSize, [&](std::size_t pixel) {
        return VxcMaskByte(VxcShapeMaskValue(values[pixel * 2 + channel], kSegmentDefaultCurve));
    });
}

void VxcSoftmaxMask(const float* values, int width, int height, bool complement, std::uint8_t* mask, int lineSize)
{
    writeMaskRows(width, height, mask, lineSize, [&](std::size_t pixel) {
        const float x = values[pixel * 2];
        const float y = values[pixel * 2 + 1];
        // Subtracting the larger value makes one exponential 1 and the other at most 1, so large
        // inputs cannot overflow and the sum is never 0.
        const float largest = std::max(x, y);
        const float ex = std::exp(x - largest);
        const float ey = std::exp(y - largest);
        return VxcMaskByte((complement ? ey : ex) / (ex + ey));
    });
}

void VxcChannelMask(const float* values, int width, int height, bool complement, std::uint8_t* mask, int lineSize)
{
    const int channel = complement ? 1 : 0;
    writeMaskRows(
        width, height, mask, lineSize, [&](std::size_t pixel) { return VxcMaskByte(values[pixel * 2 + channel]); });
}

void VxcNormalisedMask(
    const float* values, int width, int height, bool complement, float threshold, std::uint8_t* mask, int lineSize)
{
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // An empty map has no smallest or largest element to dereference below.
    if (count == 0)
        return;
    const auto [smallest, largest] = std::minmax_element(values, values + count);
    const float range = *largest - *smallest;
    const float low = *smallest;
    writeMaskRows(width, height, mask, lineSize, [&](std::size_t pixel) -> std::uint8_t {
        // A flat map has nothing to normalise: every pixel counts as the lowest.
        const float normalised = range > 0.0f ? (values[pixel] - low) / range : 0.0f;
        const float shaped = VxcShapeMaskValue(normalised, kSegmentMode3Curve);
        // With threshold 0.5, a shaped value of 0.6 gives 255, while 0.25 gives 63.75 + 0.5,
        // truncated to 64.
        if (!complement)
            return shaped >= threshold ? 255 : snapFaintEnds(VxcMaskByte(shaped));
        // The same cut seen from the other side: with threshold 0.5, a shaped 0.6 gives 0, and
        // 0.25 gives 0.75 and so 191.
        if (1.0f - threshold >= 1.0f - shaped)
            return 0;
        return snapFaintEnds(VxcMaskByte(1.0f - shaped));
    });
}

void VxcCutMask(const float* values, int width, int height, bool complement, std::uint8_t* mask, int lineSize)
{
    writeMaskRows(width, height, mask, lineSize, [&](std::size_t pixel) {
        float value = values[pixel];
        // Complement does not invert here, it only saturates the upper half: 0.7 becomes 255 and
        // 0.25 stays 64. Exactly 0.5 is left alone either way and gives 128.
        if (complement && value > 0.5f)
            value = 1.0f;
        if (!complement && value < 0.5f)
            value = 0.0f;
        return VxcMaskByte(value);
    });
}
