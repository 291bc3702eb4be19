#pragma once

#include <cstddef>
#include <cstdint>

// The matrix kernels over C4 data. Strides count elements unless they say bytes.
struct SMnMatrixKernels {
    // gemmC4 with a fixed width.
    using FixedWidthGemm = void (*)(float* dst, const float* src, const float* weight, std::size_t srcDepthUnits,
        std::size_t dstStride, std::size_t dstDepthUnits, std::size_t weightExtraStride);
    // C = A op B over height rows; the C4 entries take the width in units of 4 floats, the others in
    // floats.
    using Combine = void (*)(float* c, const float* a, const float* b, std::size_t width, std::size_t cStride,
        std::size_t aStride, std::size_t bStride, std::size_t height);

    FixedWidthGemm gemmC4Width8;
    FixedWidthGemm gemmC4Width1;
    // dst[o * dstStride + 4x + m] = sum over d, n of src[d * width * 4 + 4x + n]
    //     * weight[o * (16 * srcDepthUnits + weightExtraStride) + 16d + 4n + m].
    void (*gemmC4)(float* dst, const float* src, const float* weight, std::size_t srcDepthUnits, std::size_t dstStride,
        std::size_t dstDepthUnits, std::size_t width, std::size_t weightExtraStride);
    // One tile of 4 pixels over units of 16 int8 channels; dstStride in bytes.
    void (*gemmInt8Tile)(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight, const std::int32_t* bias,
        const float* scales, std::size_t srcDepthUnits, std::size_t dstStride, std::size_t dstDepthUnits);
    Combine matrixAddC4;
    Combine matrixSubC4;
    Combine matrixMaxC4;
    Combine matrixProdC4;
    // Any width: the whole C4 units through the C4 entry of the table, the rest column by column.
    Combine matrixAdd;
    Combine matrixSub;
    Combine matrixMax;
    Combine matrixProd;
};
