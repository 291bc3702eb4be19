/*
 * Builds one network from seeded weights, runs it in whole sessions and compares its five outputs
 * with values computed here in plain loops or by shared reference helpers. One SHeadWeights object
 * feeds both the network builder and the reference, so the two sides work from the same numbers.
 * The reference is computed once and then serves sessions with one, three and four threads.
 * Real-valued outputs are compared within a tolerance, class and suppression indices exactly.
 */
#include "CMnInterpreter.h"
#include "CMnSchedule.h"
#include "CMnSession.h"
#include "LayerReference.h"
#include "LayoutTensors.h"
#include "NetBuilder.h"
#include "NetRun.h"
#include "SeededValues.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using MnNet::MnNetDataFormat;
using MnNet::OpParameter;
using MnNet::OpType;

// Batch 1, 4 channels, 8 x 8. The trunk keeps the plane, so its output is 1 x 8 x 8 x 8 and each
// feature channel becomes one row of 64 values. kHeadRows therefore has to match kHeadFeatures,
// and kHeadDepth the 64 positions of the plane.
const SPlaneShape kHeadInput { 1, 4, 8, 8 };
constexpr int kHeadFeatures = 8;
constexpr int kHeadRows = 8;
constexpr int kHeadDepth = 64;
constexpr int kHeadClasses = 3;
constexpr int kHeadKeep = 5;
constexpr float kHeadIou = 0.4F;

// The head's constant weights, seeded.
struct SHeadWeights {
    SConvolutionSettings trunk = convolutionWindow(3, 1, 1, 1, MnNet::PadMode::CAFFE, kHeadFeatures);
    // Eight filters over 4 input channels with 3 x 3 taps: 288 weights.
    std::vector<float> trunkWeight = seededFloats(kHeadFeatures * 4 * 9, 41, -0.5F, 0.5F);
    std::vector<float> trunkBias = seededFloats(kHeadFeatures, 42, 0.0F, 0.2F);
    std::vector<float> classWeight = seededFloats(kHeadDepth * kHeadClasses, 43, -0.3F, 0.3F);
    std::vector<float> boxWeight = seededFloats(kHeadDepth * 4, 44, -1.0F, 1.0F);
    // Stored transposed: one row of 64.
    std::vector<float> scoreWeight = seededFloats(kHeadDepth, 45, -0.2F, 0.2F);
};

// Fields not added keep their schema defaults. Finish closes the table before the caller hands its
// offset to net.op, since FlatBuffers lets no other table be started while one is open.
flatbuffers::Offset<void> headMatMul(flatbuffers::FlatBufferBuilder& b, bool transposeB)
{
    MnNet::MatMulBuilder table(b);
    table.add_transposeB(transposeB);
    return table.Finish().Union();
}

// A convolution trunk, then a detector's heads: the features upsampled by 2 (bilinear, half-pixel),
// the top 2 along each feature row, and per row of the flattened features class scores through
// MatMul, Softmax and ArgMax, boxes and scores through MatMul and their suppression.
std::vector<std::uint8_t> headNet(const SHeadWeights& w)
{
    NetBuilder net;
    auto& b = net.builder();
    net.input("data", kHeadInput.dims());
    net.convolution(OpType::Convolution, { "data" }, "feat", w.trunk, w.trunkWeight, w.trunkBias);
    {
        MnNet::InterpBuilder interp(b);
        // Twice the trunk's 8 x 8 plane; the reference is given the same 16 x 16 shape, so the two
        // must change together.
        interp.add_outputHeight(16);
        interp.add_outputWidth(16);
        interp.add_resizeType(2);
        interp.add_halfPixelCenters(true);
        net.op(OpType::Interp, { "feat" }, { "mask" }, OpParameter::Interp, interp.Finish().Union());
    }
    net.op(OpType::ArgMax, { "feat" }, { "top" }, OpParameter::ArgMax, MnNet::CreateArgMax(b, 1, 2, 0, 0).Union());
    // NC4HW4 interleaves channels in groups of four. Only in plain order do the 64 values of one
    // channel lie next to each other, as the reshape to rows needs.
    net.convertTensor("feat", "dense", MnNetDataFormat::NC4HW4, MnNetDataFormat::NCHW);
    net.op(OpType::Reshape, { "dense" }, { "rows" }, OpParameter::Reshape,
        MnNet::CreateReshape(b, b.CreateVector(std::vector<int> { kHeadRows, kHeadDepth }), MnNetDataFormat::NCHW).Union());
    net.op(OpType::Const, {}, { "wcls" }, OpParameter::Blob, writeBlob(b, { kHeadDepth, kHeadClasses }, w.classWeight, {}));
    net.op(OpType::MatMul, { "rows", "wcls" }, { "logits" }, OpParameter::MatMul, headMatMul(b, false));
    net.op(OpType::Softmax, { "logits" }, { "probs" }, OpParameter::Axis, MnNet::CreateAxis(b, 1).Union());
    net.op(OpType::ArgMax, { "probs" }, { "cls" }, OpParameter::ArgMax, MnNet::CreateArgMax(b, 0, 0, 1, 0).Union());
    net.op(OpType::Const, {}, { "wbox" }, OpParameter::Blob, writeBlob(b, { kHeadDepth, 4 }, w.boxWeight, {}));
    net.op(OpType::MatMul, { "rows", "wbox" }, { "boxes" }, OpParameter::MatMul, headMatMul(b, false));
    net.op(OpType::Const, {}, { "wscore" }, OpParameter::Blob, writeBlob(b, { 1, kHeadDepth }, w.scoreWeight, {}));
    // The MatMul transposes the 1 x 64 weight to 64 x 1, which gives one score for each of the 8
    // rows.
    net.op(OpType::MatMul, { "rows", "wscore" }, { "scores" }, OpParameter::MatMul, headMatMul(b, true));
    net.op(OpType::Const, {}, { "keepCount" }, OpParameter::Blob, writeBlob(b, { 1 }, {}, { kHeadKeep }));
    net.op(OpType::Const, {}, { "iou" }, OpParameter::Blob, writeBlob(b, { 1 }, { kHeadIou }, {}));
    net.op(OpType::NonMaxSuppressionV2, { "boxes", "scores", "keepCount", "iou" }, { "keep" });
    return net.outputs({ "mask", "top", "probs", "cls", "keep" }).finish();
}

// Sums in double, so that the reference's own rounding stays far below the tolerances. A plain
// weight is 64 x columns with entry (k, c) at k * columns + c: k = 2, c = 1 with 3 columns is 7. A
// transposed one is columns x 64, with the entry at c * 64 + k. The result is 8 x columns, row by
// row.
std::vector<double> headProduct(const std::vector<double>& rows, const std::vector<float>& weight, int columns, bool transposed)
{
    std::vector<double> y;
    for (int r = 0; r < kHeadRows; ++r)
        for (int c = 0; c < columns; ++c) {
            double sum = 0;
            for (int k = 0; k < kHeadDepth; ++k)
                sum += rows[static_cast<std::size_t>(r * kHeadDepth + k)]
                    * weight[static_cast<std::size_t>(transposed ? c * kHeadDepth + k : k * columns + c)];
            y.push_back(sum);
        }
    return y;
}

// Gives the values in NCHW order, whatever layout the session holds them in. EXPECT is used
// because GoogleTest's ASSERT needs a void function; a missing output yields an empty vector,
// which the caller's comparison then reports too.
template <typename T> std::vector<T> headOutput(CMnSession& session, const char* name)
{
    CMnTensor* output = session.getOutput(name);
    EXPECT_TRUE(output) << name;
    if (!output)
        return {};
    CMnRefPtr<CMnTensor> host(new CMnTensor(*output, CMnDimensionFormat::NCHW, true));
    EXPECT_TRUE(output->copyToHostTensor(*host)) << name;
    return storedValues<T>(*host);
}

// The bound is nearly absolute around zero and relative for large values: an expected 9 allows
// 1e-3. A failed ASSERT leaves only this function, so the test goes on to the next output.
void expectNear(const std::vector<float>& got, const std::vector<double>& expected, const char* name)
{
    ASSERT_EQ(got.size(), expected.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_NEAR(got[i], expected[i], 1e-4 * (1 + std::fabs(expected[i]))) << name << " at " << i;
}

TEST(MnDetectorHeadNetTest, TheHeadsGiveTheReference)
{
    const SHeadWeights w;
    SNetModel model { headNet(w) };
    CMnRefPtr<CMnInterpreter> interpreter = interpreterOf(model);
    ASSERT_TRUE(interpreter);
    const std::vector<float> data = seededFloats(kHeadInput.count(), 46);

    SPlaneShape featShape;
    const std::vector<double> feat
        = referenceConvolution(data, kHeadInput, w.trunk, w.trunkWeight, w.trunkBias, 1, featShape);
    const std::vector<double> mask = referenceInterp({ "mask", 2, false, true, featShape.dims(), { 1, 8, 16, 16 } }, feat);
    std::vector<double> top;
    std::vector<double> topValues;
    // One line is 8 neighbouring features along x; 8 channels of 8 lines make 64.
    for (int line = 0; line < kHeadFeatures * 8; ++line) {
        std::vector<int> order(8);
        for (int x = 0; x < 8; ++x)
            order[static_cast<std::size_t>(x)] = x;
        const double* values = &feat[static_cast<std::size_t>(line * 8)];
        // Stable, so that of two equal values the lower position comes first. A line of 3, 9, 4
        // and smaller values gives 1, 2, 9, 4: both positions, then their values.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return values[a] > values[b]; });
        top.insert(top.end(), { double(order[0]), double(order[1]), values[order[0]], values[order[1]] });
    }
    std::vector<double> probs = headProduct(feat, w.classWeight, kHeadClasses, false);
    std::vector<std::int32_t> cls;
    for (int r = 0; r < kHeadRows; ++r) {
        double* row = &probs[static_cast<std::size_t>(r * kHeadClasses)];
        // With the maximum subtracted the largest exponent is 0, so exp cannot overflow, and the
        // quotients stay the same. Scores 1, 3, 2 become e^-2, 1, e^-1 before the division.
        const double high = *std::max_element(row, row + kHeadClasses);
        double sum = 0;
        for (int c = 0; c < kHeadClasses; ++c)
            sum += row[c] = std::exp(row[c] - high);
        for (int c = 0; c < kHeadClasses; ++c)
            row[c] /= sum;
        // max_element returns the first of equal maxima, so a tie goes to the lower class.
        cls.push_back(static_cast<std::int32_t>(std::max_element(row, row + kHeadClasses) - row));
    }
    const std::vector<std::int32_t> keep = referenceSuppression(headProduct(feat, w.boxWeight, 4, false),
        headProduct(feat, w.scoreWeight, 1, true), kHeadKeep, kHeadIou);

    // Three threads split the eight rows unevenly.
    for (int threads : { 1, 3, 4 }) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        CMnScheduleConfig config;
        config.numThread = threads;
        CMnRefPtr<CMnSession> session(interpreter->createSession(config));
        ASSERT_TRUE(session);
        CMnRefPtr<CMnTensor> host(CMnTensor::create(kHeadInput.dims(), kFloat, const_cast<float*>(data.data()), CMnDimensionFormat::NCHW));
        ASSERT_TRUE(session->getInput("data")->copyFromHostTensor(*host));
        ASSERT_EQ(session->run(), CMnErrorCode::NoError);
        expectNear(headOutput<float>(*session, "mask"), mask, "mask");
        // The softmax's exponential is a polynomial: a few parts in 10^4.
        const std::vector<float> gotProbs = headOutput<float>(*session, "probs");
        ASSERT_EQ(gotProbs.size(), probs.size());
        // For a probability of 0.2 the bound is 1.01e-4; the constant part keeps it above zero
        // when the probability is nearly zero.
        for (std::size_t i = 0; i < probs.size(); ++i)
            EXPECT_NEAR(gotProbs[i], probs[i], 5e-4 * probs[i] + 1e-6) << "probs at " << i;
        EXPECT_EQ(headOutput<std::int32_t>(*session, "cls"), cls);
        expectNear(headOutput<float>(*session, "top"), top, "top");
        std::vector<std::int32_t> gotKeep = headOutput<std::int32_t>(*session, "keep");
        std::vector<std::int32_t> expectedKeep = keep;
        // The reference lists just the rows it keeps, while the output is expected to hold -1 in
        // its unused places: 2, 0 against five places is compared as 2, 0, -1, -1, -1.
        expectedKeep.resize(gotKeep.size(), -1);
        EXPECT_EQ(gotKeep, expectedKeep);
        // With no row kept, the comparison above would only set -1 against -1.
        EXPECT_FALSE(keep.empty());
    }
}

} // namespace
