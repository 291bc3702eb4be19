#include "VxcFastExpNeg.h"
#include "VxcHandInference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kDecodeSure = 12.0f;
constexpr float kDecodeNever = -12.0f;

// One output of a gridSide^2 grid, one anchor, `classes` classes and three key points; every
// candidate starts out rejected by its objectness.
struct SDecodeGrid {
    int side;
    int classes;
    std::vector<float> values;

    SDecodeGrid(int gridSide, int classCount)
        : side(gridSide)
        , classes(classCount)
        , values(static_cast<std::size_t>(gridSide * gridSide * (classCount + 11)), 0.0f)
    {
        for (int cell = 0; cell < side * side; ++cell)
            at(cell)[10] = kDecodeNever;
    }

    float* at(int cell) { return values.data() + cell * (classes + 11); }

    // A candidate whose box logits are 0 (centre at cell + 0.5, size of the anchor).
    void place(int x, int y, float classLogit, std::vector<float> keyPoints = { 0, 0, 0, 0, 0, 0 })
    {
        float* candidate = at(y * side + x);
        for (int index = 0; index < 6; ++index)
            candidate[4 + index] = keyPoints[static_cast<std::size_t>(index)];
        candidate[10] = kDecodeSure;
        for (int c = 0; c < classes; ++c)
            candidate[11 + c] = classLogit;
    }

    VxcHandOutputView view() const
    {
        return { values.data(), side, side, static_cast<std::int32_t>(values.size()) };
    }
};

HandNetParams decodeParams(int classes, int anchorWidth, int anchorHeight)
{
    HandNetParams params;
    params.classCount = classes;
    params.keypointCount = 3;
    params.outputCount = 1;
    params.anchorsPerOutput = 1;
    params.anchors = { { { anchorWidth, anchorHeight } } };
    return params;
}

// A frame of width x height stretched, upright, to a target x target input.
ResizeLayout stretchLayout(int width, int height, int rotationCode, int target)
{
    ResizeLayout layout;
    layout.sourceWidth = width;
    layout.sourceHeight = height;
    layout.rotationCode = rotationCode;
    const bool turned = rotationCode == 1 || rotationCode == 3;
    layout.rotatedWidth = turned ? height : width;
    layout.rotatedHeight = turned ? width : height;
    layout.scaledWidth = layout.scaledHeight = target;
    layout.targetWidth = layout.targetHeight = target;
    return layout;
}

std::string decodeLogOf(const std::vector<VxcHandOutputView>& outputs, const HandNetParams& params,
    const ResizeLayout& layout, std::vector<SVxcHandResult>* results)
{
    ::testing::internal::CaptureStderr();
    *results = VxcDecodeHandOutputs(outputs, params, layout);
    return ::testing::internal::GetCapturedStderr();
}

std::string refusalLine(int number)
{
    return "internal error " + std::to_string(number)
        + " ..\\..\\..\\DuVivazIduv\\src\\humandetection\\detectioncore\\inference\\VxcHandInference\n";
}

TEST(VxcHandDecodeTest, OneCandidateDecodesToItsBoxKeyPointsAndClassInFramePixels)
{
    // Grid 2x2 on a 16x16 input (stride 8), anchor 8x6; the frame is 32x32, so results double.
    SDecodeGrid grid(2, 2);
    grid.place(1, 0, kDecodeSure, { 0.5f, 1.0f, 0.25f, 0.5f, 0.0f, 0.0f });
    grid.at(1)[11] = kDecodeNever;
    std::vector<SVxcHandResult> results;
    EXPECT_EQ(decodeLogOf({ grid.view() }, decodeParams(2, 8, 6), stretchLayout(32, 32, 0, 16), &results), "");
    ASSERT_EQ(results.size(), 1u);
    const SVxcHandResult& hand = results[0];
    EXPECT_EQ(hand.classId, 1);
    // Upright box (8, 1, 16, 7) doubled; the right edge is clamped to the frame.
    EXPECT_EQ(std::vector<int>(hand.rect, hand.rect + 4), (std::vector<int> { 16, 2, 31, 14 }));
    // Key point x = 8 * r + 8 * cellX, y = 6 * r + 8 * cellY, doubled.
    EXPECT_FLOAT_EQ(hand.keyPoints[0].x, 24.0f);
    EXPECT_FLOAT_EQ(hand.keyPoints[0].y, 12.0f);
    EXPECT_FLOAT_EQ(hand.keyPoints[1].x, 20.0f);
    EXPECT_FLOAT_EQ(hand.keyPoints[1].y, 6.0f);
    EXPECT_FLOAT_EQ(hand.keyPoints[2].x, 16.0f);
    EXPECT_NEAR(hand.score, 1.0f, 1e-4f);
}

TEST(VxcHandDecodeTest, RotationCodesMapUprightBoxesAndPointsBackToTheFrame)
{
    struct SCase {
        int code;
        std::vector<float> box;
        std::vector<float> point;
    };
    // A 1280 x 720 frame; upright box (10, 20, 110, 220), point (30, 40).
    const SCase cases[] = {
        { 0, { 10, 20, 110, 220 }, { 30, 40 } },
        { 1, { 20, 609, 220, 709 }, { 40, 689 } },
        { 2, { 1169, 499, 1269, 699 }, { 1249, 679 } },
        { 3, { 1059, 10, 1259, 110 }, { 1239, 30 } },
    };
    for (const SCase& c : cases) {
        ResizeLayout layout = stretchLayout(1280, 720, c.code, 320);
        const VxcHandCandidate turned = VxcRotateHandBack({ 10, 20, 110, 220, 0.9f, 0, { 30, 40 } }, layout);
        EXPECT_EQ((std::vector<float> { turned.x1, turned.y1, turned.x2, turned.y2 }), c.box) << c.code;
        EXPECT_EQ(turned.keyPoints, c.point) << c.code;
    }
}

TEST(VxcHandDecodeTest, SuppressionKeepsTheBestOfOverlappingBoxesWhateverTheirClass)
{
    // Two classes above the threshold on one anchor give two results of one box: only the best is
    // kept. A neighbouring cell overlaps by more than 0.35 and goes too; a far one stays.
    SDecodeGrid grid(4, 2);
    grid.place(0, 0, kDecodeSure);
    grid.at(0)[12] = 2.0f;
    grid.place(0, 1, 3.0f);
    grid.place(3, 3, 2.5f);
    HandNetParams params = decodeParams(2, 64, 64);
    std::vector<SVxcHandResult> results;
    decodeLogOf({ grid.view() }, params, stretchLayout(64, 64, 0, 64), &results);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].classId, 0);
    EXPECT_GT(results[0].score, 0.99f);
    EXPECT_EQ(results[1].rect[2], 63);
    EXPECT_GT(results[0].score, results[1].score);
}

TEST(VxcHandDecodeTest, AtMostThreeHundredHandsSurviveTheBestScored)
{
    // Tiny anchors: no two boxes overlap, so only the limit cuts.
    SDecodeGrid grid(20, 1);
    for (int cell = 0; cell < 400; ++cell)
        grid.place(cell % 20, cell / 20, 1.0f + 0.01f * static_cast<float>(cell));
    std::vector<SVxcHandResult> results;
    decodeLogOf({ grid.view() }, decodeParams(1, 2, 2), stretchLayout(320, 320, 0, 320), &results);
    ASSERT_EQ(results.size(), 300u);
    EXPECT_GT(results.front().score, results.back().score);
    // The 100 weakest (the first 100 cells, rows 0 to 4) are gone.
    for (const SVxcHandResult& hand : results)
        EXPECT_GE(hand.rect[1], 5 * 16);
}

TEST(VxcHandDecodeTest, MismatchedOutputsAreRefusedWithTheirNumberAndNothingReadPastThem)
{
    SDecodeGrid grid(2, 1);
    grid.place(0, 0, kDecodeSure);
    const HandNetParams params = decodeParams(1, 8, 8);
    const ResizeLayout layout = stretchLayout(16, 16, 0, 16);
    // One value short, on a heap block of exactly that size, so that ASan sees any read past it.
    std::vector<float> shortValues(grid.values.begin(), grid.values.end() - 1);
    HandNetParams twoOutputs = params;
    twoOutputs.outputCount = 2;
    HandNetParams shortAnchors = params;
    shortAnchors.anchorsPerOutput = 2;
    struct SCase {
        std::vector<VxcHandOutputView> outputs;
        HandNetParams params;
        ResizeLayout layout;
        int number;
    };
    ResizeLayout oddTarget = layout;
    oddTarget.targetWidth = 15;
    const SCase cases[] = {
        { {}, params, layout, 188 },
        { { grid.view() }, twoOutputs, layout, 188 },
        { { grid.view() }, shortAnchors, layout, 195 },
        { { { shortValues.data(), 2, 2, static_cast<std::int32_t>(shortValues.size()) } }, params, layout, 220 },
        // A grid of 0 by 0 has 0 elements: refused rather than divided by.
        { { { grid.values.data(), 0, 0, 0 } }, params, layout, 220 },
        { { grid.view() }, params, oddTarget, 226 },
    };
    for (const SCase& c : cases) {
        std::vector<SVxcHandResult> results;
        EXPECT_EQ(decodeLogOf(c.outputs, c.params, c.layout, &results), refusalLine(c.number)) << c.number;
        EXPECT_TRUE(results.empty()) << c.number;
    }
}

TEST(VxcHandDecodeTest, NothingAboveTheObjectnessThresholdGivesNoHandsQuietly)
{
    SDecodeGrid grid(2, 1);
    std::vector<SVxcHandResult> results;
    EXPECT_EQ(decodeLogOf({ grid.view() }, decodeParams(1, 8, 8), stretchLayout(16, 16, 0, 16), &results), "");
    EXPECT_TRUE(results.empty());
}

TEST(VxcHandDecodeTest, FastExponentialFollowsTheExponentialInVectorsAndTail)
{
    std::vector<float> in;
    for (int index = 0; index < 23; ++index)
        in.push_back(-20.0f + 2.0f * static_cast<float>(index));
    in.push_back(200.0f);
    in.push_back(-200.0f);
    std::vector<float> out(in.size());
    VxcFastExpNeg(out.data(), in.data(), static_cast<int>(in.size()));
    for (std::size_t index = 0; index < in.size(); ++index) {
        const float expected = std::exp(-std::max(-87.0f, std::min(87.0f, in[index])));
        EXPECT_NEAR(out[index] / expected, 1.0f, 2e-3f) << in[index];
    }
}

} // namespace
