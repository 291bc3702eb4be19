#pragma once

#include "SMnCoreKernels.h"
#include "SMnInt8Kernels.h"
#include "SMnMatrixKernels.h"

#include <cstddef>

// The three kernel tables and the kernels that operators call by name. The tables are built by
// initTables before the CPU backend's creator is registered and only read afterwards, from any
// thread; kernels keep no state and may run concurrently on disjoint outputs.
namespace CMnKernels {

enum class EMnKernelSet { Sse, Portable };

// Builds the tables with the portable entries, replacing earlier ones, and then overwrites them with
// the SSE kernels unless a test asks for the portable set alone.
void initTables(EMnKernelSet set = EMnKernelSet::Sse);
const SMnCoreKernels* floatTable();
const SMnInt8Kernels* int8Table();
const SMnMatrixKernels* matrixTable();

// dst = clamp(src + bias * post[1], post[2], post[3]) lane by lane, one C4 unit of bias per plane;
// the strides are between planes.
void addBiasWithPost(float* dst, const float* src, const float* bias, std::size_t planeSize, std::size_t dstStride,
    std::size_t srcStride, std::size_t planeCount, const float* post);
// dst = src * scale + bias, one C4 unit of scale and of bias per plane.
void scaleAndBiasC4(
    float* dst, const float* src, const float* bias, const float* scale, std::size_t planeSize, std::size_t planeCount);
// dst[i] = src[i] * multiply + add.
void scaleAndAdd(float* dst, const float* src, float add, float multiply, std::size_t count);
// C4 planes to channels interleaved per pixel, and back; both move 4-byte words.
void unpackC4ToNhwc(float* dst, const float* src, std::size_t planeSize, std::size_t channels);
void packNhwcToC4(float* dst, const float* src, std::size_t planeSize, std::size_t channels);
// Each batch from planar to interleaved channels, and back.
void nchwToNhwc(const float* src, float* dst, std::size_t batch, std::size_t channels, std::size_t planeSize);
void nhwcToNchw(const float* src, float* dst, std::size_t batch, std::size_t channels, std::size_t planeSize);
// a / 4 when a is a multiple of 4, else a / 2 when even, else a.
int unitDivisor(int a);

} // namespace CMnKernels
