#pragma once

#include <cstddef>
#include <cstdint>

// The SSE int8 entries of the int8 table and the int8 tile of the matrix table. Their outputs follow
// the portable int8 rule: rounded half away from zero, never below -127.
namespace MnSse {

void floatToInt8C4(const float* src, std::int8_t* dst, std::size_t unitCount, const float* scales,
    std::int8_t minValue, std::int8_t maxValue);
void reluInt8(std::int8_t* dst, const std::int8_t* src, std::size_t byteCount);
void addInt8C4(std::int8_t* dst, const std::int8_t* src0, const std::int8_t* src1, const float* scale0,
    const float* scale1, const float* outScale, std::size_t unitCount);
void depthwiseInt8Unit(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight, const std::int32_t* bias,
    std::size_t kernelW, std::size_t kernelH, std::size_t weightRowStride, std::size_t dilateXStride,
    std::size_t dilateYStride, const float* scales);
void depthwiseInt8Line(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight, const std::int32_t* bias,
    std::size_t width, std::size_t srcStride, std::size_t kernelW, std::size_t kernelH, std::size_t dilateXStride,
    std::size_t dilateYStride, const float* scales);
void depthwiseInt8Line3x3(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight,
    const std::int32_t* bias, std::size_t width, std::size_t dilateYStride, const float* scales);
void int8ToFloatC4(float* dst, const std::int8_t* src, const float* scales, std::size_t unitCount);

void gemmInt8Tile(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight, const std::int32_t* bias,
    const float* scales, std::size_t srcDepthUnits, std::size_t dstStride, std::size_t dstDepthUnits);

} // namespace MnSse
