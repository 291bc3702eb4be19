/*
 * Checks CPU pooling end to end: each test describes a pooling layer in a settings struct,
 * serialises a one-layer net from it, runs that net and inspects the returned code, shape and
 * values. Expected values come from simple constants, from a separate reference implementation, or
 * from a loop written out in the test. The cases centre on the borders, where padding kinds differ
 * in what an average divides by and in what a maximum may read. Results must also be bitwise equal
 * across thread counts.
 */
#include "LayerReference.h"
#include "NetRun.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using MnNet::PoolPadType;
using MnNet::PoolType;

// The tensor names are fixed: the input is data and the pooled result is out, the sole output
// listed. The returned bytes are the complete net that runNet takes.
std::vector<std::uint8_t> poolNet(const SPlaneShape& shape, const SPoolSettings& settings)
{
    return NetBuilder().input("data", shape.dims()).pool("data", "out", settings).outputs({ "out" }).finish();
}

// Gives both axes the same kernel, stride and pad; tests that need unequal axes or a pads list
// change the returned struct.
SPoolSettings window(int kernel, int stride, int pad, PoolType type, PoolPadType padType = PoolPadType::CAFFE)
{
    SPoolSettings settings;
    settings.kernelX = settings.kernelY = kernel;
    settings.strideX = settings.strideY = stride;
    settings.padX = settings.padY = pad;
    settings.type = type;
    settings.padType = padType;
    return settings;
}

// The corner window of 3 by 3 with one pad covers only 2 by 2 input ones. Dividing by the full
// window gives 4/9, and dividing by the covered elements gives 1.
TEST(CMnCpuPoolTest, AveragesCountThePaddedWindowOnlyForExplicitPadding)
{
    const SPlaneShape shape { 1, 4, 4, 4 };
    const std::vector<float> ones(shape.count(), 1.0f);
    SPoolSettings caffe = window(3, 1, 1, PoolType::AVEPOOL);
    SPoolSettings same = window(3, 1, 0, PoolType::AVEPOOL, PoolPadType::SAME);
    SPoolSettings listed = caffe;
    // Same geometry as caffe, but given through the pads list, which switches the divisor to the
    // covered elements.
    listed.pads = { 1, 1, 1, 1 };
    const struct {
        SPoolSettings settings;
        float corner;
    } cases[] = { { caffe, 4.0f / 9.0f }, { same, 1.0f }, { listed, 1.0f } };
    for (const auto& c : cases) {
        const SNetRun<float> run = runNet(poolNet(shape, c.settings), shape.dims(), ones, 1);
        ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
        EXPECT_EQ(run.shape, shape.dims());
        EXPECT_FLOAT_EQ(run.values[0], c.corner);
        // Index 5 is row 1, column 1 of a plane 4 wide; its window lies wholly inside, so the
        // padding kinds must agree there.
        EXPECT_FLOAT_EQ(run.values[5], 1.0f) << "an interior window";
    }
}

TEST(CMnCpuPoolTest, MaximaRepeatTheEdgeInsteadOfPadding)
{
    const SPlaneShape shape { 1, 3, 5, 5 };
    // With every input at -5, a zero from the padding would win the maximum in a border window and
    // show up as 0.
    const std::vector<float> constant(shape.count(), -5.0f);
    const SNetRun<float> run = runNet(poolNet(shape, window(3, 2, 1, PoolType::MAXPOOL)), shape.dims(), constant, 2);
    ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
    for (float value : run.values)
        EXPECT_EQ(value, -5.0f);
    // Any type other than average pools by maximum.
    SPoolSettings odd = window(2, 2, 0, static_cast<PoolType>(5));
    const std::vector<float> ramp = seededFloats(shape.count(), 3);
    SPlaneShape outputShape;
    // The reference is given MAXPOOL with the same window, since the net's type value is the thing
    // under test. A maximum is one of the inputs, so exact equality is right below.
    const std::vector<double> expected = referencePool(ramp, shape, window(2, 2, 0, PoolType::MAXPOOL), false, outputShape);
    const SNetRun<float> oddRun = runNet(poolNet(shape, odd), shape.dims(), ramp, 1);
    // Guards the indexing below; a failed run that returned no values stops here.
    ASSERT_EQ(oddRun.values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(oddRun.values[i], static_cast<float>(expected[i]));
}

TEST(CMnCpuPoolTest, PoolsMatchTheReferenceAtEveryThreadCount)
{
    SPoolSettings global;
    global.isGlobal = true;
    SPoolSettings globalAverage = global;
    globalAverage.type = PoolType::AVEPOOL;
    SPoolSettings floorCaffe = window(3, 2, 1, PoolType::AVEPOOL);
    // Rounding matters for the height used below: (10 + 2 - 3) / 2 is 4.5, giving 5 rows when
    // rounded down and 6 when rounded up.
    floorCaffe.ceilModel = false;
    SPoolSettings listed = window(3, 2, 1, PoolType::AVEPOOL);
    listed.pads = { 1, 1, 2, 2 };
    // A kernel 9 wide on an input 6 wide, so no window fits inside a row and each one is cut at a
    // border.
    SPoolSettings wideKernel = window(9, 1, 0, PoolType::MAXPOOL, PoolPadType::SAME);
    wideKernel.kernelY = 2;
    const struct {
        SPlaneShape shape;
        SPoolSettings settings;
        // Tells the reference to divide by the whole window. It is true just for the two average
        // rows that pad through padX and padY without a pads list.
        bool countPadded;
    } cases[] = {
        { { 1, 64, 7, 7 }, window(2, 2, 0, PoolType::MAXPOOL), false },
        { { 2, 5, 9, 11 }, window(3, 2, 1, PoolType::MAXPOOL), false },
        { { 1, 6, 10, 9 }, window(3, 2, 1, PoolType::AVEPOOL), true },
        { { 1, 3, 10, 9 }, floorCaffe, true },
        { { 1, 7, 12, 12 }, listed, false },
        { { 1, 5, 8, 9 }, window(3, 2, 0, PoolType::AVEPOOL, PoolPadType::SAME), false },
        { { 1, 5, 8, 9 }, window(3, 2, 0, PoolType::MAXPOOL, PoolPadType::VALID), false },
        { { 1, 3, 7, 7 }, global, false },
        { { 2, 6, 7, 7 }, globalAverage, false },
        { { 1, 4, 5, 6 }, wideKernel, false },
    };
    // Raised before each case, so the first uses 101; failure messages print it, and the seed less
    // 101 is the row of the table.
    unsigned seed = 100;
    for (const auto& c : cases) {
        const std::vector<float> input = seededFloats(c.shape.count(), ++seed);
        SPlaneShape outputShape;
        const std::vector<double> expected = referencePool(input, c.shape, c.settings, c.countPadded, outputShape);
        const std::vector<std::uint8_t> net = poolNet(c.shape, c.settings);
        std::vector<float> first;
        for (int threads : { 1, 2, 4 }) {
            const SNetRun<float> run = runNet(net, c.shape.dims(), input, threads);
            ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
            // The shape has to match before the values are indexed against the reference.
            ASSERT_EQ(run.shape, outputShape.dims()) << seed;
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_NEAR(run.values[i], expected[i], 1e-5) << seed << " at " << i;
            if (first.empty())
                first = run.values;
            // The first thread count fills first and compares with itself; 2 and 4 threads must
            // then reproduce those bytes exactly, a stricter demand than the tolerance above.
            EXPECT_EQ(std::memcmp(first.data(), run.values.data(), first.size() * sizeof(float)), 0) << threads;
        }
    }
}

TEST(CMnCpuPoolTest, PadsThatDisagreeWithTheFieldsStayInsideTheOutput)
{
    // The pads vector makes the output smaller than padX and padY would; the interior must stop at it.
    const SPlaneShape shape { 1, 4, 9, 9 };
    // The pads list decides the size: (9 - 2) / 1 + 1 is 8, whereas a pad of 3 on both sides would
    // give 14.
    SPoolSettings settings = window(2, 1, 3, PoolType::AVEPOOL);
    settings.pads = { 0, 0, 0, 0 };
    const std::vector<float> input = seededFloats(shape.count(), 7);
    const SNetRun<float> run = runNet(poolNet(shape, settings), shape.dims(), input, 2);
    ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
    EXPECT_EQ(run.shape, (std::vector<int> { 1, 4, 8, 8 }));
}

TEST(CMnCpuPoolTest, AStridePastTheInputLeavesWindowsOutsideIt)
{
    // Rounding up places a second row of windows past the input: averages of nothing are 0, and
    // maxima take the nearest edge row.
    const SPlaneShape shape { 1, 4, 9, 8 };
    const std::vector<float> input = seededFloats(shape.count(), 11);
    for (PoolType type : { PoolType::AVEPOOL, PoolType::MAXPOOL }) {
        SPoolSettings settings = window(3, 2, 1, type);
        // One stride fits in an int but two do not. Height: (9 + 2 - 3) divided by the stride
        // rounds up to 1, plus 1 makes two rows. Width: (8 + 2 - 3) / 2 rounds up to 4, plus 1
        // makes five columns.
        settings.strideY = (1 << 30) + 2;
        const SNetRun<float> run = runNet(poolNet(shape, settings), shape.dims(), input, 2);
        ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
        ASSERT_EQ(run.shape, (std::vector<int> { 1, 4, 2, 5 }));
        for (int c = 0; c < 4; ++c)
            for (int x = 0; x < 5; ++x) {
                // Each channel holds two rows of five, so c * 2 + 1 is the second row of channel
                // c; channel 1 starts it at index 15.
                const float below = run.values[static_cast<std::size_t>((c * 2 + 1) * 5 + x)];
                if (type == PoolType::AVEPOOL) {
                    EXPECT_EQ(below, 0.0f);
                    continue;
                }
                float edge = -1e30f;
                // Rows clamp to the last one, row 8, and columns to 0..7: at x = 0 the window
                // reads columns 0, 0, 1, and at x = 4 it reads column 7 three times.
                for (int dx = -1; dx <= 1; ++dx)
                    edge = std::max(edge, input[static_cast<std::size_t>((c * 9 + 8) * 8 + std::clamp(2 * x + dx, 0, 7))]);
                EXPECT_EQ(below, edge);
            }
    }
}

// The op is added with its type and tensor names but no pooling parameters. The run must end with
// an error code and a log that mentions Pool.
TEST(CMnCpuPoolTest, AnOpWithoutItsTableGetsNoExecution)
{
    const SPlaneShape shape { 1, 4, 4, 4 };
    const std::vector<std::uint8_t> net
        = NetBuilder().input("data", shape.dims()).op(MnNet::OpType::Pooling, { "data" }, { "out" }).outputs({ "out" }).finish();
    const SNetRun<float> run = runNet(net, shape.dims(), std::vector<float>(shape.count()), 1);
    EXPECT_NE(run.code, CMnErrorCode::NoError);
    EXPECT_NE(run.log.find("Pool"), std::string::npos) << run.log;
}

} // namespace
