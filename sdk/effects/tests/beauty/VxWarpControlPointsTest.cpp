// Control points placed on synthetic faces, exactly: the lens coefficients of the worked zoom cases,
// a push clamped to twice its ellipse, the order of points over faces, derived eye and mouth
// centres of both layouts, points that cannot be placed, and faces read from arrays. Then the
// batches the passes draw them in.
#include "VxWarpBatches_p.h"
#include "VxWarpControlPoints_p.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A face of the layout with every landmark at the origin but the eyes at (-1, 0) and (1, 0) (eye
// distance 2) and the mouth corners and lips around (0, -1); the identity as its matrix.
SVxWarpFace syntheticFace(std::int32_t landmarkCount, float shiftX = 0)
{
    SVxWarpFace face;
    face.landmarks.assign(3 * std::size_t(landmarkCount), 0.0f);
    const auto set = [&](std::int32_t index, float x, float y) {
        face.landmarks[3 * std::size_t(index)] = x + shiftX;
        face.landmarks[3 * std::size_t(index) + 1] = y;
    };
    if (landmarkCount == 106) {
        set(74, -1, 0);
        set(77, 1, 0);
        set(84, -0.5f, -1);
        set(90, 0.5f, -1);
        set(87, 0, -0.8f);
        set(93, 0, -1.2f);
    } else {
        for (std::int32_t i = 36; i <= 41; ++i)
            set(i, -1, 0);
        for (std::int32_t i = 42; i <= 47; ++i)
            set(i, 1, 0);
        set(48, -0.5f, -1);
        set(54, 0.5f, -1);
        set(51, 0, -0.8f);
        set(57, 0, -1.2f);
    }
    face.eyeDistance = 2;
    return face;
}

SVxWarpControlPoint warpPoint(std::int32_t id, std::int32_t op, std::array<float, 3> trans, float radius = 0.1f)
{
    SVxWarpControlPoint point;
    point.id = id;
    point.op = op;
    for (int i = 0; i < 3; ++i)
        point.trans[i] = trans[std::size_t(i)];
    point.ellipse[0] = radius;
    point.ellipse[1] = 1;
    return point;
}

void expectCoefficients(const std::array<float, 4>& actual, const std::array<float, 4>& expected)
{
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << i;
}

} // namespace

TEST(VxWarpControlPointsTest, ZoomLensesOfTheWorkedCases)
{
    const SVxWarpControlPoint eye = warpPoint(74, VxWarpOpZoom, { 0.7f, 0.75f, 0 });
    SVxWarpPointLists points;
    ASSERT_EQ(VxComputeWarpPoints({ { 2, 1.0f, { eye } } }, { syntheticFace(106) }, 106, &points), 1u);
    expectCoefficients(points.coefficients[0], { 1.458333f, 0.314286f, 1.071429f, 0.75f });
    EXPECT_FLOAT_EQ(points.positions[0][0], -1);
    EXPECT_FLOAT_EQ(points.positions[0][1], 0);
    // The ellipse's radius in eye distances, seen through the identity.
    EXPECT_NEAR(points.ellipses[0][0], 0.2f, 1e-5f);
    EXPECT_NEAR(points.ellipses[0][1], 1, 1e-4f);

    ASSERT_EQ(VxComputeWarpPoints({ { 2, -1.0f, { eye } } }, { syntheticFace(106) }, 106, &points), 1u);
    expectCoefficients(points.coefficients[0], { 1.457143f, 0.313725f, 0.928571f, 0.65f });

    const SVxWarpControlPoint flat = warpPoint(74, VxWarpOpZoom, { 0.7f, 0.7f, 0 });
    for (const float strength : { 1.0f, 0.4f, -1.0f })
        EXPECT_EQ(VxComputeWarpPoints({ { 2, strength, { flat } } }, { syntheticFace(106) }, 106, &points), 0u);
}

TEST(VxWarpControlPointsTest, APushIsClampedToTwiceItsEllipse)
{
    // Radius 0.1 eye distances: 0.2 on this face; the push of 1 eye distance is 2.
    const SVxWarpControlPoint push = warpPoint(77, VxWarpOpDistortion, { 1, 0, 0 });
    SVxWarpPointLists points;
    ASSERT_EQ(VxComputeWarpPoints({ { 8, 1.0f, { push } } }, { syntheticFace(106) }, 106, &points), 1u);
    EXPECT_NEAR(points.coefficients[0][0], 0.4f, 1e-5f);
    EXPECT_NEAR(points.coefficients[0][1], 0, 1e-6f);
    EXPECT_EQ(points.ops[0], VxWarpOpDistortion);

    const SVxWarpControlPoint gentle = warpPoint(77, VxWarpOpDistortion, { 0, 0.05f, 0 });
    ASSERT_EQ(VxComputeWarpPoints({ { 8, -0.5f, { gentle } } }, { syntheticFace(106) }, 106, &points), 1u);
    EXPECT_NEAR(points.coefficients[0][1], -0.05f, 1e-6f);
}

TEST(VxWarpControlPointsTest, PointsRunOverTheFacesInnermost)
{
    const std::vector<SVxWarpControlPoint> three = { warpPoint(74, VxWarpOpDistortion, { 0.1f, 0, 0 }),
        warpPoint(77, VxWarpOpDistortion, { 0.1f, 0, 0 }), warpPoint(84, VxWarpOpDistortion, { 0.1f, 0, 0 }) };
    SVxWarpPointLists points;
    ASSERT_EQ(VxComputeWarpPoints({ { 8, 1.0f, three } }, { syntheticFace(106), syntheticFace(106, 5) }, 106, &points),
        6u);
    const float expectedX[] = { -1, 4, 1, 6, -0.5f, 4.5f };
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(points.positions[i][0], expectedX[i]) << i;
}

TEST(VxWarpControlPointsTest, DerivedCentresAndTheMouthLens)
{
    SVxWarpPointLists points;
    // 68 points: the eye centres are ids 68 and 69, the mouth centre 70 two below the mean of
    // landmarks 49, 52, 55 and 58 (all at the origin here).
    const SVxWarpFace small = syntheticFace(68);
    ASSERT_EQ(VxComputeWarpPoints({ { 8, 1.0f,
                                      { warpPoint(69, VxWarpOpDistortion, { 0.1f, 0, 0 }),
                                          warpPoint(70, VxWarpOpDistortion, { 0.1f, 0, 0 }) } } },
                  { small }, 68, &points),
        2u);
    EXPECT_FLOAT_EQ(points.positions[0][0], 1);
    EXPECT_NEAR(points.positions[1][1], -2, 1e-5f);

    // The mouth-size warp's lens on 107 is sized by the mouth: width 1 and height 0.4 over an eye
    // distance of 2, times 0.55.
    const SVxWarpControlPoint mouth = warpPoint(107, VxWarpOpZoom, { 0.7f, 0.665f, 0 }, 5);
    ASSERT_EQ(VxComputeWarpPoints({ { 0x4000, 1.0f, { mouth } } }, { syntheticFace(106) }, 106, &points), 1u);
    const float u = 1.0f / 2 * 0.55f;
    const float v = 0.4f / 2 * 0.55f;
    // Through the single-precision ellipse fit.
    EXPECT_NEAR(points.ellipses[0][0], u * 2, 1e-3f);
    EXPECT_NEAR(points.ellipses[0][1], (u / v) * std::min(1.0f, v / u), 1e-3f);
    // Another warp's point on 107 keeps its own ellipse.
    ASSERT_EQ(VxComputeWarpPoints({ { 8, 1.0f, { mouth } } }, { syntheticFace(106) }, 106, &points), 1u);
    EXPECT_NEAR(points.ellipses[0][0], 10, 1e-3f);
}

TEST(VxWarpControlPointsTest, PointsThatCannotBePlacedAreLeftOut)
{
    SVxWarpPointLists points;
    // Ids past the landmarks, and a point of no op.
    EXPECT_EQ(VxComputeWarpPoints({ { 8, 1.0f,
                                      { warpPoint(106, VxWarpOpDistortion, { 0.1f, 0, 0 }),
                                          warpPoint(-1, VxWarpOpDistortion, { 0.1f, 0, 0 }),
                                          warpPoint(150, VxWarpOpDistortion, { 0.1f, 0, 0 }),
                                          warpPoint(3, VxWarpOpNone, { 0.1f, 0, 0 }) } } },
                  { syntheticFace(106) }, 106, &points),
        0u);
    // A mouth without height makes no lens, and a face without eye distance no points.
    SVxWarpFace shut = syntheticFace(106);
    shut.landmarks[3 * 87 + 1] = shut.landmarks[3 * 93 + 1] = -1;
    EXPECT_EQ(VxComputeWarpPoints({ { 1, 1.0f, { warpPoint(107, VxWarpOpZoom, { 0.7f, 0.665f, 0 }) } } }, { shut },
                  106, &points),
        0u);
    EXPECT_EQ(VxComputeWarpPoints({ { 8, 1.0f,
                                      { warpPoint(3, VxWarpOpDistortion, { std::nanf(""), 0, 0 }),
                                          warpPoint(3, VxWarpOpZoom, { 0.7f, INFINITY, 0 }),
                                          warpPoint(3, VxWarpOpZoom, { 0.7f, 0.75f, 0 }, std::nanf("")) } } },
                  { syntheticFace(106) }, 106, &points),
        0u);
    SVxWarpFace blind = syntheticFace(106);
    blind.eyeDistance = 0;
    EXPECT_EQ(VxComputeWarpPoints({ { 8, 1.0f, { warpPoint(3, VxWarpOpDistortion, { 0.1f, 0, 0 }) } } }, { blind },
                  106, &points),
        0u);
}

TEST(VxWarpControlPointsTest, FacesFromArraysNeedWholeMatchingFaces)
{
    std::vector<float> matrices(32, 0.0f);
    for (int face = 0; face < 2; ++face) {
        for (int i = 0; i < 4; ++i)
            matrices[std::size_t(16 * face + 5 * i)] = 1;
    }
    // Row order: a translation by (0.5, 0, 0) sits in the last column of the first row.
    matrices[16 + 3] = 0.5f;
    std::vector<float> landmarks(636, 0.0f);
    landmarks[3 * 77] = 3;
    landmarks[318 + 3 * 77] = 1;
    const std::vector<SVxWarpFace> faces = VxFacesFromArrays(matrices, landmarks, 106);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_FLOAT_EQ(faces[0].eyeDistance, 3);
    EXPECT_FLOAT_EQ(faces[1].eyeDistance, 1);
    SVxWarpPointLists points;
    ASSERT_EQ(VxComputeWarpPoints({ { 8, 1.0f, { warpPoint(77, VxWarpOpDistortion, { 0.1f, 0, 0 }) } } }, { faces[1] },
                  106, &points),
        1u);
    EXPECT_FLOAT_EQ(points.positions[0][0], 1.5f);

    EXPECT_TRUE(VxFacesFromArrays(matrices, std::vector<float>(318, 0.0f), 106).empty());
    EXPECT_TRUE(VxFacesFromArrays(std::vector<float>(30, 0.0f), std::vector<float>(636, 0.0f), 106).empty());
    EXPECT_TRUE(VxFacesFromArrays(matrices, std::vector<float>(637, 0.0f), 106).empty());
    EXPECT_TRUE(VxFacesFromArrays(matrices, landmarks, 0).empty());
}

TEST(VxWarpBatchesTest, BatchesArePaddedToTheCompiledSizes)
{
    const struct {
        std::size_t count;
        std::size_t largest;
        std::size_t step;
        std::vector<std::array<std::size_t, 3>> batches;
    } cases[] = {
        { 7, 50, 5, { { 0, 10, 3 } } },
        { 50, 50, 5, { { 0, 50, 0 } } },
        { 51, 50, 5, { { 0, 50, 0 }, { 50, 5, 4 } } },
        { 3, 10, 2, { { 0, 4, 1 } } },
        { 12, 10, 2, { { 0, 10, 0 }, { 10, 2, 0 } } },
        { 0, 10, 2, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const std::vector<SVxWarpBatch> batches = VxPlanWarpBatches(c.count, c.largest, c.step);
        ASSERT_EQ(batches.size(), c.batches.size());
        for (std::size_t i = 0; i < batches.size(); ++i) {
            EXPECT_EQ(batches[i].first, c.batches[i][0]);
            EXPECT_EQ(batches[i].size, c.batches[i][1]);
            EXPECT_EQ(batches[i].fillers, c.batches[i][2]);
        }
    }
}
