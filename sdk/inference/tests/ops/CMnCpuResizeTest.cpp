/*
 * Checks image resampling on the CPU backend, for the Interp operator in its nearest, bilinear and
 * bicubic forms and for the Resize operator. Op builders fill the parameter tables, and runInterp
 * creates the execution, runs it into a packed output and hands back both the tensor and an error
 * code. Results are compared with a double-precision reference, and for half-pixel bilinear also
 * with OpenCV. The remaining checks cover settings and layouts that must be refused.
 */
#include "CMnCpuInterp.h"
#include "CMnTestOps.h"
#include "LayerReference.h"
#include "LayoutTensors.h"
#include "OperatorRun.h"
#include "SeededValues.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>

namespace {

using MnNet::OpParameter;
using MnNet::OpType;

// The resize types used below are 1 for nearest, 2 for bilinear and 3 for bicubic. The lambda
// copies the settings, so building the table does not depend on this call's arguments still being
// alive.
CMnParameterOp interpOp(int type, bool alignCorners, bool halfPixel)
{
    return CMnParameterOp(OpType::Interp, OpParameter::Interp, [=](flatbuffers::FlatBufferBuilder& b) {
        MnNet::InterpBuilder table(b);
        table.add_resizeType(type);
        table.add_alignCorners(alignCorners);
        table.add_halfPixelCenters(halfPixel);
        return table.Finish().Union();
    });
}

// Serves both Interp and Resize ops. Failure is reported through code and not by an assertion, and
// the output is returned either way, so a caller can test for a refusal and then look at whether
// the output was touched.
CMnRefPtr<CMnTensor> runInterp(const CMnParameterOp& op, CMnCpuBackend& backend, CMnTensor& input,
    const std::vector<int>& outShape, CMnErrorCode* code)
{
    CMnRefPtr<CMnTensor> output = outputTensor(outShape, kFloat, CMnDimensionFormat::NC4HW4);
    CMnRefPtr<CMnExecution> execution = createExecution(op, backend, { &input }, { output.get() });
    *code = execution ? resizeAndRun(*execution, { &input }, { output.get() }) : CMnErrorCode::NoExecution;
    return output;
}

// Nearest, bilinear in its three coordinate rules and bicubic against double-precision loops, with
// 5 channels (a padded second block), odd extents and output extents of 1.
TEST(CMnCpuInterpTest, SamplesAsTheDoubleReference)
{
    // The two flags are align corners, then half-pixel centers. With align corners, 4 to 7 samples
    // every (4 - 1) / (7 - 1) = 0.5 input pixels. An output extent of 1 would make that divisor
    // zero, so it has a case of its own.
    const std::vector<SInterpSettings> cases = {
        { "nearest 4 to 6", 1, false, false, { 1, 5, 3, 4 }, { 1, 5, 5, 6 } },
        { "nearest down", 1, false, false, { 2, 3, 7, 9 }, { 2, 3, 3, 4 } },
        { "bilinear 4 to 8", 2, false, false, { 1, 5, 4, 4 }, { 1, 5, 8, 8 } },
        { "bilinear half pixel", 2, false, true, { 2, 6, 5, 4 }, { 2, 6, 9, 8 } },
        { "bilinear align corners", 2, true, false, { 1, 8, 4, 4 }, { 1, 8, 7, 7 } },
        { "bilinear align corners to 1", 2, true, false, { 1, 4, 3, 4 }, { 1, 4, 1, 1 } },
        { "bicubic 4 to 8", 3, false, false, { 1, 5, 4, 4 }, { 1, 5, 8, 8 } },
        { "bicubic down", 3, false, false, { 1, 4, 9, 7 }, { 1, 4, 4, 3 } },
        { "bicubic to 1", 3, false, false, { 1, 4, 3, 5 }, { 1, 4, 1, 1 } },
    };
    // The input seed is fixed, so each thread count works on identical data and must reach the
    // same reference, however the work is divided.
    for (int threads : { 1, 2, 4 }) {
        CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(threads);
        for (const SInterpSettings& c : cases) {
            SCOPED_TRACE(c.name + ", threads " + std::to_string(threads));
            const std::vector<float> x = seededFloats(static_cast<std::size_t>(elementsOf(c.in)), 7);
            CMnRefPtr<CMnTensor> input = packedTensor(c.in, x, kFloat);
            CMnErrorCode code {};
            CMnRefPtr<CMnTensor> output = runInterp(interpOp(c.type, c.alignCorners, c.halfPixel), *backend, *input, c.out, &code);
            ASSERT_EQ(code, CMnErrorCode::NoError);
            const std::vector<float> y = unpackedValues<float>(*output);
            const std::vector<double> expected = referenceInterp(c, std::vector<double>(x.begin(), x.end()));
            // The sizes must agree before the loop, which indexes expected by positions in y.
            ASSERT_EQ(y.size(), expected.size());
            // The allowance grows with the value: 1e-4 near zero, 4e-4 where the reference is 3.
            for (std::size_t i = 0; i < y.size(); ++i)
                ASSERT_NEAR(y[i], expected[i], 1e-4 * (1 + std::fabs(expected[i]))) << "at " << i;
            EXPECT_TRUE(paddingLanesAreZero<float>(*output));
        }
    }
}

// The half-pixel bilinear rule is OpenCV's: the same planes, four channels a pixel.
TEST(CMnCpuInterpTest, BilinearHalfPixelMatchesOpenCv)
{
    // 64 channels make 16 full blocks without padding. One input block holds 20 * 24 * 4 = 1920
    // floats and one output block 40 * 48 * 4 = 7680.
    const int channels = 64, h = 20, w = 24;
    const std::vector<float> x = seededFloats(static_cast<std::size_t>(channels * h * w), 3);
    CMnRefPtr<CMnTensor> input = packedTensor({ 1, channels, h, w }, x, kFloat);
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(4);
    CMnErrorCode code {};
    CMnRefPtr<CMnTensor> output
        = runInterp(interpOp(2, false, true), *backend, *input, { 1, channels, 2 * h, 2 * w }, &code);
    ASSERT_EQ(code, CMnErrorCode::NoError);
    for (int block = 0; block < channels / 4; ++block) {
        // With a single batch the blocks lie one after another, and four interleaved lanes are
        // just what CV_32FC4 describes. The Mat wraps the tensor's memory without copying it, so
        // input must outlive it.
        const cv::Mat plane(h, w, CV_32FC4, input->host<float>() + block * h * w * 4);
        cv::Mat expected;
        // cv::Size takes the width first, the reverse of the tensor's height and width order.
        cv::resize(plane, expected, cv::Size(2 * w, 2 * h), 0, 0, cv::INTER_LINEAR);
        // An output plane has 2h * 2w = 4 * h * w pixels of four floats, which gives both this
        // offset and the loop's limit.
        const float* y = output->host<float>() + block * 4 * h * w * 4;
        for (int i = 0; i < 4 * h * w * 4; ++i)
            ASSERT_NEAR(y[i], expected.ptr<float>()[i], 1e-4) << "block " << block << " at " << i;
    }
}

// A resize type outside 1 to 3 is refused without a write; a dense input is refused at resize.
TEST(CMnCpuInterpTest, RefusesUnknownTypesAndDenseInputs)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(2);
    CMnRefPtr<CMnTensor> input = packedTensor({ 1, 4, 2, 2 }, countingValues(16), kFloat);
    CMnErrorCode code {};
    CMnRefPtr<CMnTensor> output = runInterp(interpOp(0, false, false), *backend, *input, { 1, 4, 4, 4 }, &code);
    EXPECT_EQ(code, CMnErrorCode::NotSupported);
    // 0xEE is the fill that outputTensor leaves, so finding it in the first byte shows that the
    // refusal came before any write there.
    EXPECT_EQ(output->host<std::uint8_t>()[0], 0xEE);
    CMnRefPtr<CMnTensor> dense = storedTensor({ 1, 4, 2, 2 }, countingValues(16), kFloat);
    CMnRefPtr<CMnTensor> denseOutput = outputTensor({ 1, 4, 4, 4 }, kFloat, CMnDimensionFormat::NCHW);
    CMnRefPtr<CMnExecution> execution
        = createExecution(interpOp(2, false, false), *backend, { dense.get() }, { denseOutput.get() });
    // A dense input does not stop creation. The layout is turned down when OnResize sees the
    // tensors.
    ASSERT_TRUE(execution);
    EXPECT_EQ(execution->OnResize({ dense.get() }, { denseOutput.get() }), CMnErrorCode::NoExecution);
}

CMnParameterOp resizeOp(float xScale, float yScale)
{
    return CMnParameterOp(OpType::Resize, OpParameter::Resize,
        [=](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateResize(b, xScale, yScale).Union(); });
}

// Resize by 2 samples at i / 2, as Interp's plain bilinear rule does; a scale of 0 or NaN is refused
// before it turns into coordinates.
TEST(CMnCpuResizeTest, SamplesAtTheInverseScaleAndRefusesBadScales)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(2);
    // These settings describe the expected sampling to the reference only, since the op itself
    // carries nothing but scales. Neither flag is set, so with 5 columns going to 10, output
    // column 3 reads at 1.5, halfway between columns 1 and 2.
    const SInterpSettings c { "resize", 2, false, false, { 1, 6, 3, 5 }, { 1, 6, 6, 10 } };
    // 90 is the element count of the 1 x 6 x 3 x 5 input.
    const std::vector<float> x = seededFloats(90, 11);
    CMnRefPtr<CMnTensor> input = packedTensor(c.in, x, kFloat);
    CMnErrorCode code {};
    CMnRefPtr<CMnTensor> output = runInterp(resizeOp(2, 2), *backend, *input, c.out, &code);
    ASSERT_EQ(code, CMnErrorCode::NoError);
    const std::vector<float> y = unpackedValues<float>(*output);
    const std::vector<double> expected = referenceInterp(c, std::vector<double>(x.begin(), x.end()));
    for (std::size_t i = 0; i < y.size(); ++i)
        ASSERT_NEAR(y[i], expected[i], 1e-5) << "at " << i;
    // Only the x scale is bad while y stays at 2, so one wrong scale must be enough. NaN needs its
    // own round because every ordered comparison with it is false, so a test such as scale <= 0
    // lets it through.
    for (float bad : { 0.0F, -1.0F, std::nanf("") }) {
        runInterp(resizeOp(bad, 2), *backend, *input, c.out, &code);
        EXPECT_EQ(code, CMnErrorCode::InvalidValue) << bad;
    }
}

} // namespace
