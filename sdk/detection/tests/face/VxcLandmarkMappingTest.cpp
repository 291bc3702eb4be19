#include "VxcLandmarkMapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

std::vector<int> tableOf(const int* table, int size)
{
    return std::vector<int>(table, table + size);
}

TEST(VxcLandmarkMappingTest, TablesArePermutationsAndTheMirrorsTheirOwnInverse)
{
    for (const std::vector<int>& table : { tableOf(VxcLandmarkOrder(), 106), tableOf(VxcLandmarkMirror106(), 106),
             tableOf(VxcLandmarkMirror134(), 134) }) {
        std::vector<int> sorted = table;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> identity(table.size());
        std::iota(identity.begin(), identity.end(), 0);
        EXPECT_EQ(sorted, identity);
    }
    for (const std::vector<int>& mirror :
        { tableOf(VxcLandmarkMirror106(), 106), tableOf(VxcLandmarkMirror134(), 134) })
        for (std::size_t point = 0; point < mirror.size(); ++point)
            EXPECT_EQ(mirror[static_cast<std::size_t>(mirror[point])], static_cast<int>(point)) << point;
    EXPECT_EQ(VxcLandmarkOrder()[38], 42);
    EXPECT_EQ(VxcLandmarkOrder()[64], 41);
    EXPECT_EQ(VxcLandmarkOrder()[83], 63);
    EXPECT_EQ(VxcLandmarkMirror106()[33], 42);
    EXPECT_EQ(VxcLandmarkMirror134()[44], 57);
}

// Network point p at (p / 106, p / 212 - 0.25) in [-1, 1].
std::vector<float> networkPoints(int count)
{
    std::vector<float> values(static_cast<std::size_t>(count));
    for (int point = 0; point < count / 2; ++point) {
        values[2 * static_cast<std::size_t>(point)] = point / 106.0f;
        values[2 * static_cast<std::size_t>(point) + 1] = point / 212.0f - 0.25f;
    }
    return values;
}

TEST(VxcLandmarkMappingTest, MainPointsAreReorderedBeforeTheyAreMapped)
{
    const std::vector<float> values = networkPoints(212);
    std::vector<SVxcPoint2f> centred(106);
    VxcMapLandmarksCentred(values.data(), 212, 100, 50, 2.0f, 3.0f, 10.0f, 20.0f, centred.data());
    std::vector<SVxcPoint2f> unit(106);
    VxcMapLandmarksUnit(values.data(), 100, 50, 2.0f, 10.0f, 20.0f, unit.data());
    for (int point = 0; point < 106; ++point) {
        const int source = VxcLandmarkOrder()[point];
        EXPECT_FLOAT_EQ(centred[point].x, (source / 106.0f + 1) * 0.5f * 100 * 2 + 10);
        EXPECT_FLOAT_EQ(centred[point].y, (source / 212.0f - 0.25f + 1) * 0.5f * 50 * 3 + 20);
        EXPECT_FLOAT_EQ(unit[point].x, 100 * (source / 106.0f) * 2 + 10);
    }
}

TEST(VxcLandmarkMappingTest, ExtraPointsKeepTheirOrderAndOtherCountsMapNothing)
{
    const std::vector<float> values = networkPoints(268);
    std::vector<SVxcPoint2f> extra(134, SVxcPoint2f { -1, -1 });
    VxcMapLandmarksCentred(values.data(), 268, 64, 64, 1.0f, 1.0f, 0.0f, 0.0f, extra.data());
    EXPECT_FLOAT_EQ(extra[100].x, (100 / 106.0f + 1) * 32);
    std::vector<SVxcPoint2f> untouched(134, SVxcPoint2f { -1, -1 });
    VxcMapLandmarksCentred(values.data(), 266, 64, 64, 1.0f, 1.0f, 0.0f, 0.0f, untouched.data());
    VxcMapLandmarksCentredMirror(values.data(), 100, 64, 64, 1.0f, 0.0f, 0.0f, true, untouched.data());
    EXPECT_EQ(untouched[0].x, -1);

    const std::vector<float> main = networkPoints(212);
    std::vector<SVxcPoint2f> mainOut(106);
    std::vector<SVxcPoint2f> pairOut(134);
    VxcMapLandmarksUnitPair(main.data(), values.data(), 10, 20, 0.5f, 1.0f, 2.0f, mainOut.data(), pairOut.data());
    EXPECT_FLOAT_EQ(pairOut[133].y, 20 * (133 / 212.0f - 0.25f) * 0.5f + 2);
    EXPECT_FLOAT_EQ(mainOut[64].x, 10 * (41 / 106.0f) * 0.5f + 1);
}

TEST(VxcLandmarkMappingTest, MirroredCropGivesTheUnmirroredFacesPoints)
{
    // The flipped crop's network points: point p of the face sits at -x in the flipped picture.
    for (int count : { 212, 268 }) {
        SCOPED_TRACE(count);
        const std::vector<float> values = networkPoints(count);
        std::vector<float> flipped = values;
        for (std::size_t value = 0; value < flipped.size(); value += 2)
            flipped[value] = -flipped[value];
        const int points = count / 2;
        std::vector<SVxcPoint2f> plain(static_cast<std::size_t>(points));
        std::vector<SVxcPoint2f> mirrored(static_cast<std::size_t>(points));
        VxcMapLandmarksCentredMirror(values.data(), count, 65, 33, 2.0f, 5.0f, 7.0f, false, plain.data());
        VxcMapLandmarksCentredMirror(flipped.data(), count, 65, 33, 2.0f, 5.0f, 7.0f, true, mirrored.data());
        const int* mirror = count == 212 ? VxcLandmarkMirror106() : VxcLandmarkMirror134();
        for (int point = 0; point < points; ++point) {
            EXPECT_NEAR(mirrored[point].x, plain[mirror[point]].x, 1e-4f) << point;
            EXPECT_FLOAT_EQ(mirrored[point].y, plain[mirror[point]].y) << point;
        }
        EXPECT_FLOAT_EQ(
            plain[0].y, (values[2 * (count == 212 ? VxcLandmarkOrder()[0] : 0) + 1] + 1) * 0.5f * 32 * 2 + 7);
    }
}

TEST(VxcLandmarkMappingTest, VisibilityCountsFromPointEightInTheFaceLayout)
{
    std::vector<float> pairs(212, 0.0f);
    pairs[2 * 42 + 1] = 0.8f;
    pairs[2 * 41 + 1] = 0.79999f;
    pairs[2 * 41] = 1.0f;
    pairs[2 * 0 + 1] = 3.0f;
    std::vector<float> scratch;
    std::vector<float> visible = { 5.0f };
    VxcLandmarkVisibility(pairs.data(), &scratch, &visible);
    ASSERT_EQ(visible.size(), 106u);
    EXPECT_EQ(visible[38], 1.0f);
    EXPECT_EQ(visible[64], 0.0f);
    EXPECT_EQ(visible[0], 1.0f);
    EXPECT_EQ(std::count(visible.begin(), visible.end(), 1.0f), 2);
}

} // namespace
