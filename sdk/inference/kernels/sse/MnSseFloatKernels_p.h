#pragma once

#include <cstddef>

// The SSE element-wise, layout and activation entries of the float table.
namespace MnSse {

void addBias(float* dst, const float* bias, std::size_t planeSize, std::size_t planeCount);
void addBiasRelu(float* dst, const float* bias, std::size_t planeSize, std::size_t planeCount);
void addBiasRelu6(float* dst, const float* bias, std::size_t planeSize, std::size_t planeCount);
void unpackC4(float* dst, const float* src, std::size_t planeSize, std::size_t channels);
void copyC4(const float* src, float* dst, std::size_t srcStride, std::size_t dstStride, std::size_t count);
void reduceMin8(const float* src, float* dst4, std::size_t count);
void reduceMax8(const float* src, float* dst4, std::size_t count);
void leakyRelu(float* dst, const float* src, std::size_t count4, float slope);
void preluC4(float* dst, const float* src, const float* slopes, std::size_t planeSize, std::size_t planeCount);
void relu6(float* dst, const float* src, std::size_t count4);

// The exponential entries: whole vectors round k to the nearest integer, trailing values take the
// portable exponential.
void expNegative(float* dst, const float* src, std::size_t count);
void softmax(float* dst, const float* src, std::size_t count);

} // namespace MnSse
