/*
 * Tests the packed matrix product of the SSE float table from end to end: tile sizes, the packers
 * for A and B, and the products of whole tiles and of the remaining rows. Callers ask for the tile
 * sizes, pack both matrices, run packedMatMul for each whole tile of rows and finish with
 * packedMatMulRemain. Layouts are checked against explicit index formulas. Results are checked
 * against a scalar loop that adds in the kernels' order, and against the portable table driven
 * through the same sequence.
 */
#include "CMnGuardedBuffer.h"
#include "MnPortableKernels_p.h"
#include "MnSseKernels_p.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Used by the layout formulas, and has to agree with the row count that matMulTileSizes reports.
constexpr std::size_t kSseTileRows = 12;

SMnCoreKernels sseFloatKernels()
{
    SMnCoreKernels table;
    // The portable entries go in first so that the table is complete before the SSE entries
    // replace theirs.
    fillPortableFloatKernels(table);
    installSseCoreKernels(table);
    return table;
}

// e x l matrix A (row-major) in the 4-lane source layout with a plane stride of e + 1 units.
std::vector<float> lanesOfA(const std::vector<float>& a, std::size_t e, std::size_t l, std::size_t planeStride)
{
    // planeStride counts units of 4 floats and must be at least e, or planes would overlap. With a
    // stride of 4, row 2 at depth 5 lands in plane 1, lane 1, at float (4 + 2) * 4 + 1 = 25. Lanes
    // past l stay 0.
    std::vector<float> c4((l + 3) / 4 * planeStride * 4, 0.0f);
    for (std::size_t r = 0; r < e; ++r) {
        for (std::size_t i = 0; i < l; ++i)
            c4[((i / 4) * planeStride + r) * 4 + i % 4] = a[r * l + i];
    }
    return c4;
}

// The product in the kernels' order: started by the depth-0 product, each product rounded and then
// added, then the bias and the clamp when post is given.
float productInOrder(const std::vector<float>& a, const std::vector<float>& b, std::size_t l, std::size_t h,
    std::size_t r, std::size_t k, const float* post, const float* bias)
{
    // Reads depth 0 without a check, so l must be at least 1.
    float acc = a[r * l] * b[k];
    for (std::size_t i = 1; i < l; ++i) {
        // Rounding the product before the addition matters: a fused multiply-add rounds once and
        // can differ in the last bit, which the exact comparison would reject.
        const float product = a[r * l + i] * b[i * h + k];
        acc = acc + product;
    }
    // Without post the bias is ignored too, even when one is given.
    if (!post)
        return acc;
    if (bias)
        acc = acc + bias[k];
    return std::min(std::max(acc, post[2]), post[3]);
}

// A has e rows and l columns, and B has l rows and h columns, so l is the depth summed over.
struct SPackedCase {
    std::size_t e;
    std::size_t l;
    std::size_t h;
};

TEST(CMnSsePackedMatMulTest, ReportsTilesOfTwelveRowsAndFourColumns)
{
    const SMnCoreKernels sse = sseFloatKernels();
    int eP = 0;
    int lP = 0;
    int hP = 0;
    sse.matMulTileSizes(&eP, &lP, &hP);
    EXPECT_EQ(eP, 12);
    EXPECT_EQ(lP, 1);
    EXPECT_EQ(hP, 4);
}

// The packers' layouts: whole tiles of 12 rows, then the tail with its own pitch; blocks of 4 columns
// of B with zero lanes past h.
TEST(CMnSsePackedMatMulTest, PackersLayTilesAndBlocksOut)
{
    const SMnCoreKernels sse = sseFloatKernels();
    // The row counts cover a tail alone (5), one tile (12), two tiles with a tail of 3 (27), two
    // tiles exactly (24) and a tail of a single row (13).
    for (const SPackedCase& size : { SPackedCase{ 5, 3, 3 }, SPackedCase{ 12, 4, 4 }, SPackedCase{ 27, 6, 6 },
             SPackedCase{ 24, 9, 9 }, SPackedCase{ 13, 1, 1 } }) {
        const std::size_t e = size.e;
        const std::size_t l = size.l;
        const std::size_t h = size.h;
        const std::vector<float> a = seededFloats(e * l, static_cast<unsigned>(e + l));
        const CMnGuardedBuffer<float> source(lanesOfA(a, e, l, e + 1));
        // Exactly e * l floats, so a tail padded to 12 rows would run into the guard.
        CMnGuardedBuffer<float> packedA(e * l, -7.0f);
        sse.packMatMulA(packedA.data(), source.data(), e, l, e + 1);
        const std::size_t tiles = e / kSseTileRows;
        const std::size_t tail = e % kSseTileRows;
        for (std::size_t r = 0; r < e; ++r) {
            for (std::size_t i = 0; i < l; ++i) {
                // Within a tile, the 12 rows of one depth are adjacent; in the tail the step
                // between depths is the tail's row count. For e 27 and l 6, row 14 at depth 2 is
                // at 72 + 24 + 2 = 98, and row 25 at depth 2 is at 144 + 1 + 6 = 151.
                const std::size_t at = r < tiles * kSseTileRows
                    ? (r / kSseTileRows) * kSseTileRows * l + i * kSseTileRows + r % kSseTileRows
                    : tiles * kSseTileRows * l + (r - tiles * kSseTileRows) + i * tail;
                ASSERT_EQ(packedA[at], a[r * l + i]) << "e " << e << " l " << l << " row " << r << " depth " << i;
            }
        }
        EXPECT_TRUE(packedA.guardIntact());

        const std::vector<float> b = seededFloats(l * h, static_cast<unsigned>(l * h));
        for (bool transposed : { false, true }) {
            // Both layouts hold the same matrix, so the packed result must be the same: transposed
            // input stores the l values of each column together, plain input the h values of each
            // row.
            std::vector<float> laidOut(l * h);
            for (std::size_t i = 0; i < l; ++i) {
                for (std::size_t k = 0; k < h; ++k)
                    laidOut[transposed ? k * l + i : i * h + k] = b[i * h + k];
            }
            const CMnGuardedBuffer<float> bSource(laidOut);
            CMnGuardedBuffer<float> packedB((h + 3) / 4 * 4 * l, -7.0f);
            sse.packMatMulB(packedB.data(), bSource.data(), h, l, transposed);
            for (std::size_t z = 0; z < (h + 3) / 4; ++z) {
                for (std::size_t i = 0; i < l; ++i) {
                    for (std::size_t lane = 0; lane < 4; ++lane) {
                        const std::size_t k = 4 * z + lane;
                        // With h 6, the second block holds columns 4 and 5, and its lanes 2 and 3
                        // must be 0 rather than the -7 fill.
                        ASSERT_EQ(packedB[(z * l + i) * 4 + lane], k < h ? b[i * h + k] : 0.0f)
                            << "h " << h << " l " << l << " transposed " << transposed;
                    }
                }
            }
            EXPECT_TRUE(packedB.guardIntact());
        }
    }
}

// A x B through the packers and the products, tile by tile, with the tail in its 8, 4 and single row
// blocks (a single row's column blocks four at a time, then one by one): bit for bit the sum in the
// kernels' order, and the portable table's result for the same call sequence.
TEST(CMnSsePackedMatMulTest, ProductsMatchTheirOrderAndThePortableProducts)
{
    const SMnCoreKernels sse = sseFloatKernels();
    SMnCoreKernels portable;
    fillPortableFloatKernels(portable);
    const float clampPost[] = { 1.0f, 1.0f, -1.5f, 1.25f };
    const float reluPost[] = { 1.0f, 1.0f, 0.0f, 6.0f };
    for (std::size_t e : { 1, 3, 4, 5, 8, 11, 12, 13, 20, 24, 35 }) {
        for (std::size_t l : { 1, 2, 5, 8, 9 }) {
            for (std::size_t h : { 1, 4, 6, 9, 17 }) {
                const unsigned seed = static_cast<unsigned>(e * 100 + l * 10 + h);
                const std::vector<float> a = seededFloats(e * l, seed);
                const std::vector<float> b = seededFloats(l * h, seed + 1);
                // The bias is filled up to a whole unit, so padding lanes past h have a nonzero
                // bias too, which the check of the padding below depends on.
                std::vector<float> bias = seededFloats((h + 3) / 4 * 4, seed + 2);
                const CMnGuardedBuffer<float> source(lanesOfA(a, e, l, e));
                const CMnGuardedBuffer<float> bSource(b);
                const CMnGuardedBuffer<float> biasBuffer(bias);
                for (const float* post : { static_cast<const float*>(nullptr), clampPost, reluPost }) {
                    for (bool withBias : { false, true }) {
                        const float* biasOrNull = withBias ? biasBuffer.data() : nullptr;
                        // In floats, with 8 spare floats between column blocks of the result.
                        const std::size_t cStride = e * 4 + 8;
                        std::vector<float> results[2];
                        for (int which = 0; which < 2; ++which) {
                            const SMnCoreKernels& k = which == 0 ? sse : portable;
                            int eP = 0;
                            int lP = 0;
                            int hP = 0;
                            k.matMulTileSizes(&eP, &lP, &hP);
                            const std::size_t tileRows = static_cast<std::size_t>(eP);
                            const std::size_t tileColumns = static_cast<std::size_t>(hP);
                            // The SSE tail is packed without padding, so e * l floats are enough.
                            // The portable table gets room for its tail rounded up to a full tile.
                            const std::size_t paddedE = which == 0 ? e : (e + tileRows - 1) / tileRows * tileRows;
                            CMnGuardedBuffer<float> packedA(paddedE * l, -7.0f);
                            CMnGuardedBuffer<float> packedB((h + tileColumns - 1) / tileColumns * tileColumns * l, -7.0f);
                            k.packMatMulA(packedA.data(), source.data(), e, l, e);
                            k.packMatMulB(packedB.data(), bSource.data(), h, l, false);
                            CMnGuardedBuffer<float> c((h + 3) / 4 * cStride, -9.0f);
                            const std::size_t tail = e % tileRows;
                            // The kernels take the stride of C in bytes, hence the sizeof, while
                            // the pointers below advance in floats.
                            std::size_t parameters[] = { 4 * tail, l, h, cStride * sizeof(float), 0, 0 };
                            std::size_t row = 0;
                            // Whole tiles before row take row * l packed floats, and each row of C
                            // is one unit of 4 floats within a column block. With 12-row tiles, e
                            // 35 runs tiles at rows 0 and 12 and leaves 11 rows, starting at row
                            // 24, to the remainder entry. Every call reuses all of packed B.
                            for (; row + tileRows <= e; row += tileRows)
                                k.packedMatMul(c.data() + 4 * row, packedA.data() + row * l, packedB.data(),
                                    parameters, nullptr, post, biasOrNull);
                            if (tail != 0)
                                k.packedMatMulRemain(c.data() + 4 * row, packedA.data() + row * l, packedB.data(),
                                    tail, parameters, nullptr, post, biasOrNull);
                            EXPECT_TRUE(c.guardIntact()) << "e " << e << " l " << l << " h " << h;
                            results[which] = c.values();
                        }
                        for (std::size_t r = 0; r < e; ++r) {
                            // Runs past h to the end of the last unit, because the kernels write
                            // whole units and the padding lanes have defined values.
                            for (std::size_t column = 0; column < (h + 3) / 4 * 4; ++column) {
                                const float got = results[0][(column / 4) * cStride + r * 4 + column % 4];
                                const char* what = post ? (withBias ? "post and bias" : "post") : "no post";
                                if (column >= h) {
                                    // Zero lanes of B: 0, or with a post the clamped bias.
                                    const float padding = post ? std::min(std::max(withBias ? bias[column] : 0.0f,
                                                              post[2]), post[3])
                                                               : 0.0f;
                                    ASSERT_EQ(got, padding) << "e " << e << " l " << l << " h " << h << " " << what;
                                    continue;
                                }
                                ASSERT_EQ(got, productInOrder(a, b, l, h, r, column, post, biasOrNull))
                                    << "e " << e << " l " << l << " h " << h << " row " << r << " " << what;
                                // Together with the check above, this ties both tables to the same
                                // order of additions, not merely to close results.
                                ASSERT_EQ(got, results[1][(column / 4) * cStride + r * 4 + column % 4])
                                    << "against the portable table: e " << e << " l " << l << " h " << h << " "
                                    << what;
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(CMnSsePackedMatMulTest, PackC4MatchesThePortablePacker)
{
    const SMnCoreKernels sse = sseFloatKernels();
    SMnCoreKernels portable;
    fillPortableFloatKernels(portable);
    for (std::size_t planeSize : { 1, 3, 4, 5, 9 }) {
        for (std::size_t channels : { 1, 3, 4, 5, 8, 9 }) {
            const CMnGuardedBuffer<float> src(seededFloats(planeSize * channels, static_cast<unsigned>(channels)));
            // Both destinations start at -7, so a padding lane filled by only one packer makes
            // them differ. The channel count is rounded up to whole units: 5 channels need 8
            // floats per position.
            CMnGuardedBuffer<float> got((channels + 3) / 4 * 4 * planeSize, -7.0f);
            std::vector<float> expected(got.size(), -7.0f);
            sse.packC4(got.data(), src.data(), planeSize, channels);
            portable.packC4(expected.data(), src.data(), planeSize, channels);
            EXPECT_EQ(got.values(), expected) << "plane " << planeSize << " channels " << channels;
            EXPECT_TRUE(got.guardIntact());
        }
    }
}

} // namespace
