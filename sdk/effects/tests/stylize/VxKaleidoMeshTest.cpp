// The kaleidoscopes' meshes built on the CPU: the sampled triangle and wedge, the hexagons kept
// against the whole grid they are cut from, and bounded, well-formed meshes over random and
// degenerate parameters.
#include "VxKaleidoMesh_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Ties the frame's height to a hexagon's circumradius s in these tests: height 1080 at zDist 1
// gives s = 2160 / sqrt 3, about 1247 pixels.
constexpr float kSqrt3 = 1.7320508f;

// Every hexagon centre (in pixels) of the whole grid of "kaleido", in build order.
std::vector<std::array<float, 2>> AllCentres(const SVxKaleidoFrame& frame, float zDist, float cx, float cy, float rotation)
{
    // Truncation sets how far the grid reaches: zDist 39.9 gives n = 39, so i and j each run from
    // -44 to 44 (89 * 89 centres), while 0.5 gives n = 0 and 11 * 11 centres.
    const int n = int(zDist);
    const float s = (2.0f * float(frame.height) / kSqrt3) / zDist;
    const float theta = rotation / 360.0f * 2.0f * 3.14159265f;
    std::vector<std::array<float, 2>> centres;
    for (int i = -5 - n; i <= n + 5; ++i) {
        for (int j = -5 - n; j <= n + 5; ++j) {
            // A step of i moves 3s sideways and a step of j moves (1.5s, sqrt 3 / 2 * s). Together
            // they span exactly one hexagon's area, so the hexagons tile without gaps. The extra
            // sqrt 3 / 4 * s means that (cx, cy) is never itself a centre.
            const float x = 3.0f * s * float(i) + 1.5f * s * float(j);
            const float y = kSqrt3 / 2.0f * s * float(j) + kSqrt3 / 4.0f * s;
            centres.push_back({ cx * frame.proxyScale + x * std::cos(theta) - y * std::sin(theta),
                cy * frame.proxyScale + x * std::sin(theta) + y * std::cos(theta) });
        }
    }
    return centres;
}

bool Touches(const std::array<float, 2>& centre, float s, const SVxKaleidoFrame& frame)
{
    // Clamping gives the frame point nearest to the centre, so the test is on the circumscribed
    // circle, not on the hexagon's edges. With s = 139, a centre at (-100, 50) lies 100 from (0,
    // 50) and counts; a centre inside the frame has distance 0.
    const float nx = std::clamp(centre[0], 0.0f, float(frame.width));
    const float ny = std::clamp(centre[1], 0.0f, float(frame.height));
    return std::hypot(centre[0] - nx, centre[1] - ny) <= s;
}

// The ASSERTs leave only this helper at the first bad element; the calling test carries on with
// its own checks.
void ExpectWellFormed(const SVxKaleidoMesh& mesh)
{
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    for (const std::uint32_t index : mesh.indices)
        ASSERT_LT(index, mesh.vertices.size());
    for (const SVxKaleidoVertex& vertex : mesh.vertices) {
        ASSERT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y));
        ASSERT_TRUE(std::isfinite(vertex.u) && std::isfinite(vertex.v));
    }
}

} // namespace

TEST(VxKaleidoMeshTest, EveryHexagonShowsTheUprightTriangleOfTheFrame)
{
    const SVxKaleidoFrame frame { 1920, 1080, 1.0f };
    const SVxKaleidoMesh mesh = VxHexagonMesh(frame, 1.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_FALSE(mesh.vertices.empty());
    // Seven vertices per hexagon: the centre first, then six rim corners. The loop below steps
    // from centre to centre by relying on this.
    ASSERT_EQ(mesh.vertices.size() % 7, 0u);
    // Apex at the middle of the top edge, base corners on the bottom edge, H / sqrt 3 either side.
    const float halfBase = 1080.0f / kSqrt3 / 1920.0f;
    for (std::size_t h = 0; h < mesh.vertices.size(); h += 7) {
        EXPECT_NEAR(mesh.vertices[h].u, 0.5f, 1e-6f);
        EXPECT_NEAR(mesh.vertices[h].v, 1.0f, 1e-6f);
        for (std::size_t k = 0; k < 6; ++k) {
            const SVxKaleidoVertex& rim = mesh.vertices[h + 1 + k];
            // Even rims take the left base corner and odd rims the right one, so neighbouring
            // triangles mirror each other. Here halfBase is about 0.325, giving u = 0.175 and
            // 0.825.
            EXPECT_NEAR(rim.u, k % 2 == 0 ? 0.5f - halfBase : 0.5f + halfBase, 1e-5f);
            EXPECT_NEAR(rim.v, 0.0f, 1e-6f);
        }
    }
    // A regular hexagon of circumradius 2H / sqrt 3 pixels: rim 0 lies that far right of the centre.
    const float s = 2.0f * 1080.0f / kSqrt3;
    // Positions run from -1 to 1 across the frame, so half the width or height turns a difference
    // into pixels. Rim 1 sits at 60 degrees, s * sqrt 3 / 2 = 1080 pixels from the centre in y.
    EXPECT_NEAR((mesh.vertices[1].x - mesh.vertices[0].x) * 960.0f, s, 0.05f);
    EXPECT_NEAR((mesh.vertices[2].y - mesh.vertices[0].y) * 540.0f, s * kSqrt3 / 2.0f, 0.05f);
}

TEST(VxKaleidoMeshTest, KeepsExactlyTheHexagonsOfTheGridThatReachIntoTheFrame)
{
    struct SCase {
        SVxKaleidoFrame frame;
        float zDist;
        float cx;
        float cy;
        float rotation;
    };
    // The last case moves the grid so far away that nothing is kept: its outermost centre is about
    // 5090 pixels from (5000, 5000), but the frame's nearest corner is about 6370 away.
    const SCase cases[] = {
        { { 1920, 1080, 1.0f }, 1.0f, 0.0f, 0.0f, 0.0f },
        { { 1920, 1080, 1.0f }, 0.5f, 0.0f, 0.0f, 0.0f },
        { { 1920, 1080, 1.0f }, 39.9f, 0.0f, 0.0f, 0.0f },
        { { 1080, 1920, 0.5f }, 7.3f, 300.0f, -200.0f, 33.0f },
        { { 640, 360, 1.0f }, 3.0f, 5000.0f, 5000.0f, -120.0f },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zDist " << c.zDist << " rotation " << c.rotation);
        const SVxKaleidoMesh mesh = VxHexagonMesh(c.frame, c.zDist, c.cx, c.cy, c.rotation);
        ExpectWellFormed(mesh);
        const float s = (2.0f * float(c.frame.height) / kSqrt3) / c.zDist;
        std::vector<std::array<float, 2>> expected;
        for (const auto& centre : AllCentres(c.frame, c.zDist, c.cx, c.cy, c.rotation)) {
            if (Touches(centre, s, c.frame))
                expected.push_back(centre);
        }
        // The counts must agree before centres are compared by index. Comparing pairwise also
        // requires the mesh to keep the grid's build order, with 18 indices for the six triangles
        // of each hexagon.
        ASSERT_EQ(mesh.vertices.size(), expected.size() * 7);
        EXPECT_EQ(mesh.indices.size(), expected.size() * 18);
        for (std::size_t h = 0; h < expected.size(); ++h) {
            EXPECT_NEAR((mesh.vertices[h * 7].x + 1.0f) / 2.0f * float(c.frame.width), expected[h][0], 0.05f);
            EXPECT_NEAR((mesh.vertices[h * 7].y + 1.0f) / 2.0f * float(c.frame.height), expected[h][1], 0.05f);
        }
    }
}

TEST(VxKaleidoMeshTest, TheFanHasTwoMirroredWedgesPerWholeSliceReachingTwiceTheWidth)
{
    struct SCase {
        SVxKaleidoFrame frame;
        float slices;
        std::size_t wedges;
    };
    // Only whole slices count: 2.9 gives 2 slices and so 4 wedges, and 0.5 gives none.
    const SCase cases[] = { { { 1920, 1080, 1.0f }, 6.0f, 12 }, { { 1920, 1080, 1.0f }, 2.9f, 4 },
        { { 1080, 1920, 1.0f }, 6.0f, 12 }, { { 1920, 1080, 1.0f }, 0.5f, 0 } };
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame.width << "x" << c.frame.height << " slices " << c.slices);
        const SVxKaleidoMesh mesh = VxFanMesh(c.frame, c.slices, 100.0f, 50.0f, 10.0f);
        ExpectWellFormed(mesh);
        ASSERT_EQ(mesh.indices.size(), c.wedges * 3);
        if (!c.wedges)
            continue;
        // The centre, one rim per wedge, and a closing rim that repeats the first one's place,
        // which the last check of the loop body confirms.
        ASSERT_EQ(mesh.vertices.size(), c.wedges + 2);
        const SVxKaleidoVertex& centre = mesh.vertices[0];
        EXPECT_NEAR(centre.u, 100.0f / float(c.frame.width), 1e-6f);
        EXPECT_NEAR(centre.v, 50.0f / float(c.frame.height), 1e-6f);
        for (std::size_t i = 1; i <= c.wedges; ++i) {
            const SVxKaleidoVertex& rim = mesh.vertices[i];
            const float dx = (rim.x - centre.x) / 2.0f * float(c.frame.width);
            const float dy = (rim.y - centre.y) / 2.0f * float(c.frame.height);
            EXPECT_NEAR(std::hypot(dx, dy), 2.0f * float(c.frame.width), 0.5f);
            // Alternate rims point at the first wedge's two corners.
            const SVxKaleidoVertex& same = mesh.vertices[i % 2 == 1 ? 1 : 2];
            EXPECT_FLOAT_EQ(rim.u, same.u);
            EXPECT_FLOAT_EQ(rim.v, same.v);
        }
        EXPECT_FLOAT_EQ(mesh.vertices.back().x, mesh.vertices[1].x);
    }
}

TEST(VxKaleidoMeshTest, RandomAndDegenerateParametersGiveBoundedWellFormedMeshes)
{
    std::mt19937 random(106);
    std::uniform_real_distribution<float> zDists(-5.0f, 1000.0f);
    std::uniform_real_distribution<float> slices(-30.0f, 60.0f);
    std::uniform_real_distribution<float> centres(-6000.0f, 6000.0f);
    std::uniform_real_distribution<float> turns(-720.0f, 720.0f);
    const float odd[] = { 0.0f, -0.0f, 1e-30f, 1e30f, INFINITY, -INFINITY, NAN };
    const SVxKaleidoFrame frames[] = { { 64, 36, 1.0f }, { 36, 64, 0.5f }, { 1, 1, 1.0f }, { 0, 10, 1.0f } };
    // Every fifth round takes its parameters from odd. Since 5 and 7 share no factor, round % 7
    // still reaches all seven values; round 15 pairs the zero-width frame with z = -0, n = 1e30
    // and cx = -infinity.
    for (int round = 0; round < 300; ++round) {
        const SVxKaleidoFrame& frame = frames[round % 4];
        const bool degenerate = round % 5 == 0;
        const float z = degenerate ? odd[round % 7] : zDists(random);
        const float n = degenerate ? odd[(round / 5) % 7] : slices(random);
        const float cx = degenerate && round % 2 ? odd[(round / 3) % 7] : centres(random);
        const float cy = centres(random);
        const float turn = turns(random);
        SCOPED_TRACE(::testing::Message() << "round " << round << " z " << z << " slices " << n);
        const SVxKaleidoMesh honeycomb = VxHexagonMesh(frame, z, cx, cy, turn);
        ExpectWellFormed(honeycomb);
        // At most the frame's area in hexagons of the smallest size, with a ring of border ones.
        const float s = 2.0f * float(frame.height) / kSqrt3 / 1000.0f;
        // The divisor is a hexagon's area at zDist 1000, the largest drawn, so a 64 x 36 frame
        // allows about 517,000. Infinite and huge odd values must stay under the same bound.
        const float bound = (float(frame.width) + 4 * s) * (float(frame.height) + 4 * s) / (1.5f * kSqrt3 * s * s) + 64;
        EXPECT_LE(float(honeycomb.vertices.size() / 7), bound);
        const SVxKaleidoMesh fan = VxFanMesh(frame, n, cx, cy, turn);
        ExpectWellFormed(fan);
        // 48 wedges are 24 slices, although n is drawn up to 60 and can be infinite.
        EXPECT_LE(fan.indices.size(), 48u * 3u);
    }
}
