/*
 * Runs the CPU binary operator straight on a backend, without a net, and compares its output with
 * scalar rules written out per operation code. floatReference and intReference give the result for
 * one pair of elements, while broadcastShape and operandOffset find which pair belongs to an
 * output element. runBinary does the engine's side: tensors, creation, resizing and execution.
 * Comparison codes write INT32 even for float operands, so isComparison decides both how the
 * output is allocated and how it is read. The later tests pin down edge values, codes without a
 * kernel and refused operands.
 */
#include "CMnCpuBinaryOpCreator.h"
#include "CMnTestOps.h"
#include "LogCapture.h"
#include "OperatorRun.h"
#include "SeededValues.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using MnNet::OpParameter;
using MnNet::OpType;

// Codes whose output is INT32 whatever the operands are. Code 21 is listed here too, although it
// is exercised with integer operands alone.
constexpr int kComparisons[] = { 10, 11, 12, 15, 16, 21, 22 };
// The float list leaves out 21, the integer list 6 and 20. A code added to either list needs its
// own branch in the matching reference function, because the default branch there answers as
// not-equal.
constexpr int kFloatCodes[] = { 0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 22 };
constexpr int kIntCodes[] = { 0, 1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21, 22 };

bool isComparison(int code)
{
    return std::count(std::begin(kComparisons), std::end(kComparisons), code) > 0;
}

CMnParameterOp binaryOp(int code)
{
    return CMnParameterOp(OpType::BinaryOp, OpParameter::BinaryOp,
        [code](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateBinaryOp(b, code).Union(); });
}

// The table's float results, in double where it says so.
double floatReference(int code, float x, float y)
{
    const double dx = x;
    const double dy = y;
    // The quotient is rounded to single precision before the floor, and codes 13 and 17 share it.
    // For -7 and 2 it is floor(-3.5) = -4, and code 17 then gives -7 - (-4 * 2) = 1.
    const float q = static_cast<float>(std::floor(static_cast<double>(x / y)));
    switch (code) {
    case 0:
        return dx + dy;
    case 1:
        return dx - dy;
    case 2:
        return dx * dy;
    case 6:
        return std::pow(dx, dy);
    case 7:
        return dx / dy;
    case 8:
        // A comparison with NaN is false, so x is returned whenever either operand is NaN: (NaN,
        // 1) gives NaN, but (1, NaN) gives 1. The maximum below behaves the same way, so the order
        // of the operands matters.
        return y < x ? dy : dx;
    case 9:
        return y > x ? dy : dx;
    case 10:
        return x > y;
    case 11:
        return x >= y;
    case 12:
        return x < y;
    case 13:
        return q;
    case 14: {
        // The difference is rounded to a float first and squared in double afterwards; subtracting
        // in double could round to a different float at the end.
        const float d = x - y;
        return double(d) * d;
    }
    case 15:
        return x == y;
    case 16:
        return x <= y;
    case 17:
        return dx - double(q) * dy;
    case 19: {
        // In single precision, as the difference of the operator.
        const float product = std::trunc(x / y) * y;
        return x - product;
    }
    case 20:
        // The arc tangent of the quotient, not the two-argument form: (1, 1) and (-1, -1) give the
        // same angle.
        return std::atan(static_cast<double>(x / y));
    default:
        return x != y;
    }
}

// Exact integer results: wrapped to 32 bits, 0 for a zero divisor, -2^31 for the overflowing quotient.
std::int32_t intReference(int code, std::int32_t x, std::int32_t y)
{
    // In 64 bits the sum, difference, product and quotient of two 32-bit values cannot overflow,
    // so wrapping is left to one step at the end.
    const std::int64_t a = x;
    const std::int64_t b = y;
    // Going through the unsigned type keeps the low 32 bits: 2147483647 + 1 = 2147483648 becomes
    // -2147483648.
    auto wrap = [](std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); };
    // Rounds toward minus infinity, so -7 over 2 is -4 where the integer division gives -3.
    // Callers test for a zero divisor first.
    auto floorDiv = [&] { return static_cast<std::int64_t>(std::floor(static_cast<long double>(a) / b)); };
    switch (code) {
    case 0:
        return wrap(a + b);
    case 1:
        return wrap(a - b);
    case 2:
        return wrap(a * b);
    case 7:
        // -2^31 / -1 is 2^31 in 64 bits and wraps back to -2^31; in 32 bits the division itself
        // would overflow.
        return b == 0 ? 0 : wrap(a / b);
    case 8:
        return std::min(x, y);
    case 9:
        return std::max(x, y);
    case 10:
        return x > y;
    case 11:
        return x >= y;
    case 12:
        return x < y;
    case 13:
        return b == 0 ? 0 : wrap(floorDiv());
    case 14: {
        // The difference can reach 2^32 - 1, whose square does not fit a signed 64-bit integer.
        // Unsigned multiplication wraps by definition, and the low 32 bits kept here are still
        // right.
        const auto d = static_cast<std::uint64_t>(a - b);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(d * d));
    }
    case 15:
        return x == y;
    case 16:
        return x <= y;
    case 17:
        return b == 0 ? 0 : wrap(a - floorDiv() * b);
    case 19:
        // The remainder takes the sign of the dividend: -7 and 2 give -7 - (-3 * 2) = -1, where
        // code 17 gives 1.
        return b == 0 ? 0 : wrap(a - (a / b) * b);
    case 21:
        return x != 0 || y != 0;
    default:
        return x != y;
    }
}

struct SShapes {
    std::vector<int> a;
    std::vector<int> b;
};

// Lines the shapes up at their last position and takes the larger extent, so { 4, 1, 6 } and { 4,
// 5, 1 } give { 4, 5, 6 }. It expects extents that are equal or 1 and does not check this.
std::vector<int> broadcastShape(const SShapes& s)
{
    const std::vector<int>& high = s.a.size() >= s.b.size() ? s.a : s.b;
    const std::vector<int>& low = s.a.size() >= s.b.size() ? s.b : s.a;
    std::vector<int> out = high;
    for (std::size_t i = 0; i < low.size(); ++i) {
        int& e = out[high.size() - low.size() + i];
        e = std::max(e, low[i]);
    }
    return out;
}

// The flat offset into an operand of the output element at `index`, the shapes right-aligned.
std::int64_t operandOffset(const std::vector<int>& operand, const std::vector<int>& out, std::int64_t index)
{
    std::int64_t offset = 0;
    std::int64_t stride = 1;
    // Peels coordinates off `index` from the innermost position outward. For operand { 5, 1 } in
    // output { 2, 5, 6 }, index 40 has coordinates 1, 1, 4. The 4 falls on an extent of 1 and
    // counts as 0, the middle 1 adds 1 * 1, and the outermost has no counterpart, so the offset is
    // 1.
    for (int i = static_cast<int>(out.size()) - 1; i >= 0; --i) {
        const std::int64_t coordinate = index % out[static_cast<std::size_t>(i)];
        index /= out[static_cast<std::size_t>(i)];
        const int j = i - static_cast<int>(out.size() - operand.size());
        // `index` has already been divided, and the stride grows by the operand's own extents
        // alone. Skipping a position the operand lacks therefore repeats the whole operand along
        // it.
        if (j < 0)
            continue;
        const int extent = operand[static_cast<std::size_t>(j)];
        offset += (extent == 1 ? 0 : coordinate) * stride;
        stride *= extent;
    }
    return offset;
}

std::int64_t countOf(const std::vector<int>& shape)
{
    std::int64_t n = 1;
    for (int e : shape)
        n *= e;
    return n;
}

template <typename T>
CMnRefPtr<CMnTensor> runBinary(CMnCpuBackend& backend, int code, const std::vector<int>& shapeA,
    const std::vector<T>& a, const std::vector<int>& shapeB, const std::vector<T>& b, CMnElementType type)
{
    const std::vector<int> outShape = broadcastShape({ shapeA, shapeB });
    CMnRefPtr<CMnTensor> x = valuesTensor(shapeA, a, type);
    CMnRefPtr<CMnTensor> y = valuesTensor(shapeB, b, type);
    // The output is filled with the integer -7 in either element type, so a test can tell whether
    // anything was written. Read as a float, this bit pattern is a NaN, so an untouched element
    // does not equal an expected number.
    CMnRefPtr<CMnTensor> out = valuesTensor<std::int32_t>(outShape,
        std::vector<std::int32_t>(static_cast<std::size_t>(countOf(outShape)), -7), isComparison(code) ? kInt32 : type);
    const CMnParameterOp op = binaryOp(code);
    CMnRefPtr<CMnExecution> execution = createExecution(op, backend, { x.get(), y.get() }, { out.get() });
    // ASSERT needs a void function, so a failed creation is recorded here, execution is skipped
    // and the filled output is returned for the caller to compare.
    EXPECT_TRUE(execution);
    if (execution)
        EXPECT_EQ(resizeAndRun(*execution, { x.get(), y.get() }, { out.get() }), CMnErrorCode::NoError);
    return out;
}

// Equal counts, single elements on either side, rows along the innermost position, a position above a
// run of 4 or more, runs below 4, two varying positions, and the (1, 6) against (6) of equal counts.
const SShapes kShapeClasses[] = {
    { { 2, 3, 5 }, { 2, 3, 5 } },
    { { 1, 6 }, { 6 } },
    { { 1 }, { 3, 7 } },
    { { 3, 7 }, { 1 } },
    { { 2, 3, 8 }, { 8 } },
    { { 8 }, { 2, 3, 8 } },
    { { 2, 5, 6 }, { 5, 1 } },
    { { 5, 1 }, { 2, 5, 6 } },
    { { 2, 8, 3 }, { 8, 1 } },
    { { 4, 1, 6 }, { 4, 5, 1 } },
    { { 3, 4, 5 }, { 3, 1, 5 } },
    { { 2, 3 }, { 3 } },
};

TEST(CMnCpuBinaryTest, EveryFloatCodeOnEveryShapeClassMatchesTheElementRule)
{
    for (int threads : { 1, 3 }) {
        CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(threads);
        for (const SShapes& s : kShapeClasses) {
            // The operands include negative values, so code 6 meets negative bases with fractional
            // exponents, whose power is NaN.
            const std::vector<float> a = seededFloats(static_cast<std::size_t>(countOf(s.a)), 5, -4, 4);
            const std::vector<float> b = seededFloats(static_cast<std::size_t>(countOf(s.b)), 6, -4, 4);
            const std::vector<int> outShape = broadcastShape(s);
            for (int code : kFloatCodes) {
                CMnRefPtr<CMnTensor> out = runBinary(*backend, code, s.a, a, s.b, b, kFloat);
                for (std::int64_t i = 0; i < countOf(outShape); ++i) {
                    const float x = a[static_cast<std::size_t>(operandOffset(s.a, outShape, i))];
                    const float y = b[static_cast<std::size_t>(operandOffset(s.b, outShape, i))];
                    const double expected = floatReference(code, x, y);
                    // These results are integers in memory; reading them through host<float>()
                    // would reinterpret the bits.
                    if (isComparison(code)) {
                        ASSERT_EQ(out->host<std::int32_t>()[i], static_cast<std::int32_t>(expected)) << code;
                        continue;
                    }
                    // The fast path and the element loop both give the float rounding of the rule.
                    const float actual = out->host<float>()[i];
                    // NaN equals nothing, itself included, so an expected NaN has to be tested
                    // separately.
                    if (std::isnan(expected))
                        ASSERT_TRUE(std::isnan(actual)) << code;
                    else
                        ASSERT_EQ(actual, static_cast<float>(expected))
                            << "code " << code << " shapes " << s.a.size() << "/" << s.b.size() << " " << countOf(s.a)
                            << "x" << countOf(s.b) << " at " << i << " threads " << threads;
                }
            }
        }
    }
}

TEST(CMnCpuBinaryTest, EveryIntCodeOnEveryShapeClassIsExactAndNeverTraps)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(2);
    const std::int32_t specials[] = { 0, -1, 1, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(), -7, 7, 2, -2, 65536 };
    for (const SShapes& s : kShapeClasses) {
        std::vector<std::int32_t> a(static_cast<std::size_t>(countOf(s.a)));
        std::vector<std::int32_t> b(static_cast<std::size_t>(countOf(s.b)));
        // The steps 3 and 7 share no factor with the ten special values, so ten elements in a row
        // go through all of them. At i = 7 the pair is -1 and 0, a division by zero.
        for (std::size_t i = 0; i < a.size(); ++i)
            a[i] = specials[(i * 3) % std::size(specials)];
        for (std::size_t i = 0; i < b.size(); ++i)
            b[i] = specials[(i * 7 + 1) % std::size(specials)];
        const std::vector<int> outShape = broadcastShape(s);
        for (int code : kIntCodes) {
            CMnRefPtr<CMnTensor> out = runBinary(*backend, code, s.a, a, s.b, b, kInt32);
            for (std::int64_t i = 0; i < countOf(outShape); ++i) {
                const std::int32_t x = a[static_cast<std::size_t>(operandOffset(s.a, outShape, i))];
                const std::int32_t y = b[static_cast<std::size_t>(operandOffset(s.b, outShape, i))];
                ASSERT_EQ(out->host<std::int32_t>()[i], intReference(code, x, y))
                    << "code " << code << " x " << x << " y " << y;
            }
        }
    }
}

TEST(CMnCpuBinaryTest, DivisionEdgesNaNsAndSwappedSubtraction)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct SFloatCase {
        int code;
        std::vector<float> a;
        std::vector<float> b;
        std::vector<float> expected;
    };
    // Codes 13 and 17 round the quotient down, while 19 cuts it toward zero and keeps the
    // dividend's sign. The NaN rows show the first operand winning. The rows with a single 10 put
    // the one-element operand on either side: 10 - 1 = 9 but 1 - 10 = -9, so a shortcut that
    // exchanges the operands must still subtract in the given order.
    const SFloatCase floats[] = {
        { 13, { -7 }, { 2 }, { -4 } },
        { 17, { -7 }, { 2 }, { 1 } },
        { 7, { 1, 0 }, { 0, 0 }, { inf, nan } },
        { 9, { nan, 1 }, { 1, nan }, { nan, 1 } },
        { 8, { nan, 1 }, { 1, nan }, { nan, 1 } },
        { 19, { 7, -7 }, { 2, 2 }, { 1, -1 } },
        { 1, { 10 }, { 1, 2, 3, 4 }, { 9, 8, 7, 6 } },
        { 1, { 1, 2, 3, 4 }, { 10 }, { -9, -8, -7, -6 } },
        { 9, { 5 }, { 1, 7, 3, 9 }, { 5, 7, 5, 9 } },
    };
    for (const SFloatCase& c : floats) {
        CMnRefPtr<CMnTensor> out = runBinary(
            *backend, c.code, { static_cast<int>(c.a.size()) }, c.a, { static_cast<int>(c.b.size()) }, c.b, kFloat);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            if (std::isnan(c.expected[i]))
                EXPECT_TRUE(std::isnan(out->host<float>()[i])) << c.code;
            else
                EXPECT_EQ(out->host<float>()[i], c.expected[i]) << c.code << " at " << i;
        }
    }
    // A NaN operand makes every comparison 0 but not-equal 1.
    for (int code : { 10, 11, 12, 15, 16, 22 }) {
        CMnRefPtr<CMnTensor> out = runBinary(
            *backend, code, { 2 }, std::vector<float> { nan, 1 }, { 2 }, std::vector<float> { 1, nan }, kFloat);
        EXPECT_EQ(valuesOf<std::int32_t>(*out), (std::vector<std::int32_t>(2, code == 22 ? 1 : 0))) << code;
    }
    const std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
    struct SIntCase {
        int code;
        std::vector<std::int32_t> expected;
    };
    const std::vector<std::int32_t> x = { 7, -7, 5, intMin, intMin };
    const std::vector<std::int32_t> y = { -2, 2, 0, -1, 0 };
    // In the first column 7 / -2 = -3.5 becomes -3 cut and -4 rounded down, leaving the remainders
    // 7 - 8 = -1 and 7 - 6 = 1. The zero divisors in columns three and five give 0 for every code.
    // In column four the quotient wraps to intMin and both remainders are 0.
    const SIntCase ints[] = {
        { 7, { -3, -3, 0, intMin, 0 } },
        { 13, { -4, -4, 0, intMin, 0 } },
        { 17, { -1, 1, 0, 0, 0 } },
        { 19, { 1, -1, 0, 0, 0 } },
    };
    for (const SIntCase& c : ints) {
        CMnRefPtr<CMnTensor> out = runBinary(*backend, c.code, { 5 }, x, { 5 }, y, kInt32);
        EXPECT_EQ(valuesOf<std::int32_t>(*out), c.expected) << c.code;
    }
}

TEST(CMnCpuBinaryTest, CodesWithoutKernelsAndRefusedOperands)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    // These codes are created and run without an error, which runBinary checks, but write nothing:
    // the output keeps its fill of -7.
    for (int code : { 3, 18, 23 }) {
        CMnRefPtr<CMnTensor> out = runBinary(
            *backend, code, { 4 }, std::vector<float> { 1, 2, 3, 4 }, { 4 }, std::vector<float> { 1, 2, 3, 4 }, kFloat);
        // Read as INT32 although the tensor is float, because the fill was stored as integer bits.
        EXPECT_EQ(valuesOf<std::int32_t>(*out), std::vector<std::int32_t>(4, -7)) << code;
        out = runBinary(*backend, code, { 4 }, std::vector<std::int32_t> { 1, 2, 3, 4 }, { 4 },
            std::vector<std::int32_t> { 1, 2, 3, 4 }, kInt32);
        EXPECT_EQ(valuesOf<std::int32_t>(*out), std::vector<std::int32_t>(4, -7)) << code;
    }
    CMnRefPtr<CMnTensor> bytes = valuesTensor<std::int8_t>({ 4 }, { 1, 2, 3, 4 }, kInt8);
    const CMnParameterOp add = binaryOp(0);
    CMnRefPtr<CMnExecution> execution;
    // The whole log is compared here, not just its start. The execution leaves the lambda through
    // the captured variable, so it can be checked afterwards.
    EXPECT_EQ(engineLogOf([&] {
        execution = createExecution(add, *backend, { bytes.get(), bytes.get() }, { bytes.get() });
    }),
        "CpuBinary: unsupported data type (bits: 8, code: 0)\n");
    EXPECT_FALSE(execution);
    // The operator type and its parameter table disagree here: a binary operator carrying an Axis
    // table must give no execution.
    const CMnParameterOp otherTable(OpType::BinaryOp, OpParameter::Axis,
        [](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateAxis(b, 0).Union(); });
    CMnRefPtr<CMnTensor> four = valuesTensor<float>({ 4 }, {}, kFloat);
    engineLogOf([&] { execution = createExecution(otherTable, *backend, { four.get(), four.get() }, { four.get() }); });
    EXPECT_FALSE(execution);
    // Operands that do not line up with the output, or an output smaller than they need.
    CMnRefPtr<CMnTensor> three = valuesTensor<float>({ 3 }, {}, kFloat);
    CMnRefPtr<CMnTensor> twoByFour = valuesTensor<float>({ 2, 4 }, {}, kFloat);
    // Created with operands that fit, so the refusals below come from OnResize and not from
    // creation.
    execution = createExecution(add, *backend, { four.get(), four.get() }, { four.get() });
    // The output has three elements throughout. Four against three do not line up, and { 2, 4 }
    // with { 4 }, in either order, needs eight.
    for (const std::vector<CMnTensor*>& inputs :
        { std::vector<CMnTensor*> { four.get(), three.get() }, std::vector<CMnTensor*> { twoByFour.get(), four.get() },
            std::vector<CMnTensor*> { four.get(), twoByFour.get() } }) {
        CMnErrorCode code = CMnErrorCode::NoError;
        engineLogOf([&] { code = execution->OnResize(inputs, { three.get() }); });
        EXPECT_EQ(code, CMnErrorCode::SizeError);
    }
}

} // namespace
