/*
 * Implements the int8 kernel table with scalar loops over units of 4 lanes, each lane with its own
 * scale. Values enter through floatToInt8C4 and leave through int8ToFloatC4, which multiply by the
 * scales they are given, so the caller supplies the reciprocal for one direction. The depthwise
 * kernels build on each other: the 3x3 line calls the general line, which calls depthwiseInt8Unit
 * once per output pixel.
 */
#include "MnPortableKernels_p.h"

#include <algorithm>

namespace {

void floatToInt8C4(const float* src, std::int8_t* dst, std::size_t unitCount, const float* scales, std::int8_t minValue,
    std::int8_t maxValue)
{
    for (std::size_t i = 0; i < unitCount * 4; ++i) {
        const float value = src[i] * scales[i % 4];
        // Adding 0.5 to the magnitude and restoring the sign rounds halves away from zero: 2.5
        // becomes 3 and -2.5 becomes -3.
        const float rounded = std::copysign(std::trunc(std::fabs(value) + 0.5f), value);
        // The clamp must precede the cast, because converting a float outside the int8 range is
        // undefined.
        dst[i] = static_cast<std::int8_t>(
            std::min(std::max(rounded, static_cast<float>(minValue)), static_cast<float>(maxValue)));
    }
}

void reluInt8(std::int8_t* dst, const std::int8_t* src, std::size_t byteCount)
{
    for (std::size_t i = 0; i < byteCount; ++i)
        dst[i] = std::max<std::int8_t>(src[i], 0);
}

void addInt8C4(std::int8_t* dst, const std::int8_t* src0, const std::int8_t* src1, const float* scale0,
    const float* scale1, const float* outScale, std::size_t unitCount)
{
    for (std::size_t i = 0; i < unitCount * 4; ++i) {
        const int lane = static_cast<int>(i % 4);
        // Both inputs are brought to a common real scale before the sum is scaled for the output.
        // The cast below drops the fraction, so 2.9 becomes 2 and -2.9 becomes -2.
        const float sum = (src0[i] * scale0[lane] + src1[i] * scale1[lane]) * outScale[lane];
        dst[i] = static_cast<std::int8_t>(std::min(std::max(sum, -127.0f), 127.0f));
    }
}

// Computes one output pixel, each lane seeing only its own channel. All strides are in bytes, and
// the bias joins before scaling: a sum of 20 with bias 5 and scale 0.5 gives 12.5, stored as 13.
void depthwiseInt8Unit(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight, const std::int32_t* bias,
    std::size_t kernelW, std::size_t kernelH, std::size_t weightRowStride, std::size_t dilateXStride,
    std::size_t dilateYStride, const float* scales)
{
    std::int32_t accumulators[4] = {};
    for (std::size_t y = 0; y < kernelH; ++y) {
        for (std::size_t x = 0; x < kernelW; ++x) {
            const std::int8_t* s = src + y * dilateYStride + x * dilateXStride;
            const std::int8_t* w = weight + y * weightRowStride + x * 4;
            for (int lane = 0; lane < 4; ++lane)
                accumulators[lane] += s[lane] * w[lane];
        }
    }
    for (int lane = 0; lane < 4; ++lane)
        dst[lane] = int8FromAccumulator(accumulators[lane], bias[lane], scales[lane]);
}

void depthwiseInt8Line(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight, const std::int32_t* bias,
    std::size_t width, std::size_t srcStride, std::size_t kernelW, std::size_t kernelH, std::size_t dilateXStride,
    std::size_t dilateYStride, const float* scales)
{
    for (std::size_t x = 0; x < width; ++x) {
        // The weight row stride of kernelW * 4 means that kernel rows must be packed without gaps.
        depthwiseInt8Unit(dst + 4 * x, src + x * srcStride, weight, bias, kernelW, kernelH, kernelW * 4, dilateXStride,
            dilateYStride, scales);
    }
}

void depthwiseInt8Line3x3(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight, const std::int32_t* bias,
    std::size_t width, std::size_t dilateYStride, const float* scales)
{
    // The two 4s fix a source step of one pixel and no horizontal dilation; only the row distance
    // can vary.
    depthwiseInt8Line(dst, src, weight, bias, width, 4, 3, 3, 4, dilateYStride, scales);
}

void int8ToFloatC4(float* dst, const std::int8_t* src, const float* scales, std::size_t unitCount)
{
    for (std::size_t i = 0; i < unitCount * 4; ++i)
        dst[i] = src[i] * scales[i % 4];
}

} // namespace

void fillPortableInt8Kernels(SMnInt8Kernels& table)
{
    table = { floatToInt8C4, reluInt8, addInt8C4, depthwiseInt8Unit, depthwiseInt8Line, depthwiseInt8Line3x3,
        int8ToFloatC4 };
}
