/*
 * Multiplies C4 matrices by 4 x 4 weight blocks, combines two matrices element by element, and
 * enters these functions in the matrix table. gemmC4 walks the output groups and cuts each row of
 * pixels into runs of four and then single pixels for gemmC4Columns. The element-wise entries
 * share two loops that take the operation as a type with a vector and a scalar form. Strides count
 * floats, loads and stores need no alignment, and no state is kept between calls.
 */
#include "MnSseInt8Kernels_p.h"
#include "MnSseKernels_p.h"
#include "MnSseVector_p.h"

#include <algorithm>

// The SSE float entries of the matrix table (the C4 products and the element-wise combinations) and
// the installer of the whole table.

namespace {

// Columns consecutive pixels of one output group, sharing each 4 x 4 weight block: every
// accumulator starts at 0 and adds the products of lanes 0 to 3 of each input group in order.
template <std::size_t Columns>
void gemmC4Columns(float* dst, const float* src, const float* weight, std::size_t srcDepthUnits, std::size_t width)
{
    __m128 acc[Columns];
    for (std::size_t x = 0; x < Columns; ++x)
        acc[x] = _mm_setzero_ps();
    for (std::size_t d = 0; d < srcDepthUnits; ++d) {
        const float* w = weight + 16 * d;
        // Row j of the block holds what input lane j adds to the four output lanes, so w0 is
        // scaled by v[0], w1 by v[1] and so on.
        const __m128 w0 = _mm_loadu_ps(w);
        const __m128 w1 = _mm_loadu_ps(w + 4);
        const __m128 w2 = _mm_loadu_ps(w + 8);
        const __m128 w3 = _mm_loadu_ps(w + 12);
        // Input groups lie 4 * width floats apart, not 4 * Columns: with width 10, group 1 of any
        // run starts 40 floats after its group 0.
        const float* s = src + 4 * d * width;
        for (std::size_t x = 0; x < Columns; ++x) {
            const float* v = s + 4 * x;
            acc[x] = _mm_add_ps(acc[x], _mm_mul_ps(_mm_set1_ps(v[0]), w0));
            acc[x] = _mm_add_ps(acc[x], _mm_mul_ps(_mm_set1_ps(v[1]), w1));
            acc[x] = _mm_add_ps(acc[x], _mm_mul_ps(_mm_set1_ps(v[2]), w2));
            acc[x] = _mm_add_ps(acc[x], _mm_mul_ps(_mm_set1_ps(v[3]), w3));
        }
    }
    for (std::size_t x = 0; x < Columns; ++x)
        _mm_storeu_ps(dst + 4 * x, acc[x]);
}

struct SSseAdd {
    static __m128 vector(__m128 a, __m128 b) { return _mm_add_ps(a, b); }
    static float scalar(float a, float b) { return a + b; }
};

struct SSseSub {
    static __m128 vector(__m128 a, __m128 b) { return _mm_sub_ps(a, b); }
    static float scalar(float a, float b) { return a - b; }
};

// Both forms return a when the values are equal or either is NaN, so a result does not depend on
// whether the element falls in a vector or in the tail: a = 1 with b = NaN gives 1 both ways.
struct SSseMax {
    static __m128 vector(__m128 a, __m128 b) { return sseStdMax(a, b); }
    static float scalar(float a, float b) { return std::max(a, b); }
};

struct SSseProd {
    static __m128 vector(__m128 a, __m128 b) { return _mm_mul_ps(a, b); }
    static float scalar(float a, float b) { return a * b; }
};

template <typename Operation>
void combineC4(float* c, const float* a, const float* b, std::size_t widthUnits, std::size_t cStride,
    std::size_t aStride, std::size_t bStride, std::size_t height)
{
    for (std::size_t y = 0; y < height; ++y, c += cStride, a += aStride, b += bStride) {
        // Both sources of a unit are loaded before it is stored, so c may be exactly a or b, as
        // in-place combinations need.
        for (std::size_t x = 0; x < widthUnits; ++x)
            _mm_storeu_ps(c + 4 * x, Operation::vector(_mm_loadu_ps(a + 4 * x), _mm_loadu_ps(b + 4 * x)));
    }
}

// The whole vectors of every row, then the trailing floats of every row.
template <typename Operation>
void combineAnyWidth(float* c, const float* a, const float* b, std::size_t width, std::size_t cStride,
    std::size_t aStride, std::size_t bStride, std::size_t height)
{
    // Width 10 gives 2 units; floats 8 and 9 of each row then take the scalar form, so nothing
    // past width is read or written.
    const std::size_t units = width / 4;
    combineC4<Operation>(c, a, b, units, cStride, aStride, bStride, height);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 4 * units; x < width; ++x)
            c[y * cStride + x] = Operation::scalar(a[y * aStride + x], b[y * bStride + x]);
    }
}


void gemmC4(float* dst, const float* src, const float* weight, std::size_t srcDepthUnits, std::size_t dstStride,
    std::size_t dstDepthUnits, std::size_t width, std::size_t weightExtraStride)
{
    for (std::size_t o = 0; o < dstDepthUnits; ++o) {
        // An output group uses 16 floats per input group, then weightExtraStride floats are
        // skipped before the next group's weights.
        const float* w = weight + o * (16 * srcDepthUnits + weightExtraStride);
        float* out = dst + o * dstStride;
        const std::size_t wholeBlocks = width / 4;
        for (std::size_t block = 0; block < wholeBlocks; ++block)
            gemmC4Columns<4>(out + 16 * block, src + 16 * block, w, srcDepthUnits, width);
        for (std::size_t x = 4 * wholeBlocks; x < width; ++x)
            gemmC4Columns<1>(out + 4 * x, src + 4 * x, w, srcDepthUnits, width);
    }
}

// The fixed widths of the table.
template <std::size_t Width>
void gemmC4OfWidth(float* dst, const float* src, const float* weight, std::size_t srcDepthUnits, std::size_t dstStride,
    std::size_t dstDepthUnits, std::size_t weightExtraStride)
{
    // Width fills the argument that the fixed-width table entries do not have.
    gemmC4(dst, src, weight, srcDepthUnits, dstStride, dstDepthUnits, Width, weightExtraStride);
}

} // namespace

void installSseMatrixKernels(SMnMatrixKernels& table)
{
    table.gemmC4Width8 = gemmC4OfWidth<8>;
    table.gemmC4Width1 = gemmC4OfWidth<1>;
    table.gemmC4 = gemmC4;
    table.gemmInt8Tile = MnSse::gemmInt8Tile;
    table.matrixAddC4 = combineC4<SSseAdd>;
    table.matrixSubC4 = combineC4<SSseSub>;
    table.matrixMaxC4 = combineC4<SSseMax>;
    table.matrixProdC4 = combineC4<SSseProd>;
    table.matrixAdd = combineAnyWidth<SSseAdd>;
    table.matrixSub = combineAnyWidth<SSseSub>;
    table.matrixMax = combineAnyWidth<SSseMax>;
    table.matrixProd = combineAnyWidth<SSseProd>;
}
