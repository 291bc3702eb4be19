#pragma once

#include <cstddef>

// The float kernels that operators reach through their backend. Built once per process with the
// portable entries; a vector set may overwrite entries later, keeping each entry's contract.
// C4 unit: 4 consecutive floats holding channels 4k .. 4k + 3 of one pixel; a C4 plane: the units of
// one group of 4 channels, one after another. Strides count floats unless they say bytes.
struct SMnCoreKernels {
    // dst C4 planes in place: each unit of plane i gets bias[4i .. 4i + 3] added lane by lane.
    void (*addBias)(float* dst, const float* bias, std::size_t planeSize, std::size_t planeCount);
    // Then max(x, 0).
    void (*addBiasRelu)(float* dst, const float* bias, std::size_t planeSize, std::size_t planeCount);
    // Then clamped to [0, 6].
    void (*addBiasRelu6)(float* dst, const float* bias, std::size_t planeSize, std::size_t planeCount);
    // Planar channels to C4 planes; the lanes of a last incomplete group are zero.
    void (*packC4)(float* dst, const float* src, std::size_t planeSize, std::size_t channels);
    // The same with groups of 8 lanes.
    void (*packC8)(float* dst, const float* src, std::size_t planeSize, std::size_t channels);
    // C4 planes to planar channels, dropping the padding lanes.
    void (*unpackC4)(float* dst, const float* src, std::size_t planeSize, std::size_t channels);
    // count units, src and dst advancing by their strides after each.
    void (*copyC4)(const float* src, float* dst, std::size_t srcStride, std::size_t dstStride, std::size_t count);
    // dst[i] = e^(-src[i]) by the engine's exponential, the argument clamped to [-87, 87].
    void (*expNegative)(float* dst, const float* src, std::size_t count);
    // The tile sizes that the packers and packed products of this table use.
    void (*matMulTileSizes)(int* eP, int* lP, int* hP);
    // An e x l matrix in C4 layout (element (i, j) at ((j / 4) * planeStride + i) * 4 + j % 4) into
    // tiles of eP rows: element (i, j) to (i / eP) * l * eP + j * eP + i % eP.
    void (*packMatMulA)(float* dst, const float* src, std::size_t e, std::size_t l, std::size_t planeStride);
    // B into tiles of hP columns: (column k, depth z) to (k / hP) * l * hP + z * hP + k % hP; the
    // source is h rows of l when transposed, else l rows of h.
    void (*packMatMulB)(float* dst, const float* src, std::size_t h, std::size_t l, bool transposed);
    // parameters: [0] bytes per packed A row of a tail shorter than eP (read by the SSE entries, whose
    // tail has a pitch of its own), [1] l, [2] h, [3] bytes between C4 column groups of C, [5] bytes
    // after each B tile.
    // post: alpha, beta, minimum, maximum, or null for 1, 0 and the float range; callers pass alpha
    // and beta 1, which the SSE entries take as given. The lanes of C past h are not results.
    void (*packedMatMul)(float* c, const float* a, const float* b, const std::size_t* parameters, float* scratch,
        const float* post, const float* bias);
    // The same for the first eSize rows of a tile.
    void (*packedMatMulRemain)(float* c, const float* a, const float* b, std::size_t eSize,
        const std::size_t* parameters, float* scratch, const float* post, const float* bias);
    // dst4[l] = min(dst4[l], src[8i + l], src[8i + 4 + l]) over i < count.
    void (*reduceMin8)(const float* src, float* dst4, std::size_t count);
    void (*reduceMax8)(const float* src, float* dst4, std::size_t count);
    // Over 4 * count4 values: x < 0 gives x * slope.
    void (*leakyRelu)(float* dst, const float* src, std::size_t count4, float slope);
    // Lane l of plane i: x < 0 gives x * slopes[4i + l].
    void (*preluC4)(float* dst, const float* src, const float* slopes, std::size_t planeSize, std::size_t planeCount);
    // Over 4 * count4 values: clamped to [0, 6].
    void (*relu6)(float* dst, const float* src, std::size_t count4);
    void (*softmax)(float* dst, const float* src, std::size_t count);
};
