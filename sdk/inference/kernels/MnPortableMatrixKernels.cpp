/*
 * Implements the matrix kernel table: products over C4 data, an int8 product over fixed tiles, and
 * element-wise operations on strided matrices. The width 8 and width 1 products forward to gemmC4.
 * Each element-wise operation has two entries, one for widths in units of 4 and one for any width;
 * the second calls the first through the live table and finishes the leftover columns itself.
 */
#include "CMnKernels.h"
#include "MnPortableKernels_p.h"

#include <algorithm>
#include <functional>

namespace {

// Multiplies width pixels by a matrix stored as 4x4 blocks, one per pair of output and source
// depth units. Source planes are contiguous at width * 4 floats, while dstStride separates the
// output planes.
void gemmC4(float* dst, const float* src, const float* weight, std::size_t srcDepthUnits, std::size_t dstStride,
    std::size_t dstDepthUnits, std::size_t width, std::size_t weightExtraStride)
{
    for (std::size_t o = 0; o < dstDepthUnits; ++o) {
        // The extra stride is a float count skipped after each output unit's blocks: with 2 source
        // units and an extra of 0, unit 1 starts at 32.
        const float* w = weight + o * (16 * srcDepthUnits + weightExtraStride);
        for (std::size_t x = 0; x < width; ++x) {
            float* out = dst + o * dstStride + 4 * x;
            std::fill(out, out + 4, 0.0f);
            for (std::size_t d = 0; d < srcDepthUnits; ++d) {
                for (int n = 0; n < 4; ++n) {
                    const float s = src[d * width * 4 + 4 * x + static_cast<std::size_t>(n)];
                    // Input lane n selects a row of 4 weights that feeds all 4 outputs, so for d =
                    // 1, n = 2 and m = 3 the weight is w[27].
                    for (int m = 0; m < 4; ++m)
                        out[m] += s * w[16 * d + 4 * static_cast<std::size_t>(n) + static_cast<std::size_t>(m)];
                }
            }
        }
    }
}

void gemmC4Width8(float* dst, const float* src, const float* weight, std::size_t srcDepthUnits, std::size_t dstStride,
    std::size_t dstDepthUnits, std::size_t weightExtraStride)
{
    gemmC4(dst, src, weight, srcDepthUnits, dstStride, dstDepthUnits, 8, weightExtraStride);
}

void gemmC4Width1(float* dst, const float* src, const float* weight, std::size_t srcDepthUnits, std::size_t dstStride,
    std::size_t dstDepthUnits, std::size_t weightExtraStride)
{
    gemmC4(dst, src, weight, srcDepthUnits, dstStride, dstDepthUnits, 1, weightExtraStride);
}

// Always produces 4 pixels. A source depth unit is 64 bytes, 16 channels for each pixel p, and the
// matching weight block holds 16 weights for each output lane m, so both are read in step. Bias
// and scale are per output channel.
void gemmInt8Tile(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight, const std::int32_t* bias,
    const float* scales, std::size_t srcDepthUnits, std::size_t dstStride, std::size_t dstDepthUnits)
{
    for (std::size_t o = 0; o < dstDepthUnits; ++o) {
        const std::int8_t* group = weight + o * 64 * srcDepthUnits;
        for (std::size_t p = 0; p < 4; ++p) {
            for (std::size_t m = 0; m < 4; ++m) {
                // Products are summed in 32 bits and scaled once at the end, so rounding happens a
                // single time per output.
                std::int32_t accumulator = 0;
                for (std::size_t u = 0; u < srcDepthUnits; ++u) {
                    for (std::size_t c = 0; c < 16; ++c)
                        accumulator += src[u * 64 + p * 16 + c] * group[u * 64 + m * 16 + c];
                }
                dst[o * dstStride + 4 * p + m] = int8FromAccumulator(accumulator, bias[4 * o + m], scales[4 * o + m]);
            }
        }
    }
}

// Covers columns first up to but not including end, which lets the same loop serve both the full
// width and just the tail.
template <typename Operation>
void combineColumns(float* c, const float* a, const float* b, std::size_t first, std::size_t end, std::size_t cStride,
    std::size_t aStride, std::size_t bStride, std::size_t height, Operation operation)
{
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = first; x < end; ++x)
            c[y * cStride + x] = operation(a[y * aStride + x], b[y * bStride + x]);
    }
}

using CombineC4
    = void (*)(float*, const float*, const float*, std::size_t, std::size_t, std::size_t, std::size_t, std::size_t);

// Instantiated once per operation, so that each is a plain function for the table.
template <typename Operation> struct SCombine {
    static void c4(float* c, const float* a, const float* b, std::size_t widthUnits, std::size_t cStride,
        std::size_t aStride, std::size_t bStride, std::size_t height)
    {
        combineColumns(c, a, b, 0, widthUnits * 4, cStride, aStride, bStride, height, Operation());
    }
    // The entry is a template argument because the table holds plain function pointers, which
    // cannot carry state. It is looked up on each call, so initTables must have run, and a
    // replaced C4 entry is picked up without changing this function.
    template <SMnMatrixKernels::Combine SMnMatrixKernels::*Entry>
    static void any(float* c, const float* a, const float* b, std::size_t width, std::size_t cStride,
        std::size_t aStride, std::size_t bStride, std::size_t height)
    {
        // A width of 10 sends columns 0 to 7 through the table entry and leaves 8 and 9 to the
        // scalar loop; widths below 4 pass 0 units.
        const std::size_t units = width / 4;
        (CMnKernels::matrixTable()->*Entry)(c, a, b, units, cStride, aStride, bStride, height);
        combineColumns(c, a, b, units * 4, width, cStride, aStride, bStride, height, Operation());
    }
};

// SCombine default-constructs its operation, so the maximum has to be a type rather than a
// function.
struct SMaximum {
    float operator()(float x, float y) const { return std::max(x, y); }
};

using SAdd = SCombine<std::plus<float>>;
using SSub = SCombine<std::minus<float>>;
using SMax = SCombine<SMaximum>;
using SProd = SCombine<std::multiplies<float>>;

} // namespace

void fillPortableMatrixKernels(SMnMatrixKernels& table)
{
    // Entries go in by member position, and each any form must name the C4 member of its own
    // operation, or the tail columns would be combined differently from the rest.
    table = { gemmC4Width8, gemmC4Width1, gemmC4, gemmInt8Tile, SAdd::c4, SSub::c4, SMax::c4, SProd::c4,
        SAdd::any<&SMnMatrixKernels::matrixAddC4>, SSub::any<&SMnMatrixKernels::matrixSubC4>,
        SMax::any<&SMnMatrixKernels::matrixMaxC4>, SProd::any<&SMnMatrixKernels::matrixProdC4> };
}
