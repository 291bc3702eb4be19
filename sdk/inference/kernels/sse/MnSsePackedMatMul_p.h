#pragma once

#include <cstddef>

// The SSE packers and packed products of the float table: tiles of 12 rows of A (the tail of a
// matrix packed with its own row pitch, which callers pass in parameters[0] as bytes) and blocks of
// 4 columns of B. Every product is rounded before it is added, in increasing depth.
namespace MnSse {

void packC4(float* dst, const float* src, std::size_t planeSize, std::size_t channels);
void matMulTileSizes(int* eP, int* lP, int* hP);
void packMatMulA(float* dst, const float* src, std::size_t e, std::size_t l, std::size_t planeStride);
void packMatMulB(float* dst, const float* src, std::size_t h, std::size_t l, bool transposed);
void packedMatMul(float* c, const float* a, const float* b, const std::size_t* parameters, float* scratch,
    const float* post, const float* bias);
void packedMatMulRemain(float* c, const float* a, const float* b, std::size_t eSize, const std::size_t* parameters,
    float* scratch, const float* post, const float* bias);

} // namespace MnSse
