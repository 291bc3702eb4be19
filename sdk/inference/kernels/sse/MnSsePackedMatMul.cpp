#include "MnSsePackedMatMul_p.h"

#include "MnSseVector_p.h"

#include <cstring>

namespace {

constexpr std::size_t kPackedTileRows = 12;
constexpr std::size_t kPackedBlockColumns = 4;

// parameters hold byte counts; the kernels step in floats.
std::size_t packedFloats(std::size_t bytes)
{
    return bytes >> 2;
}

// The optional bias and clamp after a product; post[0] and post[1] are not read (callers pass 1).
struct SPackedPost {
    bool active = false;
    __m128 low = _mm_setzero_ps();
    __m128 high = _mm_setzero_ps();
    const float* bias = nullptr;

    SPackedPost(const float* post, const float* biasOrNull)
    {
        if (!post)
            return;
        active = true;
        low = _mm_set1_ps(post[2]);
        high = _mm_set1_ps(post[3]);
        bias = biasOrNull;
    }

    __m128 apply(__m128 v, std::size_t block) const
    {
        if (!active)
            return v;
        if (bias)
            v = _mm_add_ps(v, _mm_loadu_ps(bias + 4 * block));
        return sseClamp(v, low, high);
    }
};

struct SPackedShape {
    std::size_t l;
    std::size_t blocks;
    std::size_t cPitch;
    std::size_t bStep;

    explicit SPackedShape(const std::size_t* parameters)
        : l(parameters[1])
        , blocks((parameters[2] + 3) / 4)
        , cPitch(packedFloats(parameters[3]))
        , bStep(4 * parameters[1] + packedFloats(parameters[5]))
    {
    }
};

// Lane `column` of the B row in every lane. The empty asm makes each broadcast a value of its own:
// without it the compiler keeps the four broadcasts of a row live beside the twelve accumulators and
// the three A groups, which is more than the sixteen registers, and spills two accumulators into the
// loop's dependency chain.
template <int Column> __m128 broadcastLane(__m128 row)
{
    __asm__ volatile("" : "+x"(row));
    return _mm_shuffle_ps(row, row, _MM_SHUFFLE(Column, Column, Column, Column));
}

template <std::size_t Groups> void accumulateRow(__m128 (&acc)[4][Groups], const float* ai, __m128 bi)
{
    for (std::size_t j = 0; j < Groups; ++j) {
        const __m128 aj = _mm_loadu_ps(ai + 4 * j);
        acc[0][j] = _mm_add_ps(acc[0][j], _mm_mul_ps(broadcastLane<0>(bi), aj));
        acc[1][j] = _mm_add_ps(acc[1][j], _mm_mul_ps(broadcastLane<1>(bi), aj));
        acc[2][j] = _mm_add_ps(acc[2][j], _mm_mul_ps(broadcastLane<2>(bi), aj));
        acc[3][j] = _mm_add_ps(acc[3][j], _mm_mul_ps(broadcastLane<3>(bi), aj));
    }
}

// A full tile's row: each B lane broadcast once (pshufd leaves its source intact, so no copy
// precedes it) and the A groups loaded again for each column's product, which keeps the twelve
// accumulators, the row, its broadcast and one product in fifteen registers. Written out because
// the compiler, given the same code, keeps the three A groups live and spills accumulators. The
// product is A times the broadcast (equal to the other order but for which of two NaNs is kept),
// then added to the accumulator as in accumulateRow; A is read with movups, as it may be unaligned.
template <> void accumulateRow<3>(__m128 (&acc)[4][3], const float* ai, __m128 bi)
{
    __m128 lane;
    __m128 product;
#define MN_SSE_PRODUCT(column, group, offset)                                                                          \
    "movups " offset "(%[a]), %[product]\n\tmulps %[lane], %[product]\n\t"                                             \
    "addps %[product], %[acc" column group "]\n\t"
#define MN_SSE_COLUMN(column, lanes)                                                                                   \
    "pshufd $" lanes ", %[row], %[lane]\n\t" MN_SSE_PRODUCT(column, "0", "0") MN_SSE_PRODUCT(column, "1", "16")        \
        MN_SSE_PRODUCT(column, "2", "32")
    __asm__(MN_SSE_COLUMN("0", "0x00") MN_SSE_COLUMN("1", "0x55") MN_SSE_COLUMN("2", "0xaa") MN_SSE_COLUMN("3", "0xff")
            : [acc00] "+x"(acc[0][0]), [acc01] "+x"(acc[0][1]), [acc02] "+x"(acc[0][2]), [acc10] "+x"(acc[1][0]),
            [acc11] "+x"(acc[1][1]), [acc12] "+x"(acc[1][2]), [acc20] "+x"(acc[2][0]), [acc21] "+x"(acc[2][1]),
            [acc22] "+x"(acc[2][2]), [acc30] "+x"(acc[3][0]), [acc31] "+x"(acc[3][1]), [acc32] "+x"(acc[3][2]),
            [lane] "=&x"(lane), [product] "=&x"(product)
            : [row] "x"(bi), [a] "r"(ai), "m"(*reinterpret_cast<const float(*)[12]>(ai)));
#undef MN_SSE_COLUMN
#undef MN_SSE_PRODUCT
}

// Groups x 4 rows of C for every column block: one accumulator per (column, group of 4 rows), each
// started by the product of depth 0. aPitch is the packed A row length, a the first row's columns.
template <std::size_t Groups>
void multiplyRowGroups(
    float* c, const float* a, std::size_t aPitch, const float* b, const SPackedShape& shape, const SPackedPost& post)
{
    for (std::size_t z = 0; z < shape.blocks; ++z) {
        const float* bz = b + z * shape.bStep;
        __m128 acc[4][Groups];
        const __m128 b0 = _mm_loadu_ps(bz);
        for (std::size_t j = 0; j < Groups; ++j) {
            const __m128 aj = _mm_loadu_ps(a + 4 * j);
            acc[0][j] = _mm_mul_ps(broadcastLane<0>(b0), aj);
            acc[1][j] = _mm_mul_ps(broadcastLane<1>(b0), aj);
            acc[2][j] = _mm_mul_ps(broadcastLane<2>(b0), aj);
            acc[3][j] = _mm_mul_ps(broadcastLane<3>(b0), aj);
        }
        for (std::size_t i = 1; i < shape.l; ++i)
            accumulateRow(acc, a + i * aPitch, _mm_loadu_ps(bz + 4 * i));
        float* cz = c + z * shape.cPitch;
        for (std::size_t j = 0; j < Groups; ++j) {
            sseTranspose(acc[0][j], acc[1][j], acc[2][j], acc[3][j]);
            for (std::size_t row = 0; row < 4; ++row)
                _mm_storeu_ps(cz + 4 * (4 * j + row), post.apply(acc[row][j], z));
        }
    }
}

// One row of C alone, Blocks column blocks from `first` on at a time: each block's 4 columns in one
// accumulator, the blocks' sums side by side so that their additions do not wait on each other.
template <std::size_t Blocks>
void multiplySingleRowBlocks(float* c, const float* a, std::size_t aPitch, const float* b, const SPackedShape& shape,
    const SPackedPost& post, std::size_t first)
{
    const float* bz = b + first * shape.bStep;
    __m128 acc[Blocks];
    const __m128 a0 = _mm_set1_ps(a[0]);
    for (std::size_t k = 0; k < Blocks; ++k)
        acc[k] = _mm_mul_ps(a0, _mm_loadu_ps(bz + k * shape.bStep));
    for (std::size_t i = 1; i < shape.l; ++i) {
        const __m128 ai = _mm_set1_ps(a[i * aPitch]);
        for (std::size_t k = 0; k < Blocks; ++k)
            acc[k] = _mm_add_ps(acc[k], _mm_mul_ps(ai, _mm_loadu_ps(bz + k * shape.bStep + 4 * i)));
    }
    for (std::size_t k = 0; k < Blocks; ++k)
        _mm_storeu_ps(c + (first + k) * shape.cPitch, post.apply(acc[k], first + k));
}

void multiplySingleRow(
    float* c, const float* a, std::size_t aPitch, const float* b, const SPackedShape& shape, const SPackedPost& post)
{
    std::size_t z = 0;
    for (; z + 4 <= shape.blocks; z += 4)
        multiplySingleRowBlocks<4>(c, a, aPitch, b, shape, post, z);
    for (; z < shape.blocks; ++z)
        multiplySingleRowBlocks<1>(c, a, aPitch, b, shape, post, z);
}

// A 4-float group whose lanes past count are zero.
__m128 loadPartialGroup(const float* src, std::size_t count)
{
    float lanes[4] = {};
    std::memcpy(lanes, src, count * sizeof(float));
    return _mm_loadu_ps(lanes);
}

} // namespace

namespace MnSse {

void packC4(float* dst, const float* src, std::size_t planeSize, std::size_t channels)
{
    const std::size_t fullBlocks = channels / 4;
    for (std::size_t z = 0; z < fullBlocks; ++z) {
        const float* p0 = src + 4 * z * planeSize;
        const float* p1 = p0 + planeSize;
        const float* p2 = p1 + planeSize;
        const float* p3 = p2 + planeSize;
        float* out = dst + 4 * z * planeSize;
        std::size_t i = 0;
        for (; i + 4 <= planeSize; i += 4) {
            __m128 r0 = _mm_loadu_ps(p0 + i);
            __m128 r1 = _mm_loadu_ps(p1 + i);
            __m128 r2 = _mm_loadu_ps(p2 + i);
            __m128 r3 = _mm_loadu_ps(p3 + i);
            sseTranspose(r0, r1, r2, r3);
            _mm_storeu_ps(out + 4 * i, r0);
            _mm_storeu_ps(out + 4 * i + 4, r1);
            _mm_storeu_ps(out + 4 * i + 8, r2);
            _mm_storeu_ps(out + 4 * i + 12, r3);
        }
        for (; i < planeSize; ++i)
            _mm_storeu_ps(out + 4 * i, _mm_setr_ps(p0[i], p1[i], p2[i], p3[i]));
    }
    const std::size_t lastLanes = channels % 4;
    if (lastLanes == 0)
        return;
    const float* planes = src + 4 * fullBlocks * planeSize;
    float* out = dst + 4 * fullBlocks * planeSize;
    for (std::size_t i = 0; i < planeSize; ++i) {
        float unit[4] = {};
        for (std::size_t lane = 0; lane < lastLanes; ++lane)
            unit[lane] = planes[lane * planeSize + i];
        std::memcpy(out + 4 * i, unit, sizeof unit);
    }
}

void matMulTileSizes(int* eP, int* lP, int* hP)
{
    *eP = static_cast<int>(kPackedTileRows);
    *lP = 1;
    *hP = static_cast<int>(kPackedBlockColumns);
}

void packMatMulA(float* dst, const float* src, std::size_t e, std::size_t l, std::size_t planeStride)
{
    const std::size_t tiles = e / kPackedTileRows;
    const std::size_t depthBlocks = (l + 3) / 4;
    for (std::size_t t = 0; t < tiles; ++t) {
        float* tile = dst + kPackedTileRows * l * t;
        for (std::size_t block = 0; block < depthBlocks; ++block) {
            const float* rows = src + (block * planeStride + kPackedTileRows * t) * 4;
            const std::size_t depths = l - 4 * block < 4 ? l - 4 * block : 4;
            for (std::size_t group = 0; group < 3; ++group) {
                __m128 r[4];
                for (std::size_t k = 0; k < 4; ++k)
                    r[k] = _mm_loadu_ps(rows + 4 * (4 * group + k));
                sseTranspose(r[0], r[1], r[2], r[3]);
                for (std::size_t depth = 0; depth < depths; ++depth)
                    _mm_storeu_ps(tile + (4 * block + depth) * kPackedTileRows + 4 * group, r[depth]);
            }
        }
    }
    const std::size_t first = tiles * kPackedTileRows;
    const std::size_t tail = e - first;
    float* packedTail = dst + first * l;
    for (std::size_t row = 0; row < tail; ++row) {
        for (std::size_t i = 0; i < l; ++i)
            packedTail[row + i * tail] = src[((i / 4) * planeStride + first + row) * 4 + i % 4];
    }
}

void packMatMulB(float* dst, const float* src, std::size_t h, std::size_t l, bool transposed)
{
    if (transposed) {
        packC4(dst, src, l, h);
        return;
    }
    const std::size_t fullBlocks = h / 4;
    const std::size_t lastColumns = h % 4;
    for (std::size_t i = 0; i < l; ++i) {
        const float* row = src + i * h;
        for (std::size_t z = 0; z < fullBlocks; ++z)
            _mm_storeu_ps(dst + (z * l + i) * 4, _mm_loadu_ps(row + 4 * z));
        if (lastColumns != 0)
            _mm_storeu_ps(dst + (fullBlocks * l + i) * 4, loadPartialGroup(row + 4 * fullBlocks, lastColumns));
    }
}

void packedMatMul(float* c, const float* a, const float* b, const std::size_t* parameters, float* /*scratch*/,
    const float* post, const float* bias)
{
    multiplyRowGroups<3>(c, a, kPackedTileRows, b, SPackedShape(parameters), SPackedPost(post, bias));
}

void packedMatMulRemain(float* c, const float* a, const float* b, std::size_t eSize, const std::size_t* parameters,
    float* /*scratch*/, const float* post, const float* bias)
{
    const SPackedShape shape(parameters);
    const SPackedPost after(post, bias);
    const std::size_t aPitch = packedFloats(parameters[0]);
    std::size_t row = 0;
    if (eSize - row >= 8) {
        multiplyRowGroups<2>(c, a, aPitch, b, shape, after);
        row += 8;
    }
    if (eSize - row >= 4) {
        multiplyRowGroups<1>(c + 4 * row, a + row, aPitch, b, shape, after);
        row += 4;
    }
    for (; row < eSize; ++row)
        multiplySingleRow(c + 4 * row, a + row, aPitch, b, shape, after);
}

} // namespace MnSse
