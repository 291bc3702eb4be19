/*
 * Checks the CPU softmax over different axes, layouts and thread counts against a double-precision
 * reference. Tensors are brought into dense NCHW order by denseValues, so one reference serves
 * packed and dense cases alike. Further tests use inputs too large for a plain exponential and
 * axes that do not fit the rank.
 */
#include "CMnCpuSoftmax.h"
#include "CMnTestOps.h"
#include "LogCapture.h"
#include "OperatorRun.h"
#include "SeededValues.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The kernels' exponential is a fifth-order polynomial and the vector softmax divides through
// reciprocal approximations: a few parts in 10^4 of each value.
double softmaxTolerance(double expected)
{
    // The relative part dominates for ordinary results, about 2.5e-4 at 0.5. The constant keeps a
    // little room for results close to zero, where the relative part vanishes.
    return 5e-4 * expected + 1e-6;
}

using Format = CMnDimensionFormat;
using MnNet::OpParameter;
using MnNet::OpType;

CMnParameterOp softmaxOp(int axis)
{
    return CMnParameterOp(OpType::Softmax, OpParameter::Axis,
        [axis](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateAxis(b, axis).Union(); });
}

// The dense NCHW-order values of a tensor, unpacked from NC4HW4 when it is packed.
std::vector<double> denseValues(const CMnTensor& tensor)
{
    const std::vector<int> e = tensor.shape();
    std::int64_t dense = 1;
    for (int extent : e)
        dense *= extent;
    std::vector<double> values(static_cast<std::size_t>(dense));
    // A packed layout groups channels by four, which needs a channel dimension, so tensors of rank
    // below 2 are read straight through.
    const bool packed = tensor.format() == Format::NC4HW4 && e.size() >= 2;
    // The number of positions in one channel, the product of the extents after the second.
    const std::int64_t plane = packed ? dense / e[0] / e[1] : 1;
    for (std::int64_t i = 0; i < dense; ++i) {
        std::int64_t at = i;
        if (packed) {
            const std::int64_t s = i % plane;
            const std::int64_t c = i / plane % e[1];
            const std::int64_t n = i / plane / e[1];
            // Blocks per batch are the channels divided by four, rounded up. For 1 x 6 x 3 x 2 the
            // plane is 6, so dense element 32 has s = 2 and c = 5 and lies in block 1, lane 1: ((0
            // * 2 + 1) * 6 + 2) * 4 + 1 = 33.
            at = ((n * ((e[1] + 3) / 4) + c / 4) * plane + s) * 4 + c % 4;
        }
        values[static_cast<std::size_t>(i)] = tensor.host<float>()[at];
    }
    return values;
}

// axis must already be counted from the front, since it indexes e directly; the caller converts
// negative ones. For 2 x 3 x 4 x 5 and axis 1, outside is 2 and inside is 20, so neighbours on a
// line are 20 elements apart.
std::vector<double> softmaxReference(const std::vector<double>& x, const std::vector<int>& e, int axis)
{
    std::int64_t outside = 1;
    std::int64_t inside = 1;
    for (int i = 0; i < axis; ++i)
        outside *= e[static_cast<std::size_t>(i)];
    for (std::size_t i = static_cast<std::size_t>(axis) + 1; i < e.size(); ++i)
        inside *= e[i];
    const std::int64_t channel = e[static_cast<std::size_t>(axis)];
    std::vector<double> y(x.size());
    for (std::int64_t k = 0; k < outside; ++k)
        for (std::int64_t j = 0; j < inside; ++j) {
            auto at = [&](std::int64_t c) { return static_cast<std::size_t>((k * channel + c) * inside + j); };
            // Subtracting the line's maximum leaves the quotients unchanged but makes the largest
            // exponent 0, so nothing overflows and the sum is at least 1.
            double m = x[at(0)];
            for (std::int64_t c = 1; c < channel; ++c)
                m = std::max(m, x[at(c)]);
            double sum = 0;
            for (std::int64_t c = 0; c < channel; ++c)
                sum += std::exp(x[at(c)] - m);
            for (std::int64_t c = 0; c < channel; ++c)
                y[at(c)] = std::exp(x[at(c)] - m) / sum;
        }
    return y;
}

struct SSoftmaxCase {
    std::vector<int> shape;
    Format format;
    int axis;
};

TEST(CMnCpuSoftmaxTest, EveryAxisAndLayoutMatchesTheReference)
{
    // The axes cover batch, channel and inner dimensions, one of them counted from the end. The
    // packed shapes with 3, 6 and 7 channels have a partly filled last block, whose padding must
    // not enter the sums.
    const SSoftmaxCase cases[] = {
        { { 3, 1000 }, Format::NCHW, 1 },
        { { 3, 5 }, Format::NCHW, 0 },
        { { 2, 3, 4, 5 }, Format::NCHW, 1 },
        { { 2, 3, 4, 5 }, Format::NCHW, -1 },
        { { 2, 3, 4, 5 }, Format::NHWC, 2 },
        { { 2, 3, 4, 5 }, Format::NC4HW4, 1 },
        { { 1, 6, 3, 2 }, Format::NC4HW4, 3 },
        { { 3, 7, 2, 2 }, Format::NC4HW4, 0 },
    };
    for (int threads : { 1, 2, 4 }) {
        CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(threads);
        for (const SSoftmaxCase& c : cases) {
            CMnRefPtr<CMnTensor> input = valuesTensor<float>(c.shape, {}, kFloat, c.format);
            // For a packed tensor elementCount includes the padding lanes, as the plane
            // computation below relies on, so this fill also puts random numbers into the padding.
            // The next step removes them.
            const std::vector<float> values = seededFloats(static_cast<std::size_t>(input->elementCount()), 3, -8, 8);
            std::copy(values.begin(), values.end(), input->host<float>());
            if (c.format == Format::NC4HW4) {
                // Padding lanes of a packed input are zero.
                CMnRefPtr<CMnTensor> packed = valuesTensor<float>(c.shape, {}, kFloat, c.format);
                // The real values are lifted out in dense order and written into a fresh tensor at
                // the packed position of each, the same mapping as in denseValues. Its padding
                // lanes receive nothing from the random fill.
                std::vector<double> dense = denseValues(*input);
                // elementCount is batches * blocks * plane * 4 here. For 1 x 6 x 3 x 2 that is 48,
                // and 48 / 1 / 2 / 4 gives the plane of 6.
                const std::int64_t plane = input->elementCount() / c.shape[0] / ((c.shape[1] + 3) / 4) / 4;
                for (std::size_t i = 0; i < dense.size(); ++i) {
                    const std::int64_t s = static_cast<std::int64_t>(i) % plane;
                    const std::int64_t ch = static_cast<std::int64_t>(i) / plane % c.shape[1];
                    const std::int64_t n = static_cast<std::int64_t>(i) / plane / c.shape[1];
                    packed->host<float>()[((n * ((c.shape[1] + 3) / 4) + ch / 4) * plane + s) * 4 + ch % 4]
                        = static_cast<float>(dense[i]);
                }
                input = packed;
            }
            CMnRefPtr<CMnTensor> output = valuesTensor<float>(c.shape, std::vector<float>(1, 9.0f), kFloat, c.format);
            const CMnParameterOp op = softmaxOp(c.axis);
            CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { input.get() }, { output.get() });
            ASSERT_TRUE(execution);
            ASSERT_EQ(resizeAndRun(*execution, { input.get() }, { output.get() }), CMnErrorCode::NoError);
            // The reference wants an axis from the front: -1 at rank 4 becomes 3.
            const int axis = c.axis < 0 ? c.axis + static_cast<int>(c.shape.size()) : c.axis;
            const std::vector<double> expected = softmaxReference(denseValues(*input), c.shape, axis);
            const std::vector<double> actual = denseValues(*output);
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_NEAR(actual[i], expected[i], softmaxTolerance(expected[i]))
                    << "case axis " << c.axis << " format " << static_cast<int>(c.format) << " threads " << threads
                    << " at " << i;
            // When the channels do not divide by four, the last block has index channels / 4 and
            // its lane 3 is padding. With 7 channels that is block 1, where lanes 0 to 2 hold
            // channels 4 to 6. The kernel must leave zero there even when it computes four lanes
            // at a time.
            if (c.format == Format::NC4HW4 && c.shape[1] % 4 != 0) {
                const std::int64_t plane = output->elementCount() / c.shape[0] / ((c.shape[1] + 3) / 4) / 4;
                for (int n = 0; n < c.shape[0]; ++n)
                    for (std::int64_t s = 0; s < plane; ++s)
                        ASSERT_EQ(
                            output->host<float>()[((n * ((c.shape[1] + 3) / 4) + c.shape[1] / 4) * plane + s) * 4 + 3],
                            0.0f);
            }
        }
    }
}

TEST(CMnCpuSoftmaxTest, LargeValuesAndSingleValueLines)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(2);
    struct SCase {
        std::vector<int> shape;
        int axis;
        std::vector<float> input;
        std::vector<float> expected;
    };
    // The exponential of 1000 overflows float and double alike, so the last two cases pass only if
    // the line is shifted first: 1 / (1 + e) = 0.268941. In the second case each line along axis 0
    // has one value, whose softmax is 1 whatever it is.
    const SCase cases[] = {
        { { 1, 2 }, 1, { 1, 1 }, { 0.5f, 0.5f } },
        { { 1, 2 }, 0, { 1, 1 }, { 1, 1 } },
        { { 2, 1 }, 0, { 1000, 1001 }, { 0.268941f, 0.731059f } },
        { { 1, 2 }, 1, { 1000, 1001 }, { 0.268941f, 0.731059f } },
    };
    for (const SCase& c : cases) {
        CMnRefPtr<CMnTensor> input = valuesTensor(c.shape, c.input, kFloat);
        CMnRefPtr<CMnTensor> output = valuesTensor<float>(c.shape, {}, kFloat);
        const CMnParameterOp op = softmaxOp(c.axis);
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { input.get() }, { output.get() });
        ASSERT_EQ(resizeAndRun(*execution, { input.get() }, { output.get() }), CMnErrorCode::NoError);
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(output->host<float>()[i], c.expected[i], softmaxTolerance(c.expected[i]));
    }
}

TEST(CMnCpuSoftmaxTest, AnAxisOutsideTheRankGivesNoExecution)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> input = valuesTensor<float>({ 2, 3 }, {}, kFloat);
    // Rank 2 allows axes from -2 to 1. 2 and -3 are the nearest values outside on either side.
    for (int axis : { 2, -3, 7 }) {
        const CMnParameterOp op = softmaxOp(axis);
        CMnRefPtr<CMnExecution> execution;
        EXPECT_NE(
            engineLogOf([&] { execution = createExecution(op, *backend, { input.get() }, { input.get() }); }), "");
        EXPECT_FALSE(execution) << axis;
    }
    // A resize to a lower rank than the axis was made for.
    const CMnParameterOp op = softmaxOp(1);
    // The input also serves as output, which is enough here because nothing is executed.
    CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { input.get() }, { input.get() });
    // Axis 1 was valid at creation for 2 x 3 but does not exist in a tensor of rank 1, so the axis
    // has to be checked against the rank again at every resize.
    CMnRefPtr<CMnTensor> flat = valuesTensor<float>({ 6 }, {}, kFloat);
    CMnErrorCode code = CMnErrorCode::NoError;
    engineLogOf([&] { code = execution->OnResize({ flat.get() }, { flat.get() }); });
    EXPECT_EQ(code, CMnErrorCode::SizeError);
}

} // namespace
