/*
 * Pins the arithmetic that turns raw network output into face boxes, with inputs small enough to
 * work out by hand. The tests climb from the overlap measure and the decoding of priors through
 * score-ordered selection to the whole chain in pixels, and end with the merging of finished
 * results. Output vectors are often reused or filled beforehand, which shows whether a call
 * replaces or appends.
 */
#include "VxcFaceDetectionDecoding.h"

#include "CMnGuardedBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

TEST(VxcFaceDetectionDecodingTest, OverlapIsAreaWithoutPlusOneAndZeroForEmptyBoxes)
{
    // The boxes share 1 x 2 = 2 of a union of 4 + 4 - 2 = 6; counting sides with plus one would
    // give 6 / 12 instead.
    const float a[4] = { 0, 0, 2, 2 };
    const float b[4] = { 1, 0, 3, 2 };
    const float flat[4] = { 0, 0, 2, 0 };
    // Both sides are -2, so their plain product would pass for an area of 4; the sign has to be
    // checked.
    const float inverted[4] = { 2, 2, 0, 0 };
    EXPECT_FLOAT_EQ(VxcFaceBoxIoU(a, b), 2.0f / 6.0f);
    EXPECT_FLOAT_EQ(VxcFaceBoxIoU(a, a), 1.0f);
    EXPECT_EQ(VxcFaceBoxIoU(a, flat), 0.0f);
    EXPECT_EQ(VxcFaceBoxIoU(inverted, a), 0.0f);
}

TEST(VxcFaceDetectionDecodingTest, PriorsDecodeWithTheirVariances)
{
    // Centre x is 0.5 + 1 x 0.1 x 0.2 = 0.52, and the height is 0.1 x exp(5 x 0.2): variance 0.1
    // for centres, 0.2 for sizes.
    const std::vector<float> priors = { 0.5f, 0.4f, 0.2f, 0.1f };
    const std::vector<float> regressions = { 1.0f, -2.0f, 0.0f, 5.0f };
    std::vector<float> centre;
    std::vector<float> corner;
    VxcDecodePriorBoxes(regressions.data(), priors.data(), 4, &centre, &corner);
    const float height = std::exp(1.0f) * 0.1f;
    EXPECT_FLOAT_EQ(centre[0], 0.52f);
    EXPECT_FLOAT_EQ(centre[1], 0.38f);
    EXPECT_FLOAT_EQ(centre[2], 0.2f);
    EXPECT_FLOAT_EQ(centre[3], height);
    EXPECT_FLOAT_EQ(corner[0], 0.42f);
    EXPECT_FLOAT_EQ(corner[1], 0.38f - height / 2);
    EXPECT_FLOAT_EQ(corner[2], 0.62f);
    EXPECT_FLOAT_EQ(corner[3], 0.38f + height / 2);
}

// Boxes 0 and 1 overlap by exactly a third, box 2 overlaps box 0 by a half, box 3 stands alone.
struct SSelectionFixture {
    std::vector<float> corners = { 0, 0, 2, 2, 1, 0, 3, 2, 0, 0, 2, 1, 10, 10, 12, 12 };
    // Two scores a box, of which the second ranks it: best first, the order is 0, 2, 1, 3.
    std::vector<float> scores = { 0, 0.9f, 0, 0.8f, 0, 0.85f, 0, 0.5f };
};

TEST(VxcFaceDetectionDecodingTest, SelectionKeepsBestFirstAndSuppressesOnlyAboveTheOverlap)
{
    const SSelectionFixture fixture;
    std::vector<int> kept;
    // Box 2 falls to box 0 (0.5 > 0.4), while box 1 stays at a third.
    VxcSelectFaceBoxes(0.0f, fixture.scores.data(), 8, fixture.corners, 0.4f, 200, &kept);
    EXPECT_EQ(kept, (std::vector<int> { 0, 1, 3 }));
    // An overlap equal to the threshold suppresses nothing.
    VxcSelectFaceBoxes(0.0f, fixture.scores.data(), 8, fixture.corners, 0.5f, 200, &kept);
    EXPECT_EQ(kept, (std::vector<int> { 0, 2, 1, 3 }));
    // A score equal to the threshold is no candidate.
    VxcSelectFaceBoxes(0.5f, fixture.scores.data(), 8, fixture.corners, 0.4f, 200, &kept);
    EXPECT_EQ(kept, (std::vector<int> { 0, 1 }));
    VxcSelectFaceBoxes(0.0f, fixture.scores.data(), 8, fixture.corners, 0.4f, 1, &kept);
    EXPECT_EQ(kept, (std::vector<int> { 0 }));
}

TEST(VxcFaceDetectionDecodingTest, BoxesPastTheRightSideSlideBackAndKeepTheirWidth)
{
    // Zero regressions leave the priors as they are: one box inside, one whose right edge rounds to
    // W + 10 with its left at 5.
    const int width = 100;
    const int height = 50;
    // The second prior spans 0.05 to 1.1 across, or 5 to 110 pixels. The two boxes overlap by just
    // 0.04 / 0.25 = 0.16, so neither suppresses the other at 0.35.
    const std::vector<float> priors = { 0.5f, 0.5f, 0.2f, 0.4f, 0.575f, 0.5f, 1.05f, 0.2f };
    const CMnGuardedBuffer<float> regressions(8, 0.0f);
    const CMnGuardedBuffer<float> scores(std::vector<float> { 0.1f, 0.8f, 0.2f, 0.95f });
    std::vector<float> centre;
    std::vector<float> corner;
    std::vector<std::int32_t> rects = { 7 };
    std::vector<float> rectScores = { 7.0f };
    VxcDecodeFaceDetections(priors.data(), regressions.data(), scores.data(), 8, 0.7f, 0.35f, 200, width, height,
        &centre, &corner, &rects, &rectScores);
    // The right edge moves from 110 to 99 and the left by the same 11, from 5 to -6, which is not
    // clamped to 0. The better score comes first, and the old 7s are gone.
    EXPECT_EQ(rects, (std::vector<std::int32_t> { -6, 20, 99, 30, 40, 15, 60, 35 }));
    EXPECT_EQ(rectScores, (std::vector<float> { 0.95f, 0.8f }));
}

SVxcFaceResult faceResultAt(int left, int top, int right, int bottom, float score)
{
    SVxcFaceResult result;
    std::memset(&result, 0, sizeof(result));
    result.box[0] = left;
    result.box[1] = top;
    result.box[2] = right;
    result.box[3] = bottom;
    result.score = score;
    return result;
}

TEST(VxcFaceDetectionDecodingTest, TileResultsKeepTheEarlierOfTwoOverlappingFaces)
{
    // Order decides here, not score: the second result is dropped despite its 0.9, and so is the
    // last, which overlaps the first by 90 / 110.
    const std::vector<SVxcFaceResult> results = { faceResultAt(0, 0, 10, 10, 0.5f), faceResultAt(0, 0, 10, 10, 0.9f),
        faceResultAt(20, 20, 30, 30, 0.1f), faceResultAt(1, 0, 11, 10, 0.9f) };
    std::vector<SVxcFaceResult> out = { faceResultAt(50, 50, 60, 60, 1.0f) };
    VxcSuppressFaceResults(results, &out);
    ASSERT_EQ(out.size(), 3u);
    // The entry already in the output stays in front, and the survivors are appended.
    EXPECT_EQ(out[0].box[0], 50);
    EXPECT_EQ(out[1].score, 0.5f);
    EXPECT_EQ(out[2].box[0], 20);
}

} // namespace
