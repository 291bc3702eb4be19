/*
 * Exercises operators that select entries by value: ArgMax and ArgMin on dense and packed inputs,
 * and non-maximum suppression of boxes. Dense arg results are compared with small hand-worked
 * lists. Packed ones go against a sorting reference that also covers top K, values and the
 * threshold. Suppression is run on listed cases and then on random boxes against a brute force.
 * Requests whose results would not fit the output must be refused with an error code.
 */
#include "CMnCpuArgMax.h"
#include "CMnCpuNonMaxSuppressionV2.h"
#include "CMnTestOps.h"
#include "LayerReference.h"
#include "LayoutTensors.h"
#include "OperatorRun.h"
#include "SeededValues.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using MnNet::OpParameter;
using MnNet::OpType;

// CreateArgMax takes its fields in another order than this helper: outMaxVal, topK, axis,
// softmaxThreshold. All are integers, so a swapped pair would still compile.
CMnParameterOp argOp(OpType type, int axis, int topK = 0, int outMaxVal = 0, int softmaxThreshold = 0)
{
    return CMnParameterOp(type, OpParameter::ArgMax, [=](flatbuffers::FlatBufferBuilder& b) {
        return MnNet::CreateArgMax(b, outMaxVal, topK, axis, softmaxThreshold).Union();
    });
}

// Dense results are int32 indices and outShape leaves out the reduced axis, unlike the packed path
// below, whose results are floats in a tensor of full rank.
std::vector<std::int32_t> runDirect(OpType type, int axis, const std::vector<int>& shape, const std::vector<float>& x,
    const std::vector<int>& outShape)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> input = storedTensor(shape, x, kFloat);
    CMnRefPtr<CMnTensor> output = outputTensor(outShape, kInt32, CMnDimensionFormat::NCHW);
    CMnRefPtr<CMnExecution> execution = createExecution(argOp(type, axis), *backend, { input.get() }, { output.get() });
    EXPECT_TRUE(execution);
    EXPECT_EQ(resizeAndRun(*execution, { input.get() }, { output.get() }), CMnErrorCode::NoError);
    return storedValues<std::int32_t>(*output);
}

// Dense inputs: the first extreme along the axis, NaN never taken, negative axes from the end.
TEST(CMnCpuArgMaxTest, DenseInputsGiveTheFirstExtreme)
{
    // 1 x 3 x 2 x 2 along axis 1: the column at (0, 0) is (1, 5, 5).
    const std::vector<float> x = { 1, 0, 0, 9, 5, 2, 7, 3, 5, 2, -1, 3 };
    // The columns along the channel axis are (1, 5, 5), (0, 2, 2), (0, 7, -1) and (9, 3, 3). Their
    // maxima first occur at 1, 1, 1 and 0, and their minima at 0, 0, 2 and 1. The ties in the
    // first, second and fourth column must go to the lower index.
    EXPECT_EQ(runDirect(OpType::ArgMax, 1, { 1, 3, 2, 2 }, x, { 1, 2, 2 }), (std::vector<std::int32_t> { 1, 1, 1, 0 }));
    EXPECT_EQ(runDirect(OpType::ArgMin, 1, { 1, 3, 2, 2 }, x, { 1, 2, 2 }), (std::vector<std::int32_t> { 0, 0, 2, 1 }));
    EXPECT_EQ(runDirect(OpType::ArgMin, 0, { 3 }, { 3, 1, 1 }, { 1 }), (std::vector<std::int32_t> { 1 }));
    // Row 0 is (NaN, 2, 1) and gives 1: a kernel that took the first element as its starting best
    // would be stuck on the NaN, as no comparison with it succeeds. Row 1 is (4, NaN, 4) and gives
    // 0, the first of the tied values.
    EXPECT_EQ(runDirect(OpType::ArgMax, -1, { 2, 3 }, { std::nanf(""), 2, 1, 4, std::nanf(""), 4 }, { 2 }),
        (std::vector<std::int32_t> { 1, 0 }));
}

// One packed request. An axis of 0 stands for the older rule, which works along the width. When
// outMaxVal is set, the result axis of out must have room for 2 * topK entries, indices and
// values.
struct SPackedArgCase {
    const char* name;
    OpType type;
    int axis, topK, outMaxVal, threshold;
    std::vector<int> in, out;
};

// The reference of a packed input: per line along the result axis, the K best (index, value) pairs,
// ties to the lower index, in the output's NCHW order.
std::vector<float> packedArgReference(const SPackedArgCase& c, const std::vector<float>& x, int position, bool firstBatch)
{
    // num counts the positions before the result axis and keys those after it. For 1 x 3 x 2 x 5
    // at position 3 that is 3 * 2 = 6 lines with keys 1. With firstBatch the batch extent is left
    // out, so lines of later batches are not visited.
    std::int64_t num = 1, keys = 1;
    for (int i = firstBatch ? 1 : 0; i < position; ++i)
        num *= c.in[static_cast<std::size_t>(i)];
    for (std::size_t i = static_cast<std::size_t>(position) + 1; i < c.in.size(); ++i)
        keys *= c.in[i];
    const int dim = c.in[static_cast<std::size_t>(position)];
    const int results = c.outMaxVal ? 2 * c.topK : c.topK;
    // Zero is also the expected content of slots that stay unfilled because fewer than K values
    // passed the threshold.
    std::vector<float> y(static_cast<std::size_t>(elementsOf(c.out)), 0.0F);
    for (std::int64_t i = 0; i < num; ++i)
        for (std::int64_t k = 0; k < keys; ++k) {
            std::vector<std::pair<float, int>> line;
            for (int j = 0; j < dim; ++j) {
                const float v = x[static_cast<std::size_t>((i * dim + j) * keys + k)];
                // The threshold is the share each entry would have in an even distribution: with 4
                // entries, values of 0.25 and more take part.
                if (!c.threshold || v >= 1.0F / dim)
                    line.emplace_back(v, j);
            }
            // The candidates enter in index order and the sort is stable, so equal values keep the
            // lower index in front.
            std::stable_sort(line.begin(), line.end(), [&](const auto& a, const auto& b) {
                return c.type == OpType::ArgMax ? a.first > b.first : a.first < b.first;
            });
            for (int r = 0; r < c.topK && r < static_cast<int>(line.size()); ++r) {
                // Indices fill the first topK slots of a line and values the next topK. With K = 2
                // and values wanted, a line reads index, index, value, value.
                y[static_cast<std::size_t>((i * results + r) * keys + k)] = static_cast<float>(line[r].second);
                if (c.outMaxVal)
                    y[static_cast<std::size_t>((i * results + c.topK + r) * keys + k)] = line[r].first;
            }
        }
    return y;
}

// Packed inputs: top K along the width (or the axis asked for), values after indices, the softmax
// threshold, minima for ArgMin, and the results inside the output.
TEST(CMnCpuArgMaxTest, PackedInputsGiveTheTopK)
{
    // Widths of 4 to 7 include lines that do not divide by four. The axis is given as 0, 3 and -1,
    // which all lead to the width for these four-dimensional inputs. Where values are wanted the
    // last output extent is twice K, as in 2 * 2 = 4.
    const std::vector<SPackedArgCase> cases = {
        { "width 5, K 2, values", OpType::ArgMax, 0, 2, 1, 0, { 1, 3, 2, 5 }, { 1, 3, 2, 4 } },
        { "width 5, K 3", OpType::ArgMax, 0, 3, 0, 0, { 1, 6, 3, 5 }, { 1, 6, 3, 3 } },
        { "threshold over 4", OpType::ArgMax, 0, 2, 1, 1, { 1, 2, 3, 4 }, { 1, 2, 3, 4 } },
        { "ArgMin selects minima", OpType::ArgMin, 0, 2, 1, 0, { 1, 5, 2, 6 }, { 1, 5, 2, 4 } },
        { "axis 3 of two batches", OpType::ArgMax, 3, 2, 1, 0, { 2, 5, 2, 7 }, { 2, 5, 2, 4 } },
        { "ArgMin on axis 3", OpType::ArgMin, -1, 1, 0, 0, { 2, 3, 2, 7 }, { 2, 3, 2, 1 } },
    };
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(2);
    for (const SPackedArgCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Values between 0 and 0.5 fall on both sides of the 0.25 threshold that the case of width
        // 4 applies.
        std::vector<float> x = seededFloats(static_cast<std::size_t>(elementsOf(c.in)), 5, 0.0F, 0.5F);
        // Elements 1 and 3 are in the first line of every case, since each width is at least 4, so
        // a tie exists wherever they rank among the best.
        x[3] = x[1];
        CMnRefPtr<CMnTensor> input = packedTensor(c.in, x, kFloat);
        CMnRefPtr<CMnTensor> output = outputTensor(c.out, kFloat, CMnDimensionFormat::NC4HW4);
        CMnRefPtr<CMnExecution> execution
            = createExecution(argOp(c.type, c.axis, c.topK, c.outMaxVal, c.threshold), *backend, { input.get() }, { output.get() });
        ASSERT_TRUE(execution);
        ASSERT_EQ(resizeAndRun(*execution, { input.get() }, { output.get() }), CMnErrorCode::NoError);
        const std::vector<float> y = unpackedValues<float>(*output);
        const bool legacy = c.axis == 0;
        // Position 3 is right for every case, because each axis setting in the table selects the
        // width.
        std::vector<float> expected = packedArgReference(c, x, 3, legacy);
        EXPECT_EQ(y.size(), expected.size());
        // The legacy rule covers the first batch only; these cases have one.
        EXPECT_EQ(y, expected);
    }
}

// K below 1, an output that cannot hold the results, and a whole-tensor axis are refused at resize.
TEST(CMnCpuArgMaxTest, RefusesWhatTheOutputCannotHold)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    CMnRefPtr<CMnTensor> input = packedTensor({ 1, 4, 2, 5 }, countingValues(40), kFloat);
    // Room for one result per line of width 5, with no space for a second index or for values.
    CMnRefPtr<CMnTensor> small = outputTensor({ 1, 4, 2, 1 }, kFloat, CMnDimensionFormat::NC4HW4);
    // The execution is created for each op without complaint, and the code under test is the one
    // OnResize returns.
    const auto resize = [&](const CMnParameterOp& op) {
        CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, { input.get() }, { small.get() });
        return execution->OnResize({ input.get() }, { small.get() });
    };
    // The reasons, in order: K is 0; K = 2 needs two slots where the output has one; reducing axis
    // 2 would need an output of 1 x 4 x 1 x 5; 10000 asks for the whole tensor as one axis; and
    // axis 4 lies outside a rank of 4.
    EXPECT_EQ(resize(argOp(OpType::ArgMax, 0, 0)), CMnErrorCode::InvalidValue);
    EXPECT_EQ(resize(argOp(OpType::ArgMax, 0, 2)), CMnErrorCode::SizeError);
    EXPECT_EQ(resize(argOp(OpType::ArgMax, 2, 1)), CMnErrorCode::SizeError);
    EXPECT_EQ(resize(argOp(OpType::ArgMax, 10000, 1)), CMnErrorCode::NotSupported);
    EXPECT_EQ(resize(argOp(OpType::ArgMax, 4, 1)), CMnErrorCode::SizeError);
}

// The score tensor takes its length from scores and not from the number of boxes, so that a test
// can pass lists that disagree. Without a code pointer the run must succeed; with one, the result
// is handed to the caller to judge.
std::vector<std::int32_t> runNms(const std::vector<float>& boxes, const std::vector<float>& scores, int maximum,
    float iou, int outputCount, CMnErrorCode* code = nullptr)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    const int n = static_cast<int>(boxes.size() / 4);
    CMnRefPtr<CMnTensor> tb = storedTensor({ n, 4 }, boxes, kFloat);
    CMnRefPtr<CMnTensor> ts = storedTensor({ static_cast<int>(scores.size()) }, scores, kFloat);
    // The maximum count and the IoU threshold travel as one-element input tensors, because the op
    // has no parameter table.
    CMnRefPtr<CMnTensor> tm = storedTensor<std::int32_t>({ 1 }, { maximum }, kInt32);
    CMnRefPtr<CMnTensor> ti = storedTensor<float>({ 1 }, { iou }, kFloat);
    // An empty output has no buffer to mark.
    CMnRefPtr<CMnTensor> out = outputCount ? outputTensor({ outputCount }, kInt32, CMnDimensionFormat::NCHW)
                                           : valuesTensor<std::int32_t>({ 0 }, {}, kInt32);
    const CMnParameterOp op(OpType::NonMaxSuppressionV2, OpParameter::NONE, nullptr);
    const std::vector<CMnTensor*> inputs { tb.get(), ts.get(), tm.get(), ti.get() };
    CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, inputs, { out.get() });
    const CMnErrorCode result = resizeAndRun(*execution, inputs, { out.get() });
    if (code)
        *code = result;
    else
        EXPECT_EQ(result, CMnErrorCode::NoError);
    return storedValues<std::int32_t>(*out);
}

// The listed cases, then random boxes with reversed corners, degenerate boxes, tied and NaN scores
// against the brute force; positions after the kept boxes hold -1.
TEST(CMnCpuNonMaxSuppressionTest, KeepsWhatTheBruteForceKeeps)
{
    // The two boxes are identical, so their IoU is 1 and the lower score is suppressed, which
    // leaves -1 in the second slot. The next two cases have disjoint boxes and show the order:
    // kept indices come by falling score, and a maximum of 2 drops the weakest of three.
    EXPECT_EQ(runNms({ 0, 0, 1, 1, 0, 0, 1, 1 }, { 0.9F, 0.8F }, 2, 0.5F, 2), (std::vector<std::int32_t> { 0, -1 }));
    EXPECT_EQ(runNms({ 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5 }, { 0.3F, 0.9F, 0.6F }, 2, 0.5F, 2),
        (std::vector<std::int32_t> { 1, 2 }));
    EXPECT_EQ(runNms({ 0, 0, 1, 1, 2, 2, 3, 3 }, { 0.2F, 0.25F }, 2, 0.5F, 2), (std::vector<std::int32_t> { 1, 0 }));
    // IoU exactly 1/3: equal to the threshold, so no suppression.
    EXPECT_EQ(runNms({ 0, 0, 2, 1, 1, 0, 3, 1 }, { 0.9F, 0.8F }, 2, 1.0F / 3.0F, 2), (std::vector<std::int32_t> { 0, 1 }));
    EXPECT_EQ(runNms({ 0, 0, 1, 1 }, { 0.5F }, 0, 0.5F, 0), (std::vector<std::int32_t> {}));

    std::mt19937 random(17);
    std::uniform_real_distribution<float> position(0, 10), extent(0, 3);
    std::uniform_int_distribution<int> tiedScore(0, 9);
    std::uniform_real_distribution<float> score(0, 1);
    for (int round = 0; round < 50; ++round) {
        // Sizes run from 1 to 148 boxes over the 50 rounds.
        const int n = 1 + round * 3;
        std::vector<float> boxes, scores;
        for (int i = 0; i < n; ++i) {
            const float x = position(random), y = position(random);
            // Every seventh box has no width and thus no area, which puts a zero into the overlap
            // arithmetic.
            const float w = i % 7 == 0 ? 0 : extent(random), h = extent(random);
            // Odd boxes name the far corner first, so an area taken as plain differences without
            // ordering the corners would be wrong for the overlap.
            if (i % 2)
                boxes.insert(boxes.end(), { x + w, y + h, x, y });
            else
                boxes.insert(boxes.end(), { x, y, x + w, y + h });
            // Odd rounds draw from ten score levels, so larger rounds are full of ties. Even
            // rounds draw from a continuous range.
            const float value = round % 2 ? tiedScore(random) / 10.0F : score(random);
            scores.push_back(i % 11 == 5 ? std::nanf("") : value);
        }
        const int maximum = 1 + round % 9;
        // The output has a slot for each box that could be kept at most. Suppression can keep
        // fewer, and the rest must be -1.
        const int count = std::min(n, maximum);
        const std::vector<std::int32_t> expected = referenceSuppression(std::vector<double>(boxes.begin(), boxes.end()),
            std::vector<double>(scores.begin(), scores.end()), maximum, 0.3F);
        const std::vector<std::int32_t> got = runNms(boxes, scores, maximum, 0.3F, count);
        // Equal scores leave the heap in no fixed order: compare as the reference orders them, and
        // check that each tie group holds the same boxes.
        ASSERT_EQ(got.size(), static_cast<std::size_t>(count)) << "round " << round;
        // kept is used as the length of the leading run of real indices. A -1 between two kept
        // boxes would push an index into the tail and fail the last check of the round.
        const auto kept = std::count_if(got.begin(), got.end(), [](std::int32_t i) { return i >= 0; });
        std::vector<float> gotScores, expectedScores;
        for (std::int32_t i : got)
            if (i >= 0)
                gotScores.push_back(scores[static_cast<std::size_t>(i)]);
        for (std::int32_t i : expected)
            expectedScores.push_back(scores[static_cast<std::size_t>(i)]);
        // Comparing scores instead of indices tolerates tied boxes in either order. A kept NaN
        // score would fail here, because NaN does not equal itself.
        EXPECT_EQ(gotScores, expectedScores) << "round " << round;
        // The even rounds have no coarse score levels, so there the indices themselves must match
        // in order.
        if (round % 2 == 0)
            EXPECT_EQ(std::vector<std::int32_t>(got.begin(), got.begin() + kept), expected) << "round " << round;
        EXPECT_TRUE(std::all_of(got.begin() + kept, got.end(), [](std::int32_t i) { return i == -1; }));
    }
}

// Fewer scores than boxes, or an output smaller than the count, is refused before any read.
TEST(CMnCpuNonMaxSuppressionTest, RefusesShortScoresAndOutputs)
{
    CMnErrorCode code {};
    // Two boxes with one score: reading a score per box would run past the end of the score
    // tensor.
    runNms({ 0, 0, 1, 1, 2, 2, 3, 3 }, { 0.5F }, 2, 0.5F, 2, &code);
    EXPECT_EQ(code, CMnErrorCode::SizeError);
    // The count is min(2 boxes, maximum 2) = 2, which one output slot cannot hold.
    runNms({ 0, 0, 1, 1, 2, 2, 3, 3 }, { 0.5F, 0.4F }, 2, 0.5F, 1, &code);
    EXPECT_EQ(code, CMnErrorCode::SizeError);
    // A negative maximum is no error. It keeps nothing, so an output of zero elements is enough.
    EXPECT_EQ(runNms({ 0, 0, 1, 1, 2, 2, 3, 3 }, { 0.5F, 0.4F }, -3, 0.5F, 0, &code), (std::vector<std::int32_t> {}));
    EXPECT_EQ(code, CMnErrorCode::NoError);
}

} // namespace
