#pragma once

#include <cstddef>
#include <cstdint>

// The int8 kernels: signed 8-bit values, 32-bit accumulators and biases, float scales. An int8
// result is float(accumulator + bias) * scale rounded half away from zero and clamped to
// [-127, 127]. Strides of the depthwise kernels are in bytes.
struct SMnInt8Kernels {
    // Lane l of each unit: x * scales[l] rounded half away from zero, clamped to [minValue, maxValue].
    void (*floatToInt8C4)(const float* src, std::int8_t* dst, std::size_t unitCount, const float* scales,
        std::int8_t minValue, std::int8_t maxValue);
    void (*reluInt8)(std::int8_t* dst, const std::int8_t* src, std::size_t byteCount);
    // Lane l: (src0 * scale0[l] + src1 * scale1[l]) * outScale[l], clamped and then truncated.
    void (*addInt8C4)(std::int8_t* dst, const std::int8_t* src0, const std::int8_t* src1, const float* scale0,
        const float* scale1, const float* outScale, std::size_t unitCount);
    // One output C4 unit over a kernel: the source advances by dilateXStride per column and
    // dilateYStride per row, the weights by 4 per column and weightRowStride per row.
    void (*depthwiseInt8Unit)(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight,
        const std::int32_t* bias, std::size_t kernelW, std::size_t kernelH, std::size_t weightRowStride,
        std::size_t dilateXStride, std::size_t dilateYStride, const float* scales);
    // width output units of one row, the source start advancing by srcStride per unit; the weight rows
    // are kernelW units apart.
    void (*depthwiseInt8Line)(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight,
        const std::int32_t* bias, std::size_t width, std::size_t srcStride, std::size_t kernelW, std::size_t kernelH,
        std::size_t dilateXStride, std::size_t dilateYStride, const float* scales);
    // The line with a 3 x 3 kernel, srcStride 4 and dilateXStride 4.
    void (*depthwiseInt8Line3x3)(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight,
        const std::int32_t* bias, std::size_t width, std::size_t dilateYStride, const float* scales);
    // Lane l: x * scales[l].
    void (*int8ToFloatC4)(float* dst, const std::int8_t* src, const float* scales, std::size_t unitCount);
};
