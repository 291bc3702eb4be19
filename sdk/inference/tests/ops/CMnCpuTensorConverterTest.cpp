/*
 * Checks the conversion of tensors between NCHW, NHWC and NC4HW4, first through the static
 * CMnCpuTensorConverter::Convert and then through the ConvertTensor execution at several thread
 * counts. Both paths share expectConversion, which takes the conversion as a callable, fills a
 * source by logical coordinates and reads the destination through offsetOf, so the expected result
 * never depends on the converter's own index arithmetic. The remaining tests pin down plain
 * copies, the code and exact log of each refusal, the absence of allocations and the error of a
 * failing share.
 */
#include "CMnCpuTensorConverter.h"
#include "AllocationCounter.h"
#include "CMnKernels.h"
#include "CMnTestOps.h"
#include "LogCapture.h"
#include "SeededValues.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Format = CMnDimensionFormat;

CMnRefPtr<CMnTensor> hostTensor(const std::vector<int>& shape, Format format, CMnElementType type = kFloat)
{
    CMnRefPtr<CMnTensor> tensor(CMnTensor::create(shape, type, nullptr, format));
    // The 0x7f fill makes bytes the converter skipped stand out: a padding lane left alone would
    // not read as zero.
    std::memset(tensor->host(), 0x7f, static_cast<std::size_t>(tensor->size()));
    return tensor;
}

// Element (n, c, h, w) of an NCHW tensor of extents `nchw`, wherever the format keeps it.
std::size_t offsetOf(const std::vector<int>& nchw, Format format, int n, int c, int h, int w)
{
    // The extents are NCHW for each format; only the order of the strides differs.
    const int C = nchw[1];
    const int H = nchw[2];
    const int W = nchw[3];
    switch (format) {
    case Format::NCHW:
        return static_cast<std::size_t>(((n * C + c) * H + h) * W + w);
    case Format::NHWC:
        return static_cast<std::size_t>(((n * H + h) * W + w) * C + c);
    // Channels round up to groups of four. For { 1, 5, 2, 3 } there are 2 groups, and element (0,
    // 4, 1, 2) lies at (((0 * 2 + 1) * 2 + 1) * 3 + 2) * 4 + 0 = 44. A `c` past the channel count
    // but inside the last group is valid and addresses a padding lane, which expectConversion
    // relies on.
    default: {
        const int groups = (C + 3) / 4;
        return static_cast<std::size_t>((((n * groups + c / 4) * H + h) * W + w) * 4 + c % 4);
    }
    }
}

std::vector<int> shapeIn(const std::vector<int>& nchw, Format format)
{
    // An NC4HW4 tensor is created with its NCHW extents, so only NHWC is reordered: { 1, 5, 2, 3 }
    // becomes { 1, 2, 3, 5 }.
    if (format == Format::NHWC)
        return { nchw[0], nchw[2], nchw[3], nchw[1] };
    return nchw;
}

// Fills a tensor of the source format with distinct values and checks the destination element by
// element, padding lanes of NC4HW4 zero.
template <typename T>
void expectConversion(const std::vector<int>& nchw, Format from, Format to, CMnElementType type,
    const std::function<CMnErrorCode(const CMnTensor&, CMnTensor&)>& convert)
{
    CMnRefPtr<CMnTensor> source = hostTensor(shapeIn(nchw, from), from, type);
    CMnRefPtr<CMnTensor> destination = hostTensor(shapeIn(nchw, to), to, type);
    // Steps of 7, 11 and 13 keep float values distinct up to 7 channels, 11 rows and 13 columns,
    // so larger test shapes would need larger factors. The 1 added keeps the first element
    // different from a zeroed lane. As int8 the values wrap.
    auto valueOf = [&](int n, int c, int h, int w) { return static_cast<T>(((n * 7 + c) * 11 + h) * 13 + w + 1); };
    for (int n = 0; n < nchw[0]; ++n)
        for (int c = 0; c < nchw[1]; ++c)
            for (int h = 0; h < nchw[2]; ++h)
                for (int w = 0; w < nchw[3]; ++w)
                    source->host<T>()[offsetOf(nchw, from, n, c, h, w)] = valueOf(n, c, h, w);
    // Clears the 0x7f fill from the source's padding lanes. Without this, a conversion from NC4HW4
    // to itself that copies bytes would carry the fill into the destination and fail the zero
    // check. With a multiple of four channels the loop does nothing.
    if (from == Format::NC4HW4) {
        for (int c = nchw[1]; c < (nchw[1] + 3) / 4 * 4; ++c)
            for (int n = 0; n < nchw[0]; ++n)
                for (int h = 0; h < nchw[2]; ++h)
                    for (int w = 0; w < nchw[3]; ++w)
                        source->host<T>()[offsetOf(nchw, from, n, c, h, w)] = 0;
    }
    ASSERT_EQ(convert(*source, *destination), CMnErrorCode::NoError);
    // For NC4HW4 the check runs over the padding lanes too: 5 channels are read as 8 lanes, and
    // lanes 5 to 7 must be zero.
    const int lanes = to == Format::NC4HW4 ? (nchw[1] + 3) / 4 * 4 : nchw[1];
    for (int n = 0; n < nchw[0]; ++n)
        for (int c = 0; c < lanes; ++c)
            for (int h = 0; h < nchw[2]; ++h)
                for (int w = 0; w < nchw[3]; ++w)
                    ASSERT_EQ(
                        destination->host<T>()[offsetOf(nchw, to, n, c, h, w)], c < nchw[1] ? valueOf(n, c, h, w) : 0)
                        << static_cast<int>(from) << " to " << static_cast<int>(to) << " at " << n << "," << c << ","
                        << h << "," << w;
}

class CMnCpuTensorConverterTest : public testing::Test {
protected:
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    // Calls the static function on the test's thread, without an execution; the float kernels are
    // fetched from the backend at each call.
    std::function<CMnErrorCode(const CMnTensor&, CMnTensor&)> convert = [this](const CMnTensor& s, CMnTensor& d) {
        return CMnCpuTensorConverter::Convert(s, d, *backend->floatKernels());
    };
};

TEST_F(CMnCpuTensorConverterTest, FloatsMoveBetweenEveryPairOfLayouts)
{
    const Format formats[] = { Format::NCHW, Format::NHWC, Format::NC4HW4 };
    // 5, 3, 6 and 4 channels cover a partly filled second group, a partly filled single group and
    // an exactly full one. The pairs below include each layout with itself.
    for (const std::vector<int>& nchw : { std::vector<int> { 1, 5, 2, 3 }, std::vector<int> { 2, 3, 1, 4 },
             std::vector<int> { 3, 6, 2, 2 }, std::vector<int> { 1, 4, 3, 1 } }) {
        for (Format from : formats) {
            for (Format to : formats)
                expectConversion<float>(nchw, from, to, kFloat, convert);
        }
    }
}

TEST_F(CMnCpuTensorConverterTest, BytesPackLikeFloats)
{
    for (const std::vector<int>& nchw : { std::vector<int> { 1, 5, 2, 3 }, std::vector<int> { 2, 3, 1, 4 } }) {
        // Each pair has NC4HW4 on one side. NCHW to NHWC is left out because for int8 it is
        // refused, as the table of unsupported conversions expects.
        for (auto [from, to] : { std::pair { Format::NCHW, Format::NC4HW4 }, std::pair { Format::NC4HW4, Format::NCHW },
                 std::pair { Format::NHWC, Format::NC4HW4 }, std::pair { Format::NC4HW4, Format::NHWC } })
            expectConversion<std::int8_t>(nchw, from, to, kInt8, convert);
    }
}

TEST_F(CMnCpuTensorConverterTest, FlatOrEqualLayoutsAreCopiedByteForByte)
{
    const std::vector<float> values = seededFloats(6, 31);
    // With a single axis the layouts order the elements alike, so differing tags still lead to a
    // plain copy. 24 is 6 floats of 4 bytes.
    CMnRefPtr<CMnTensor> flat(CMnTensor::create({ 6 }, kFloat, const_cast<float*>(values.data()), Format::NHWC));
    CMnRefPtr<CMnTensor> flatOut = hostTensor({ 6 }, Format::NC4HW4);
    EXPECT_EQ(convert(*flat, *flatOut), CMnErrorCode::NoError);
    EXPECT_EQ(std::memcmp(flatOut->host(), values.data(), 24), 0);
    // NHWC4 is copied when both sides have it, yet converting it to or from NCHW is refused below.
    CMnRefPtr<CMnTensor> same(CMnTensor::create({ 1, 2, 3 }, kFloat, const_cast<float*>(values.data()), Format::NHWC4));
    CMnRefPtr<CMnTensor> sameOut = hostTensor({ 1, 2, 3 }, Format::NHWC4);
    EXPECT_EQ(convert(*same, *sameOut), CMnErrorCode::NoError);
    EXPECT_EQ(std::memcmp(sameOut->host(), values.data(), 24), 0);
}

TEST_F(CMnCpuTensorConverterTest, UnsupportedConversionsAreRefusedWithTheirCode)
{
    // The code depends on the pair as well as the type: kHalf from NCHW to NC4HW4 gives
    // InvalidValue, while between NHWC and NC4HW4 it gives NotSupported. Unknown on either side
    // has its own message.
    struct SCase {
        Format from;
        Format to;
        CMnElementType type;
        CMnErrorCode code;
        const char* log;
    } cases[] = {
        { Format::NHWC4, Format::NCHW, kFloat, CMnErrorCode::NotSupported, "Error in CPUTensorConvert\n" },
        { Format::NCHW, Format::NHWC4, kFloat, CMnErrorCode::NotSupported, "Error in CPUTensorConvert\n" },
        { Format::NCHW, Format::NHWC, kInt8, CMnErrorCode::NotSupported, "Error in CPUTensorConvert\n" },
        { Format::NHWC, Format::NC4HW4, kHalf, CMnErrorCode::NotSupported, "Error in CPUTensorConvert\n" },
        { Format::NC4HW4, Format::NHWC, kHalf, CMnErrorCode::NotSupported, "Error in CPUTensorConvert\n" },
        { Format::NCHW, Format::NC4HW4, kHalf, CMnErrorCode::InvalidValue, "Error in CPUTensorConvert\n" },
        { Format::Unknown, Format::NCHW, kFloat, CMnErrorCode::InvalidValue, "Unknown data format!\n" },
        { Format::NCHW, Format::Unknown, kFloat, CMnErrorCode::InvalidValue, "Unknown data format!\n" },
    };
    for (const SCase& c : cases) {
        CMnRefPtr<CMnTensor> source = hostTensor({ 1, 3, 2, 2 }, c.from, c.type);
        CMnRefPtr<CMnTensor> destination = hostTensor({ 1, 3, 2, 2 }, c.to, c.type);
        // A copy of the destination's bytes before the call, so that a conversion refused after
        // writing part of its output is caught.
        std::vector<std::uint8_t> before(destination->host(), destination->host() + destination->size());
        CMnErrorCode code = CMnErrorCode::NoError;
        const std::string log = engineLogOf([&] { code = convert(*source, *destination); });
        EXPECT_EQ(code, c.code) << static_cast<int>(c.from) << " to " << static_cast<int>(c.to);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(std::vector<std::uint8_t>(destination->host(), destination->host() + destination->size()), before)
            << "the destination keeps what it held";
    }
}

// The execution spreads batches over the pool's shares: NCHW 1x5x7x9 to NC4HW4 and on to NHWC, and
// a batch of 3 over 2 threads, give the plain transposition at every thread count.
TEST(CMnCpuTensorConverterExecutionTest, EveryThreadCountGivesTheSameConversion)
{
    const CMnTestOp op(static_cast<int>(MnNet::OpType::ConvertTensor));
    for (int threads : { 1, 2, 4 }) {
        const auto backend = makeCpuBackend(threads);
        // Created without tensors, and the same execution then converts both shapes with no
        // OnResize in between.
        CMnRefPtr<CMnExecution> execution(backend->OnCreate({}, {}, op.get()));
        ASSERT_TRUE(execution);
        backend->OnExecuteBegin();
        for (const std::vector<int>& nchw : { std::vector<int> { 1, 5, 7, 9 }, std::vector<int> { 3, 6, 2, 5 } }) {
            // Adapts OnExecute, which takes lists of mutable tensors, to the signature
            // expectConversion calls. Each call there fills a new source, so the second conversion
            // does not read the first one's output.
            auto run = [&](const CMnTensor& s, CMnTensor& d) {
                return execution->OnExecute({ const_cast<CMnTensor*>(&s) }, { &d });
            };
            expectConversion<float>(nchw, Format::NCHW, Format::NC4HW4, kFloat, run);
            expectConversion<float>(nchw, Format::NC4HW4, Format::NHWC, kFloat, run);
        }
        backend->OnExecuteEnd();
    }
}

// A converter runs every frame of a network: its runs allocate nothing on any thread.
TEST(CMnCpuTensorConverterExecutionTest, RunsAllocateNothing)
{
    if (!AllocationCounter::available())
        GTEST_SKIP() << "the allocation counter does not run under ThreadSanitizer";
    const CMnTestOp op(static_cast<int>(MnNet::OpType::ConvertTensor));
    for (int threads : { 1, 2, 4 }) {
        const auto backend = makeCpuBackend(threads);
        CMnRefPtr<CMnExecution> execution(backend->OnCreate({}, {}, op.get()));
        ASSERT_TRUE(execution);
        CMnRefPtr<CMnTensor> source = hostTensor({ 3, 6, 5, 7 }, Format::NCHW);
        CMnRefPtr<CMnTensor> destination = hostTensor({ 3, 6, 5, 7 }, Format::NC4HW4);
        // The lists are built before the counter starts; building them inside the loop would
        // allocate and be counted.
        const std::vector<CMnTensor*> inputs { source.get() };
        const std::vector<CMnTensor*> outputs { destination.get() };
        backend->OnExecuteBegin();
        std::size_t allocations = 0;
        {
            // Counts on all threads, since part of the work may run on the pool. No warm-up run
            // precedes it, so the first run may not allocate either.
            const AllocationCounter counter(AllocationCounter::Scope::AllThreads);
            for (int run = 0; run < 10; ++run)
                ASSERT_EQ(execution->OnExecute(inputs, outputs), CMnErrorCode::NoError);
            // Read while the counter is alive and before OnExecuteEnd, so only the ten runs are
            // counted.
            allocations = counter.count();
        }
        backend->OnExecuteEnd();
        EXPECT_EQ(allocations, 0u) << threads << " threads";
    }
}

TEST(CMnCpuTensorConverterExecutionTest, AFailingShareReportsItsCode)
{
    const CMnTestOp op(static_cast<int>(MnNet::OpType::ConvertTensor));
    const auto backend = makeCpuBackend(2);
    CMnRefPtr<CMnExecution> execution(backend->OnCreate({}, {}, op.get()));
    backend->OnExecuteBegin();
    // Three batches over two threads: if shares went on after a failure, the message would appear
    // three times instead of twice.
    CMnRefPtr<CMnTensor> source = hostTensor({ 3, 2, 2, 4 }, Format::NHWC4);
    CMnRefPtr<CMnTensor> destination = hostTensor({ 3, 4, 2, 2 }, Format::NCHW);
    CMnErrorCode code = CMnErrorCode::NoError;
    const std::string log = engineLogOf([&] { code = execution->OnExecute({ source.get() }, { destination.get() }); });
    backend->OnExecuteEnd();
    EXPECT_EQ(code, CMnErrorCode::NotSupported);
    EXPECT_EQ(log, "Error for convert\nError for convert\n") << "each share stops at its first batch";
}

} // namespace
