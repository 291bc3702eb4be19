// The page curl's mesh on the CPU: the rails of the outline for the axis angles and the slanted
// ones, the bend around the cylinder worked out by hand, the far-to-near order, and bounded,
// well-formed meshes over random and degenerate pages.
#include "VxPageCurlMesh_p.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr float kTurnPi = 3.1415927f;
const SVxRectF kPage { -100, 50, 100, -50 };

// The distance R of the default radius fraction on kPage.
constexpr float kRadius = 200 * 0.3f * 0.5f;

bool IsFlat(const SVxCurlMesh& mesh)
{
    for (const SVxCurlVertex& vertex : mesh.vertices) {
        if (vertex.z != 0)
            return false;
    }
    return true;
}

} // namespace

TEST(VxPageCurlMeshTest, LinesMeetAndPointsFallOntoLinesAsWorkedOut)
{
    float foot[2] = { 7, 7 };
    // Onto y = x (x - y = 0) from (2, 0): (1, 1).
    ASSERT_TRUE(VxProjectPointOntoLine(2, 0, 1, -1, 0, foot));
    EXPECT_FLOAT_EQ(foot[0], 1);
    EXPECT_FLOAT_EQ(foot[1], 1);
    // A point on the line is its own foot; a line without direction leaves the point alone.
    ASSERT_TRUE(VxProjectPointOntoLine(3, 3, 1, -1, 0, foot));
    EXPECT_FLOAT_EQ(foot[0], 3);
    foot[0] = 9;
    EXPECT_FALSE(VxProjectPointOntoLine(3, 3, 0, 0, 1, foot));
    EXPECT_FLOAT_EQ(foot[0], 9);

    float x = 5;
    float y = 5;
    // y = 2 (0 x + y - 2) meets x = 3 (x - 3) where the two axis-parallel lines cross.
    ASSERT_TRUE(VxIntersectLines(0, 1, -2, 1, 0, -3, &x, &y));
    EXPECT_FLOAT_EQ(x, 3);
    EXPECT_FLOAT_EQ(y, 2);
    ASSERT_TRUE(VxIntersectLines(1, 0, -3, 0, 1, -2, &x, &y));
    EXPECT_FLOAT_EQ(x, 3);
    EXPECT_FLOAT_EQ(y, 2);
    // y = x meets y = -x + 4 at (2, 2).
    ASSERT_TRUE(VxIntersectLines(1, -1, 0, -1, -1, 4, &x, &y));
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_FLOAT_EQ(y, 2);
    x = 5;
    EXPECT_FALSE(VxIntersectLines(1, -1, 0, 1, -1, 4, &x, &y));
    EXPECT_FLOAT_EQ(x, 5);
}

TEST(VxPageCurlMeshTest, AxisAnglesMakeRailsAlongTwoEdges)
{
    std::vector<SVxCurlVertex> outline;
    // Angle 0 (and 180, 360): rails up the left and right edges at 101 heights.
    for (const float angle : { 0.0f, 180.0f, 360.0f }) {
        ASSERT_EQ(VxBuildCurlOutline(kPage, angle, false, &outline), 202u) << angle;
        EXPECT_FLOAT_EQ(outline[0].x, -100);
        EXPECT_FLOAT_EQ(outline[0].y, -50);
        EXPECT_FLOAT_EQ(outline[101].x, 100);
        EXPECT_FLOAT_EQ(outline[100].y, -50 + 100 * outline[100].v);
        EXPECT_NEAR(outline[100].y, 50, 1e-3);
        EXPECT_FLOAT_EQ(outline[101].u, 1);
        EXPECT_FLOAT_EQ(outline[0].u, 0);
    }
    // Angle 90: rail A the bottom edge from right to left, rail B the top edge.
    ASSERT_EQ(VxBuildCurlOutline(kPage, 90, false, &outline), 202u);
    EXPECT_FLOAT_EQ(outline[0].x, 100);
    EXPECT_FLOAT_EQ(outline[0].y, -50);
    EXPECT_FLOAT_EQ(outline[0].u, 1);
    EXPECT_FLOAT_EQ(outline[101].y, 50);
    EXPECT_FLOAT_EQ(outline[101].v, 1);
    EXPECT_NEAR(outline[100].x, -100, 1e-3);
    // Angle 270: rail A the top edge from left to right; a flipped texture runs v the other way.
    ASSERT_EQ(VxBuildCurlOutline(kPage, 270, true, &outline), 202u);
    EXPECT_FLOAT_EQ(outline[0].x, -100);
    EXPECT_FLOAT_EQ(outline[0].y, 50);
    EXPECT_FLOAT_EQ(outline[0].v, 0);
    EXPECT_FLOAT_EQ(outline[101].y, -50);
    EXPECT_FLOAT_EQ(outline[101].v, 1);
}

TEST(VxPageCurlMeshTest, SlantedStripsRunAtTheAngleBetweenEdgePoints)
{
    std::vector<SVxCurlVertex> outline;
    for (const float angle : { 70.0f, 135.0f, 200.0f, 300.0f }) {
        SCOPED_TRACE(angle);
        const std::size_t count = VxBuildCurlOutline(kPage, angle, false, &outline);
        ASSERT_GE(count, 100u);
        ASSERT_EQ(count % 2, 0u);
        const std::size_t n = count / 2;
        const float slope = std::tan(angle * kTurnPi / 180);
        for (std::size_t k = 0; k < n; ++k) {
            const SVxCurlVertex& a = outline[k];
            const SVxCurlVertex& b = outline[n + k];
            for (const SVxCurlVertex* end : { &a, &b }) {
                // On the page, its texture coordinates where it lies.
                EXPECT_GE(end->x, -100.2f);
                EXPECT_LE(end->x, 100.2f);
                EXPECT_GE(end->y, -50.2f);
                EXPECT_LE(end->y, 50.2f);
                EXPECT_FLOAT_EQ(end->u, end->x / 200 + 0.5f);
                EXPECT_FLOAT_EQ(end->v, end->y / 100 + 0.5f);
            }
            // The strip runs along the fold axis, apart from the far corner's which close onto it.
            if (std::fabs(b.x - a.x) > 1 && k < n - 40)
                EXPECT_NEAR((b.y - a.y) / (b.x - a.x), slope, 0.05f * std::max(1.0f, std::fabs(slope))) << k;
        }
    }
}

TEST(VxPageCurlMeshTest, AtProgressZeroThePageLiesFlat)
{
    for (const float angle : { 0.0f, 70.0f, 90.0f, 135.0f, 200.0f, 270.0f, 300.0f, 360.0f }) {
        for (const EVxCurlMode mode : { EVxCurlMode::Fold, EVxCurlMode::Roll }) {
            SVxCurlMeshParams params;
            params.angle = angle;
            params.mode = mode;
            const SVxCurlMesh mesh = VxBuildCurlMesh(params, kPage);
            EXPECT_FALSE(mesh.vertices.empty()) << angle;
            EXPECT_TRUE(IsFlat(mesh)) << angle;
        }
    }
}

TEST(VxPageCurlMeshTest, AtAngleZeroTheLowerPartWrapsTheCylinderThenLiesFolded)
{
    SVxCurlMeshParams params;
    params.angle = 0;
    params.progress = 0.9f;
    const SVxCurlMesh mesh = VxBuildCurlMesh(params, kPage);
    ASSERT_EQ(mesh.vertices.size(), 400u);
    ASSERT_EQ(mesh.indices.size(), 600u);
    // The axis rises from the bottom edge (start) towards the top edge plus 2R, here nine tenths
    // of the way; strips are horizontal, e = (0, -1).
    const float axisY = -50 + (100 + 2 * kRadius) * 0.9f;
    std::size_t folded = 0;
    std::size_t wrapped = 0;
    for (const SVxCurlVertex& vertex : mesh.vertices) {
        const float flatY = -50 + 100 * vertex.v;
        const float s = axisY - flatY;
        if (s <= 0) {
            EXPECT_FLOAT_EQ(vertex.z, 0);
            EXPECT_NEAR(vertex.y, flatY, 1e-3);
        } else if (s > kTurnPi * kRadius) {
            ++folded;
            EXPECT_NEAR(vertex.z, 2 * kRadius, 1e-3);
            EXPECT_NEAR(vertex.y, axisY + (s - kTurnPi * kRadius), 2e-3);
        } else {
            ++wrapped;
            EXPECT_NEAR(vertex.y, axisY - std::sin(s / kRadius) * kRadius, 2e-3);
            EXPECT_NEAR(vertex.z, (1 - std::cos(s / kRadius)) * kRadius, 2e-3);
        }
    }
    EXPECT_GT(folded, 0u);
    EXPECT_GT(wrapped, 0u);
    // Far to near: the quads' C1 and C3 depths never fall.
    for (std::size_t q = 1; q < mesh.vertices.size() / 4; ++q) {
        const float before = mesh.vertices[4 * q - 3].z + mesh.vertices[4 * q - 1].z;
        const float now = mesh.vertices[4 * q + 1].z + mesh.vertices[4 * q + 3].z;
        EXPECT_LE(before, now);
    }
    for (std::size_t q = 0; q < 100; ++q) {
        const std::uint16_t expected[6] = { std::uint16_t(4 * q), std::uint16_t(4 * q + 2), std::uint16_t(4 * q + 1),
            std::uint16_t(4 * q + 1), std::uint16_t(4 * q + 2), std::uint16_t(4 * q + 3) };
        for (int i = 0; i < 6; ++i)
            ASSERT_EQ(mesh.indices[6 * q + i], expected[i]);
    }
}

TEST(VxPageCurlMeshTest, RollingBeyondOneTurnShrinksTheRadius)
{
    SVxCurlMeshParams params;
    params.angle = 0;
    params.progress = 1;
    params.mode = EVxCurlMode::Roll;
    params.radiusFraction = 0.1f;
    const float radius = 200 * 0.3f * 0.1f;
    const SVxCurlMesh mesh = VxBuildCurlMesh(params, kPage);
    const float axisY = -50 + 100 + 2 * radius;
    std::size_t inner = 0;
    for (const SVxCurlVertex& vertex : mesh.vertices) {
        const float s = axisY - (-50 + 100 * vertex.v);
        const float amplitude = s > 2 * kTurnPi * radius ? radius * 0.5f : radius;
        inner += s > 2 * kTurnPi * radius ? 1 : 0;
        EXPECT_NEAR(vertex.z, (1 - std::cos(s / radius)) * amplitude, 2e-3);
        // Every vertex stays within the cylinder.
        EXPECT_LE(vertex.z, 2 * radius + 1e-3f);
    }
    EXPECT_GT(inner, 0u);
}

TEST(VxPageCurlMeshTest, FlatQuadsFaceAwayFromTheCameraAndCurledOnesTurn)
{
    SVxCurlMeshParams params;
    params.angle = 0;
    params.progress = 0.3f;
    const SVxCurlMesh mesh = VxBuildCurlMesh(params, kPage);
    for (const SVxCurlVertex& vertex : mesh.vertices) {
        const float length = std::sqrt(vertex.nx * vertex.nx + vertex.ny * vertex.ny + vertex.nz * vertex.nz);
        EXPECT_NEAR(length, 1, 1e-4);
        EXPECT_NEAR(vertex.nx, 0, 1e-5);
        if (vertex.z == 0 && vertex.v > 0.9f)
            EXPECT_NEAR(vertex.nz, -1, 1e-4);
    }
}

TEST(VxPageCurlMeshTest, RandomAndDegeneratePagesGiveBoundedWellFormedMeshes)
{
    std::mt19937 random(110);
    std::uniform_real_distribution<float> angle(-30, 400);
    std::uniform_real_distribution<float> unit(0, 1);
    std::uniform_real_distribution<float> size(-50, 4000);
    const float inf = std::numeric_limits<float>::infinity();
    const SVxRectF degenerate[] = { { 0, 0, 0, 0 }, { 10, 5, 10, -5 }, { -5, 0, 5, 0 }, { 5, 5, -5, -5 },
        { -inf, 1, 1, -1 }, { -1, 1, 1, std::nanf("") }, { -1e-6f, 1e-6f, 1e-6f, -1e-6f } };
    for (int round = 0; round < 600; ++round) {
        SVxCurlMeshParams params;
        params.angle = round % 20 == 0 ? float(90 * (round / 20 % 5)) : angle(random);
        params.radiusFraction = round % 13 == 0 ? 0.0f : unit(random);
        params.progress = round % 7 == 0 ? 1.0f : unit(random);
        params.mode = round % 2 ? EVxCurlMode::Roll : EVxCurlMode::Fold;
        params.flip = round % 3 == 0;
        const float width = size(random);
        const float height = size(random);
        const SVxRectF page = round % 10 == 0 ? degenerate[round / 10 % 7]
                                              : SVxRectF { -width / 2, height / 2, width / 2, -height / 2 };
        const SVxCurlMesh mesh = VxBuildCurlMesh(params, page);
        SCOPED_TRACE(testing::Message() << "angle " << params.angle << " page " << page.left << "," << page.top);
        ASSERT_EQ(mesh.vertices.size() % 4, 0u);
        ASSERT_EQ(mesh.indices.size(), mesh.vertices.size() / 4 * 6);
        ASSERT_LE(mesh.vertices.size() / 4, 300u);
        for (const SVxCurlVertex& vertex : mesh.vertices) {
            for (const float value : { vertex.x, vertex.y, vertex.z, vertex.u, vertex.v, vertex.nx, vertex.ny, vertex.nz })
                ASSERT_TRUE(std::isfinite(value));
        }
        for (const std::uint16_t index : mesh.indices)
            ASSERT_LT(index, mesh.vertices.size());
    }
}
