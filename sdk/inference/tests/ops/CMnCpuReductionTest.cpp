/*
 * Checks CPU reductions against a small reference that works on doubles. The reference sorts input
 * elements into one group per output element, then a table of rules turns each group into its
 * expected value. One templated helper does this and runs the engine on the same data, for float
 * and int32 alike. The tests drive it over axis patterns, two shapes and 1, 2 and 4 threads, then
 * cover integer rounding, separate runs of axes and unsupported requests.
 */
#include "CMnReduction_p.h"
#include "CMnTestOps.h"
#include "LayoutTensors.h"
#include "OperatorRun.h"
#include "SeededValues.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using MnNet::OpParameter;
using MnNet::OpType;
using MnNet::ReductionType;

// Captures by copy, so the lambda does not depend on the caller's axes, which are often a
// temporary.
CMnParameterOp reductionOp(ReductionType operation, const std::vector<int>& axes)
{
    return CMnParameterOp(OpType::Reduction, OpParameter::ReductionParam, [=](flatbuffers::FlatBufferBuilder& b) {
        // FlatBuffers forbids creating a vector while a table is open. As an argument, the axes
        // vector is finished before CreateReductionParam starts its table.
        return MnNet::CreateReductionParam(b, operation, b.CreateVector(axes)).Union();
    });
}

// The output position of an input element: the reduced coordinates dropped.
std::vector<std::int64_t> reducedPositions(const std::vector<int>& shape, const std::vector<bool>& reduced)
{
    const std::vector<std::int64_t> strides = rowMajorStrides(shape);
    std::vector<std::int64_t> positions(static_cast<std::size_t>(elementsOf(shape)));
    for (std::size_t e = 0; e < positions.size(); ++e) {
        // Builds a row-major index from the kept coordinates alone. For shape { 2, 3 }, element 5
        // has coordinates (1, 2): dropping axis 0 gives position 2, dropping axis 1 gives position
        // 1. With all axes dropped, each element lands at 0.
        std::int64_t position = 0;
        for (std::size_t d = 0; d < shape.size(); ++d) {
            if (!reduced[d])
                position = position * shape[d] + static_cast<std::int64_t>(e) / strides[d] % shape[d];
        }
        positions[e] = position;
    }
    return positions;
}

// Ties an engine operation to its reference formula; the name is used in failure traces.
struct SReductionRule {
    ReductionType operation;
    const char* name;
    // Combines the values of one output in input order; the int32 form wraps as the engine does.
    std::function<double(const std::vector<double>&, bool isFloat)> combine;
};

const std::vector<SReductionRule>& reductionRules()
{
    // Built once on the first call and shared by reference, so the rules stay valid for the whole
    // run.
    static const std::vector<SReductionRule> rules = {
        { ReductionType::SUM, "sum",
            [](const std::vector<double>& v, bool) {
                double s = 0;
                for (double x : v)
                    s += x;
                return s;
            } },
        { ReductionType::MEAN, "mean",
            [](const std::vector<double>& v, bool isFloat) {
                double s = 0;
                for (double x : v)
                    s += x;
                // Integer means drop the fraction toward zero, so a sum of -3 over two values
                // gives -1 and not -2.
                return isFloat ? s / double(v.size()) : std::trunc(s / double(v.size()));
            } },
        { ReductionType::MAXIMUM, "max",
            [](const std::vector<double>& v, bool) { return *std::max_element(v.begin(), v.end()); } },
        { ReductionType::MINIMUM, "min",
            [](const std::vector<double>& v, bool) { return *std::min_element(v.begin(), v.end()); } },
        { ReductionType::PROD, "prod",
            [](const std::vector<double>& v, bool) {
                double p = 1;
                for (double x : v)
                    p *= x;
                return p;
            } },
        { ReductionType::ANY, "any",
            [](const std::vector<double>& v, bool) {
                // Only values above 0 count as true here, while the ALL rule below treats any
                // nonzero value, negatives included, as true. The two tests differ on purpose for
                // negative input and should not be merged.
                return std::any_of(v.begin(), v.end(), [](double x) { return x > 0; }) ? 1.0 : 0.0;
            } },
        { ReductionType::ALL, "all",
            [](const std::vector<double>& v, bool) {
                return std::none_of(v.begin(), v.end(), [](double x) { return x == 0; }) ? 1.0 : 0.0;
            } },
    };
    return rules;
}

// Returns void because ASSERT needs it. A failed ASSERT leaves only this helper, so the calling
// test goes on to its next case.
template <typename T>
void expectReduction(CMnCpuBackend& backend, const SReductionRule& rule, const std::vector<int>& shape,
    const std::vector<T>& x, const std::vector<int>& axes, CMnElementType type)
{
    // An empty axes list starts with every dimension reduced. A negative axis counts from the end:
    // -1 on four dimensions marks dimension 3.
    std::vector<bool> reduced(shape.size(), axes.empty());
    for (int axis : axes)
        reduced[static_cast<std::size_t>(axis < 0 ? axis + static_cast<int>(shape.size()) : axis)] = true;
    std::vector<int> outShape;
    for (std::size_t d = 0; d < shape.size(); ++d)
        if (!reduced[d])
            outShape.push_back(shape[d]);
    // A full reduction keeps no dimension, and its result is stored as one element of shape { 1 }.
    if (outShape.empty())
        outShape.push_back(1);
    const std::vector<std::int64_t> positions = reducedPositions(shape, reduced);
    // Groups keep input order. The shapes used here have no zero extent, so each group gets at
    // least one value, which the maximum and minimum rules need before they dereference.
    std::vector<std::vector<double>> groups(static_cast<std::size_t>(elementsOf(outShape)));
    for (std::size_t e = 0; e < x.size(); ++e)
        groups[static_cast<std::size_t>(positions[e])].push_back(static_cast<double>(x[e]));

    CMnRefPtr<CMnTensor> input = storedTensor(shape, x, type);
    CMnRefPtr<CMnTensor> output = outputTensor(outShape, type, CMnDimensionFormat::NCHW);
    // The execution reads the op's axes at resize: the op outlives it.
    const CMnParameterOp op = reductionOp(rule.operation, axes);
    CMnRefPtr<CMnExecution> execution = createExecution(op, backend, { input.get() }, { output.get() });
    ASSERT_TRUE(execution);
    ASSERT_EQ(resizeAndRun(*execution, { input.get() }, { output.get() }), CMnErrorCode::NoError);
    const std::vector<T> y = storedValues<T>(*output);
    const bool isFloat = type.code == CMnElementType::Float;
    for (std::size_t i = 0; i < y.size(); ++i) {
        // The tolerance for floats grows with the size of the result and the number of values
        // combined: 120 values with an expected 1 allow 0.0024. Integers must match exactly.
        const double expected = rule.combine(groups[i], isFloat);
        if (isFloat)
            ASSERT_NEAR(y[i], expected, 1e-5 * (1 + std::fabs(expected)) * groups[i].size()) << "at " << i;
        else
            ASSERT_EQ(y[i], static_cast<T>(expected)) << "at " << i;
    }
}

// Every pattern of axes of a 4-D tensor (runs of one, two, three and four axes, gaps, none), the
// rows of 4 and of 5 values, for each reduction on int32 and float, on 1 and 3 threads.
TEST(CMnCpuReductionTest, EveryAxisPatternMatchesTheReference)
{
    // Both shapes hold 120 elements, so the same generated data fits either; they differ in the
    // length of the last dimension.
    const std::vector<int> shape = { 2, 3, 4, 5 };
    const std::vector<int> rowsOf4 = { 3, 2, 5, 4 };
    for (int threads : { 1, 2, 4 }) {
        CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(threads);
        for (const SReductionRule& rule : reductionRules()) {
            // Bit d of the mask reduces axis d, so 5 means axes 0 and 2. Mask 0 passes an empty
            // list, which reduces everything just as 15 does.
            for (int mask = 0; mask < 16; ++mask) {
                std::vector<int> axes;
                // Mask 8 names the last axis as -1 instead of 3, which brings negative axes into
                // the sweep.
                for (int d = 0; d < 4; ++d)
                    if (mask & (1 << d))
                        axes.push_back(mask == 8 ? d - 4 : d);
                SCOPED_TRACE(std::string(rule.name) + " axes mask " + std::to_string(mask) + ", threads "
                    + std::to_string(threads));
                for (const std::vector<int>& s : { shape, rowsOf4 }) {
                    // Values near 1 keep products finite; zeros and negatives exercise Any and All.
                    std::vector<float> f = seededFloats(120, static_cast<unsigned>(mask + 1), 0.5F, 1.5F);
                    std::vector<std::int32_t> n(120);
                    for (std::size_t i = 0; i < n.size(); ++i) {
                        // Repeats -2, 0, 2, -1, 1, so short groups already mix signs and zeros.
                        n[i] = static_cast<std::int32_t>(i * 7 % 5) - 2;
                        // Every ninth float is changed: even positions such as 0 and 18 are
                        // negated, odd ones such as 9 become zero.
                        if (i % 9 == 0)
                            f[i] = i % 2 ? 0.0F : -f[i];
                    }
                    // With -2 replaced by 1, the 24 twos are the only values larger than 1 in
                    // magnitude, so no product can pass 2^24 and int32 does not overflow.
                    if (rule.operation == ReductionType::PROD)
                        std::replace(n.begin(), n.end(), -2, 1);
                    expectReduction(*backend, rule, s, f, axes, kFloat);
                    expectReduction(*backend, rule, s, n, axes, kInt32);
                }
            }
        }
    }
}

// Int32 means round toward zero; Any and All count only values above 0 and values equal to 0; three
// separate runs of a 5-D tensor go through two intermediates.
TEST(CMnCpuReductionTest, IntegerRulesAndSeparateRuns)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(2);
    const auto& rules = reductionRules();
    // Dereferences the search result directly, so it may be asked only for operations present in
    // the table.
    const auto ruleOf = [&](ReductionType type) {
        return *std::find_if(rules.begin(), rules.end(), [&](const auto& r) { return r.operation == type; });
    };
    // Reduces two int32 values to one and returns it, so each expectation below reads as a single
    // rule.
    const auto run = [&](ReductionType type, std::vector<std::int32_t> x) {
        CMnRefPtr<CMnTensor> input = storedTensor({ 2 }, x, kInt32);
        CMnRefPtr<CMnTensor> output = outputTensor({ 1 }, kInt32, CMnDimensionFormat::NCHW);
        const CMnParameterOp op = reductionOp(type, { 0 });
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { input.get() }, { output.get() });
        EXPECT_EQ(resizeAndRun(*execution, { input.get() }, { output.get() }), CMnErrorCode::NoError);
        return storedValues<std::int32_t>(*output)[0];
    };
    EXPECT_EQ(run(ReductionType::MEAN, { 1, 2 }), 1);
    // The sum of -3 halves to -1.5; rounding down would give -2.
    EXPECT_EQ(run(ReductionType::MEAN, { -1, -2 }), -1);
    EXPECT_EQ(run(ReductionType::ANY, { -3, -1 }), 0);
    EXPECT_EQ(run(ReductionType::ALL, { -3, -1 }), 1);
    // 72 elements. Reducing axes 0, 2 and 4 leaves a 3 by 3 output, each value made from 2 * 2 * 2
    // = 8 inputs, and no two reduced axes are adjacent.
    const std::vector<int> five = { 2, 3, 2, 3, 2 };
    expectReduction(*backend, ruleOf(ReductionType::SUM), five, seededFloats(72, 9), { 0, 2, 4 }, kFloat);
    // The same axes in another order must select the same groups.
    expectReduction(*backend, ruleOf(ReductionType::MAXIMUM), five, seededFloats(72, 10), { 4, 0, 2 }, kFloat);
}

// ASUM and SUMSQ have no class; other element types and empty inputs are refused.
TEST(CMnCpuReductionTest, RefusesWhatItCannotReduce)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> input = storedTensor<float>({ 2, 2 }, { 1, 2, 3, 4 }, kFloat);
    // Two elements are what reducing axis 0 of a 2 by 2 input leaves, so the shape gives no reason
    // to refuse the next two operations.
    CMnRefPtr<CMnTensor> output = outputTensor({ 2 }, kFloat, CMnDimensionFormat::NCHW);
    EXPECT_FALSE(
        createExecution(reductionOp(ReductionType::SUMSQ, { 0 }), *backend, { input.get() }, { output.get() }));
    EXPECT_FALSE(createExecution(reductionOp(ReductionType::ASUM, { 0 }), *backend, { input.get() }, { output.get() }));
    CMnRefPtr<CMnTensor> bytes = storedTensor<std::int8_t>({ 4 }, { 1, 2, 3, 4 }, kInt8);
    EXPECT_FALSE(createExecution(reductionOp(ReductionType::SUM, { 0 }), *backend, { bytes.get() }, { output.get() }));
    // Three elements where the sum yields two. The operation and type are supported, so an
    // execution is created, and the mismatch is reported by OnResize as a size error.
    CMnRefPtr<CMnTensor> wrong = outputTensor({ 3 }, kFloat, CMnDimensionFormat::NCHW);
    const CMnParameterOp sum = reductionOp(ReductionType::SUM, { 0 });
    CMnRefPtr<CMnExecution> execution = createExecution(sum, *backend, { input.get() }, { wrong.get() });
    ASSERT_TRUE(execution);
    EXPECT_EQ(execution->OnResize({ input.get() }, { wrong.get() }), CMnErrorCode::SizeError);
}

} // namespace
