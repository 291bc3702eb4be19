/*
 * Checks the CPU matrix product against a plain triple loop in double precision, and its handling
 * of empty and integer operands. Each case gives the stored shapes of both operands and of the
 * output; seeded values fill the operands, the execution is resized and run, and matMulReference
 * computes what should come out, including transposes and batch broadcasting. The same cases run
 * with 1, 2 and 4 threads, and on one backend per thread count, so executions of different sizes
 * follow each other on it.
 */
#include "CMnCpuMatMul.h"
#include "CMnTestOps.h"
#include "LayoutTensors.h"
#include "OperatorRun.h"
#include "SeededValues.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using MnNet::OpParameter;
using MnNet::OpType;

CMnParameterOp matMulOp(bool transposeA, bool transposeB)
{
    // The flags are captured by copy, so the writer does not depend on this function's parameters
    // staying alive.
    return CMnParameterOp(OpType::MatMul, OpParameter::MatMul, [=](flatbuffers::FlatBufferBuilder& b) {
        MnNet::MatMulBuilder table(b);
        table.add_transposeA(transposeA);
        table.add_transposeB(transposeB);
        return table.Finish().Union();
    });
}

// The shapes a and b are those in memory, before any transpose; c is the shape of the product.
struct SMatMulCase {
    const char* name;
    std::vector<int> a, b, c;
    bool transposeA, transposeB;
};

// The double product of every output batch, operands stored as the case gives them (transposed
// ones with their last two extents swapped) and broadcast over batch extents of 1.
std::vector<double> matMulReference(const SMatMulCase& c, const std::vector<float>& a, const std::vector<float>& b)
{
    const auto rank = c.c.size();
    // The product is e by h with a common depth l. A stored { 3, 2 } matrix that is to be
    // transposed gives l = 3, its second last extent, and e = 2.
    const int e = c.c[rank - 2], h = c.c[rank - 1];
    const int l = c.transposeA ? c.a[c.a.size() - 2] : c.a[c.a.size() - 1];
    std::int64_t batches = 1;
    for (std::size_t i = 0; i + 2 < rank; ++i)
        batches *= c.c[i];
    // Maps an output batch to the operand's matrix by peeling off coordinates from the last batch
    // axis to the first. For output { 3, 2, 6, 7 }, batch 5 has coordinates (2, 1): A of { 3, 1,
    // 6, 5 } ignores the 1 and uses matrix 2, while B of { 1, 2, 7, 5 } ignores the 2 and uses
    // matrix 1.
    const auto matrixOf = [&](const std::vector<int>& shape, std::int64_t batch) {
        std::int64_t index = 0, stride = 1, rest = batch;
        // Shapes are aligned at their last axes, so an operand of lower rank lacks the leading
        // batch axes. A { 6, 5 } matrix in a product of rank 3 has shift 1, no batch axis is
        // counted, and its index stays 0.
        const auto shift = static_cast<long>(rank - shape.size());
        for (long i = static_cast<long>(rank) - 3; i >= 0; --i) {
            const std::int64_t coordinate = rest % c.c[static_cast<std::size_t>(i)];
            rest /= c.c[static_cast<std::size_t>(i)];
            if (i - shift >= 0) {
                const int extent = shape[static_cast<std::size_t>(i - shift)];
                index += (extent == 1 ? 0 : coordinate) * stride;
                stride *= extent;
            }
        }
        return index;
    };
    std::vector<double> y;
    for (std::int64_t n = 0; n < batches; ++n) {
        const float* pa = a.data() + matrixOf(c.a, n) * e * l;
        const float* pb = b.data() + matrixOf(c.b, n) * l * h;
        for (int i = 0; i < e; ++i)
            for (int j = 0; j < h; ++j) {
                double sum = 0;
                // A transposed operand is read with its indices swapped: A is then stored as l
                // rows of e, and B as h rows of l.
                for (int k = 0; k < l; ++k)
                    sum += double(c.transposeA ? pa[k * e + i] : pa[i * l + k])
                        * (c.transposeB ? pb[j * l + k] : pb[k * h + j]);
                y.push_back(sum);
            }
    }
    return y;
}

// 2-D, both transposes, l and h off multiples of 4, a product deep enough for Strassen's recursion,
// batches and broadcast batches, against the double product within 1e-4 relative.
TEST(CMnCpuMatMulTest, MultipliesAsTheDoubleProduct)
{
    const std::vector<SMatMulCase> cases = {
        { "2x3 by 3x4", { 2, 3 }, { 3, 4 }, { 2, 4 }, false, false },
        { "transposed A", { 3, 2 }, { 3, 4 }, { 2, 4 }, true, false },
        { "transposed B", { 7, 5 }, { 6, 5 }, { 7, 6 }, false, true },
        { "both transposed, l 5 h 6", { 5, 9 }, { 6, 5 }, { 9, 6 }, true, true },
        { "l 5 h 6", { 13, 5 }, { 5, 6 }, { 13, 6 }, false, false },
        { "256 cubed", { 256, 256 }, { 256, 256 }, { 256, 256 }, false, false },
        { "batched", { 2, 3, 4 }, { 2, 4, 5 }, { 2, 3, 5 }, false, false },
        { "one B for every batch", { 2, 3, 4 }, { 1, 4, 5 }, { 2, 3, 5 }, false, false },
        { "broadcast both ways", { 3, 1, 6, 5 }, { 1, 2, 7, 5 }, { 3, 2, 6, 7 }, false, true },
        { "matrix A by batched B", { 6, 5 }, { 3, 5, 7 }, { 3, 6, 7 }, false, false },
    };
    for (int threads : { 1, 2, 4 }) {
        CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(threads);
        for (const SMatMulCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
            // The seeds are fixed, so each thread count works on the same operands.
            const std::vector<float> a = seededFloats(static_cast<std::size_t>(elementsOf(c.a)), 21);
            const std::vector<float> b = seededFloats(static_cast<std::size_t>(elementsOf(c.b)), 22);
            CMnRefPtr<CMnTensor> ta = storedTensor(c.a, a, kFloat);
            CMnRefPtr<CMnTensor> tb = storedTensor(c.b, b, kFloat);
            CMnRefPtr<CMnTensor> tc = outputTensor(c.c, kFloat, CMnDimensionFormat::NCHW);
            CMnRefPtr<CMnExecution> execution
                = createExecution(matMulOp(c.transposeA, c.transposeB), *backend, { ta.get(), tb.get() }, { tc.get() });
            ASSERT_TRUE(execution);
            ASSERT_EQ(resizeAndRun(*execution, { ta.get(), tb.get() }, { tc.get() }), CMnErrorCode::NoError);
            const std::vector<double> expected = matMulReference(c, a, b);
            const std::vector<float> y = storedValues<float>(*tc);
            ASSERT_EQ(y.size(), expected.size());
            // The tolerance is relative to the largest magnitude in the expected output, not to
            // each element. Elements whose terms nearly cancel would otherwise have to meet an
            // unreasonably tight bound.
            double scale = 0;
            for (double v : expected)
                scale = std::max(scale, std::fabs(v));
            for (std::size_t i = 0; i < y.size(); ++i)
                ASSERT_NEAR(y[i], expected[i], 1e-4 * scale) << "at " << i;
        }
    }
}

// An empty A clears the output; integer matrices get no execution.
TEST(CMnCpuMatMulTest, ClearsForEmptyOperandsAndRefusesIntegers)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(2);
    // The common depth is 0, so each of the 2 by 3 sums has no terms and equals 0. The output
    // still has to be written: returning early because there is nothing to multiply would leave
    // its old contents.
    CMnRefPtr<CMnTensor> a = valuesTensor<float>({ 2, 0 }, {}, kFloat);
    CMnRefPtr<CMnTensor> b = valuesTensor<float>({ 0, 3 }, {}, kFloat);
    CMnRefPtr<CMnTensor> c = outputTensor({ 2, 3 }, kFloat, CMnDimensionFormat::NCHW);
    CMnRefPtr<CMnExecution> execution = createExecution(matMulOp(false, false), *backend, { a.get(), b.get() }, { c.get() });
    ASSERT_TRUE(execution);
    ASSERT_EQ(resizeAndRun(*execution, { a.get(), b.get() }, { c.get() }), CMnErrorCode::NoError);
    EXPECT_EQ(storedValues<float>(*c), std::vector<float>(6, 0.0F));
    // Integer operands are turned down at creation, so the result is a null execution and not an
    // error code from a run.
    CMnRefPtr<CMnTensor> ia = storedTensor<std::int32_t>({ 2, 2 }, { 1, 2, 3, 4 }, kInt32);
    CMnRefPtr<CMnTensor> ic = outputTensor({ 2, 2 }, kInt32, CMnDimensionFormat::NCHW);
    EXPECT_FALSE(createExecution(matMulOp(false, false), *backend, { ia.get(), ia.get() }, { ic.get() }));
}

} // namespace
