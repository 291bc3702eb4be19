/*
 * Checks a Strassen matrix multiplier both by its numbers and by the list of work items it plans.
 * A helper structure packs seeded matrices into the blocked layouts the multiplier takes and
 * compares its output with a plain double-precision triple loop. Encoding fills the work list,
 * executing runs it, and resetting empties it. Every test runs once for each kernel set, which has
 * to be installed before a backend is made.
 */
#include "CMnStrassenMatrixComputer.h"
#include "CMnKernels.h"
#include "CMnTestOps.h"
#include "SeededValues.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using EWork = CMnStrassenMatrixComputer::EWork;

class CMnStrassenMatrixComputerTest : public ::testing::TestWithParam<CMnKernels::EMnKernelSet> {
protected:
    // The kernel tables are shared by the whole process. TearDown puts the default set back, or
    // later tests would run on the set this one chose.
    void SetUp() override { CMnKernels::initTables(GetParam()); }
    void TearDown() override { CMnKernels::initTables(); }
};

// A = e x l and B = l x h with seeded values, packed as the multiplier takes them, and C with its
// double-precision expectation.
struct SStrassenProduct {
    // These come first because members are initialised in declaration order; the packed vectors
    // are then sized from them in the constructor body.
    int e, l, h;
    std::vector<float> a, b, bias;
    std::vector<float> packedA, packedB, paddedBias, c;

    SStrassenProduct(const CMnCpuBackend& backend, int e_, int l_, int h_)
        : e(e_)
        , l(l_)
        , h(h_)
        , a(seededFloats(static_cast<std::size_t>(e_) * l_, 31))
        , b(seededFloats(static_cast<std::size_t>(l_) * h_, 32, -1.0f, 1.0f))
        , bias(seededFloats(static_cast<std::size_t>(h_), 33))
    {
        int eP = 0, lP = 0, hP = 0;
        backend.floatKernels()->matMulTileSizes(&eP, &lP, &hP);
        // Columns are grouped in blocks of four, each block holding all e rows. With e = 192, row
        // 2 and column 5 land at 1 * 192 * 4 + 2 * 4 + 1 = 777. When l is not a multiple of 4 the
        // spare lanes stay zero: l = 13 takes 4 blocks, with 3 empty lanes in the last.
        packedA.assign(static_cast<std::size_t>((l + 3) / 4) * e * 4, 0.0f);
        for (int row = 0; row < e; ++row)
            for (int col = 0; col < l; ++col)
                packedA[(col / 4) * e * 4 + row * 4 + col % 4] = a[row * l + col];
        // Blocks of hP columns, rounded up, where hP is the tile width reported by the installed
        // kernels; B's layout therefore changes with the kernel set, while A and C keep blocks of
        // four.
        packedB.assign(static_cast<std::size_t>((h + hP - 1) / hP) * l * hP, 0.0f);
        // Rows of B's transpose: what the packer reads as transposed.
        std::vector<float> transposed(static_cast<std::size_t>(h) * l);
        for (int row = 0; row < l; ++row)
            for (int col = 0; col < h; ++col)
                transposed[col * l + row] = b[row * h + col];
        backend.floatKernels()->packMatMulB(packedB.data(), transposed.data(), h, l, true);
        // Rounded up to whole blocks of four, like C, so that the bias can be read a full block at
        // a time: h = 5 gives 8 floats, the last 3 zero.
        paddedBias.assign(static_cast<std::size_t>((h + 3) / 4) * 4, 0.0f);
        std::copy(bias.begin(), bias.end(), paddedBias.begin());
        c.assign(static_cast<std::size_t>((h + 3) / 4) * e * 4, 0.0f);
    }

    // The views give the block count, the rows per block, the lanes and the floats from one block
    // to the next. They point into this object's vectors, so the product must outlive the
    // execution and its vectors must not be resized.
    SMnPackedMatrix matrixA() { return { packedA.data(), (l + 3) / 4, e, 4, e * 4 }; }
    SMnPackedMatrix matrixB(int hP) { return { packedB.data(), (h + hP - 1) / hP, l, hP, l * hP }; }
    SMnPackedMatrix matrixC() { return { c.data(), (h + 3) / 4, e, 4, e * 4 }; }

    // Every element within 1e-4 relative of the double product, plus the bias and clamp when given.
    void expectProduct(const float* post) const
    {
        // The reference uses the unpacked a and b, so a packing error shows as a mismatch instead
        // of cancelling out. Where post is given, post[1] scales the bias, and post[2] and post[3]
        // are the lower and upper bounds.
        for (int row = 0; row < e; ++row)
            for (int col = 0; col < h; ++col) {
                double sum = 0.0;
                for (int k = 0; k < l; ++k)
                    sum += static_cast<double>(a[row * l + k]) * b[k * h + col];
                if (post)
                    sum = std::min(std::max(sum + bias[col] * post[1], static_cast<double>(post[2])),
                        static_cast<double>(post[3]));
                const float got = c[(col / 4) * e * 4 + row * 4 + col % 4];
                // The tolerance has a floor of 1e-4 for results below 1; a sum of 50 may be off by
                // 0.005. A failure leaves only this helper, at the first bad element.
                ASSERT_NEAR(got, sum, 1e-4 * std::max(1.0, std::fabs(sum))) << row << "," << col;
            }
    }
};

// Depends on the installed kernel set, so a value obtained under one set must not be used to pack
// for another.
int packH(const CMnCpuBackend& backend)
{
    int eP = 0, lP = 0, hP = 0;
    backend.floatKernels()->matMulTileSizes(&eP, &lP, &hP);
    return hP;
}

// Keeps the order of the work list, since the plan tests compare the sequence of steps and not
// just their number.
std::vector<EWork> workKinds(const CMnStrassenMatrixComputer& computer)
{
    std::vector<EWork> kinds;
    for (const auto& item : computer.workList())
        kinds.push_back(item.kind);
    return kinds;
}

TEST_P(CMnStrassenMatrixComputerTest, ProductsMatchADoubleGemm)
{
    const float clamp[4] = { 1.0f, 1.0f, 0.0f, 6.0f };
    // Bounds too wide to bind, so this case tests the added bias without the clamp. A null post,
    // by contrast, leaves out both.
    const float open[4] = { 1.0f, 1.0f, -1e30f, 1e30f };
    struct SCase {
        int e, l, h, threads, depthLimit;
        const float* post;
    } cases[] = {
        { 48, 64, 64, 1, 5, nullptr },
        { 192, 256, 256, 1, 5, open },
        { 192, 256, 256, 4, 5, clamp },
        { 192, 256, 256, 1, 0, clamp },
        // Remainders in e and in h, both below and above a tile.
        { 205, 256, 264, 4, 5, clamp },
        { 199, 256, 270, 1, 5, open },
        { 7, 12, 5, 4, 5, clamp },
        { 30, 13, 9, 1, 5, nullptr },
    };
    for (const SCase& c : cases) {
        const auto backend = makeCpuBackend(c.threads);
        SStrassenProduct product(*backend, c.e, c.l, c.h);
        CMnRefPtr<CMnStrassenMatrixComputer> computer(new CMnStrassenMatrixComputer(backend.get(), true, c.depthLimit));
        ASSERT_EQ(computer->encodeBlocks(product.matrixA(), product.matrixB(packH(*backend)), product.matrixC(),
                      c.post ? product.paddedBias.data() : nullptr, c.post),
            CMnErrorCode::NoError);
        // Each item is divided into as many tasks as there are threads, even for a product as
        // small as 7x12x5 on four threads.
        for (const auto& item : computer->workList())
            EXPECT_EQ(item.taskCount, c.threads);
        computer->OnExecute();
        SCOPED_TRACE(::testing::Message() << c.e << "x" << c.l << "x" << c.h << " threads " << c.threads);
        product.expectProduct(c.post);
    }
}

TEST_P(CMnStrassenMatrixComputerTest, ThePlanSplitsOnlyWhereTheCostRuleSaysItPays)
{
    const auto backend = makeCpuBackend(1);
    const int hP = packH(*backend);
    const float clamp[4] = { 1.0f, 1.0f, 0.0f, 6.0f };
    // Plans without executing. Only the kinds are returned, so the product's storage may go when
    // the lambda ends.
    auto plan = [&](int e, int l, int h, int depthLimit) {
        SStrassenProduct product(*backend, e, l, h);
        CMnRefPtr<CMnStrassenMatrixComputer> computer(new CMnStrassenMatrixComputer(backend.get(), false, depthLimit));
        EXPECT_EQ(computer->encodeBlocks(
                      product.matrixA(), product.matrixB(hP), product.matrixC(), product.paddedBias.data(), clamp),
            CMnErrorCode::NoError);
        return workKinds(*computer);
    };
    // One item suffices even though a bias and clamp are given: a direct product can apply them
    // itself. A separate Post item appears only once the product is split.
    const std::vector<EWork> direct { EWork::Direct };
    EXPECT_EQ(plan(48, 64, 64, 5), direct);
    EXPECT_EQ(plan(96, 512, 512, 5), direct);
    EXPECT_EQ(plan(192, 256, 256, 0), direct);
    // Not a multiple of 8 deep: never split.
    EXPECT_EQ(plan(192, 252, 256, 5), direct);
    // The results above hold for both kernel sets; the exact split sequences below are pinned for
    // the Sse set alone.
    if (GetParam() != CMnKernels::EMnKernelSet::Sse)
        return;
    // One level of seven direct products, its combines in Strassen-Winograd order, then the clamp.
    const std::vector<EWork> oneLevel { EWork::Combine, EWork::Direct, EWork::Combine, EWork::Direct, EWork::Combine,
        EWork::Direct, EWork::Combine, EWork::Direct, EWork::Direct, EWork::Combine, EWork::Direct, EWork::Combine,
        EWork::Direct, EWork::Combine, EWork::Post };
    EXPECT_EQ(plan(192, 256, 256, 5), oneLevel);
    // The remainders come after Post, so the bias and clamp for their part of C must come from the
    // Direct items themselves, as in an unsplit plan.
    std::vector<EWork> withRemainders = oneLevel;
    withRemainders.push_back(EWork::Direct);
    withRemainders.push_back(EWork::Direct);
    // 200 rows leave 8 below the split and 65 column blocks leave one beside it.
    EXPECT_EQ(plan(200, 256, 260, 5), withRemainders);
}

TEST_P(CMnStrassenMatrixComputerTest, ASecondEncodeWithoutResetAppendsTheSamePlan)
{
    const auto backend = makeCpuBackend(1);
    const int hP = packH(*backend);
    SStrassenProduct product(*backend, 192, 256, 256);
    // Wraps the vector's own storage, which is how the result can later be read from product.c.
    // The shape spells out the packed layout: 256 columns make 64 blocks of 192 rows by 4 lanes.
    auto tensor = [](std::vector<float>& values, std::vector<int> shape) {
        return CMnRefPtr<CMnTensor>(CMnTensor::create(shape, kFloat, values.data(), CMnDimensionFormat::NCHW));
    };
    const auto a = tensor(product.packedA, { 64, 192, 4 });
    const auto b = tensor(product.packedB, { (256 + hP - 1) / hP, 256, hP });
    const auto bias = tensor(product.paddedBias, { 64, 1, 4 });
    const auto c = tensor(product.c, { 64, 192, 4 });
    const std::vector<float> clamp { 1.0f, 1.0f, 0.0f, 6.0f };
    CMnRefPtr<CMnStrassenMatrixComputer> computer(new CMnStrassenMatrixComputer(backend.get(), false, 5));
    ASSERT_EQ(computer->OnEncode({ a.get(), b.get(), bias.get() }, { c.get() }, clamp), CMnErrorCode::NoError);
    const std::size_t once = computer->workList().size();
    ASSERT_EQ(computer->OnEncode({ a.get(), b.get(), bias.get() }, { c.get() }, clamp), CMnErrorCode::NoError);
    // Encoding adds to the list and does not replace it, so a caller that wants a fresh plan has
    // to call OnReset first. Running both copies also requires the first to leave A, B and the
    // bias unchanged, and the second to overwrite C, not add to it.
    EXPECT_EQ(computer->workList().size(), 2 * once);
    // Both copies land the same clamped product.
    computer->OnExecute();
    product.expectProduct(clamp.data());
    computer->OnReset();
    EXPECT_TRUE(computer->workList().empty());
}

// Both sets must meet the same tolerance against the double-precision reference.
INSTANTIATE_TEST_SUITE_P(KernelSets, CMnStrassenMatrixComputerTest,
    ::testing::Values(CMnKernels::EMnKernelSet::Sse, CMnKernels::EMnKernelSet::Portable));

} // namespace
