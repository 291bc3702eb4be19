// The human mask's face regions in plain geometry: each region's polygon from its landmarks or
// offset vertices, the fall-back between landmark sets, region 7's gate, region 8's forehead arcs,
// the projected ellipses and the scale transform.
#include "VxHumanMaskRegions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kRegionImageWidth = 200;
constexpr float kRegionImageHeight = 100;

// A face whose landmark k sits at pixel (k, 2k) (so at NDC (k / 100 − 1, 1 − k / 25)) and whose
// vertex k is (k, k / 2, 0), with an identity model matrix.
SVxHumanMaskPerson regionFace(int points)
{
    SVxHumanMaskPerson face;
    for (int k = 0; k < points; ++k) {
        face.landmarks2D.insert(face.landmarks2D.end(), { float(k), float(2 * k) });
        face.landmarks3D.insert(face.landmarks3D.end(), { float(k), float(k) / 2, 0.0f });
    }
    face.groups = { CVxVector4D { 1, 0, 0, 0 }, CVxVector4D { 0, 1, 0, 0 }, CVxVector4D { 0, 0, 1, 0 },
        CVxVector4D { 0, 0, 0, 1 } };
    return face;
}

CVxPointF ndcOf(int k)
{
    return { 2 * float(k) / kRegionImageWidth - 1, 1 - 4 * float(k) / kRegionImageHeight };
}

CVxRefPtr<CVxHumanMaskLandmarks> regionLandmarks(int set0Faces, int set1Faces)
{
    CVxRefPtr<CVxHumanMaskLandmarks> landmarks(new CVxHumanMaskLandmarks);
    landmarks->detection() = { std::int32_t(kRegionImageWidth), std::int32_t(kRegionImageHeight), 0, 0 };
    for (int i = 0; i < set0Faces; ++i)
        landmarks->groups()[0].people.push_back(regionFace(106));
    for (int i = 0; i < set1Faces; ++i)
        landmarks->groups()[1].people.push_back(regionFace(134));
    return landmarks;
}

std::vector<SVxMaskRegion> regionsOf(int id, const CVxHumanMaskLandmarks* landmarks, const CVxMatrix4x4& vp = {})
{
    CVxMaskGeneratorRegionInfo info;
    const SVxHumanMaskRegion* region = VxFindHumanMaskRegion(id);
    EXPECT_NE(region, nullptr);
    if (!region)
        return {};
    if (id == 8)
        VxAddFaceOutlineRegion(info, landmarks, *region);
    else
        VxAddHumanMaskRegion(info, landmarks, vp, *region);
    return info.regions();
}

TEST(VxHumanMaskRegionsTest, LandmarkPolygonsFollowTheirListsInEachSet)
{
    struct SCase {
        int id, set0Faces, set1Faces;
        std::vector<int> landmarks;
    };
    const SCase cases[] = {
        { 2, 1, 1, { 52, 53, 72, 54, 55, 56, 73, 57 } },
        { 2, 0, 1, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11 } },
        { 3, 1, 0, { 58, 59, 75, 60, 61, 62, 76, 63 } },
        { 4, 1, 1, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11 } },
        { 5, 1, 0, { 58, 59, 75, 60, 61, 62, 76, 63 } },
        { 0, 0, 1, { 44, 45, 46, 47, 48, 49, 50, 56 } },
        { 1, 0, 1, { 63, 62, 61, 60, 59, 58, 57, 69 } },
        { 13, 1, 0, { 43, 78, 80, 82, 47, 48, 49, 50, 51, 83, 81, 79 } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "region " << c.id << " with faces " << c.set0Faces << ", " << c.set1Faces);
        const CVxRefPtr<CVxHumanMaskLandmarks> landmarks = regionLandmarks(c.set0Faces, c.set1Faces);
        const std::vector<SVxMaskRegion> regions = regionsOf(c.id, landmarks.get());
        ASSERT_EQ(regions.size(), 1u);
        ASSERT_EQ(regions[0].regionType, VxMaskRegionPolygon);
        ASSERT_EQ(regions[0].points.size(), c.landmarks.size() * 2);
        for (std::size_t i = 0; i < c.landmarks.size(); ++i) {
            EXPECT_FLOAT_EQ(regions[0].points[2 * i], ndcOf(c.landmarks[i]).x) << i;
            EXPECT_FLOAT_EQ(regions[0].points[2 * i + 1], ndcOf(c.landmarks[i]).y) << i;
        }
    }
}

TEST(VxHumanMaskRegionsTest, OffsetPolygonsMoveVerticesByTheFaceScaleAndProject)
{
    // Set 0's face scale is |vertex 77 − vertex 74| = |(3, 1.5, 0)|.
    const float scale = std::sqrt(3.0f * 3.0f + 1.5f * 1.5f);
    const CVxRefPtr<CVxHumanMaskLandmarks> landmarks = regionLandmarks(1, 0);
    // A view-projection that halves x and y, so the projection shows.
    const CVxMatrix4x4 vp(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    const std::vector<SVxMaskRegion> regions = regionsOf(9, landmarks.get(), vp);
    ASSERT_EQ(regions.size(), 1u);
    const float expected[][3] = { { 52, -0.05f, -0.17f }, { 55, 0, -0.17f }, { 55, 0, -0.29f }, { 56, 0, -0.34f },
        { 57, 0, -0.34f }, { 52, -0.05f, -0.27f } };
    ASSERT_EQ(regions[0].points.size(), 12u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(regions[0].points[2 * i], 0.5f * (expected[i][0] + scale * expected[i][1]), 1e-4f) << i;
        EXPECT_NEAR(regions[0].points[2 * i + 1], 0.5f * (expected[i][0] / 2 + scale * expected[i][2]), 1e-4f) << i;
    }
    // Scale (1, 1): no transform.
    EXPECT_EQ(regions[0].scaleX, 1.0f);
    EXPECT_EQ(regions[0].anchorX, 0.0f);
    EXPECT_EQ(regions[0].anchorY, 0.0f);
}

TEST(VxHumanMaskRegionsTest, SetsFallBackInTheirOrder)
{
    // Both sets: region 0 takes set 0's offset polygon, region 6 set 1's landmarks.
    const CVxRefPtr<CVxHumanMaskLandmarks> both = regionLandmarks(1, 1);
    EXPECT_EQ(regionsOf(0, both.get())[0].points.size(), 12u);
    EXPECT_EQ(regionsOf(6, both.get())[0].points.size(), 2u * (17 + 15));
    // Only set 1: regions 9 to 13 have no part for it.
    const CVxRefPtr<CVxHumanMaskLandmarks> only1 = regionLandmarks(0, 1);
    for (int id = 9; id <= 13; ++id)
        EXPECT_TRUE(regionsOf(id, only1.get()).empty()) << id;
    // No landmarks at all, and ids outside the table.
    EXPECT_TRUE(regionsOf(2, nullptr).empty());
    EXPECT_EQ(VxFindHumanMaskRegion(-1), nullptr);
    EXPECT_EQ(VxFindHumanMaskRegion(16), nullptr);
    // Two faces give two entries, in their order.
    const CVxRefPtr<CVxHumanMaskLandmarks> two = regionLandmarks(2, 0);
    two->groups()[0].people[1].landmarks2D[2 * 52] = 150;
    const std::vector<SVxMaskRegion> regions = regionsOf(2, two.get());
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_FLOAT_EQ(regions[1].points[0], 0.5f);
}

TEST(VxHumanMaskRegionsTest, RegionSevenSkipsFacesWithAShutMouth)
{
    // Set 0: r = |v102 − v98| / |v84 − v90|, here opening / 6; faces below r = 0.1 are skipped.
    for (const auto& [opening, kept] : { std::pair<float, bool> { 0.59f, false }, { 0.61f, true }, { 6.0f, true } }) {
        const CVxRefPtr<CVxHumanMaskLandmarks> landmarks = regionLandmarks(1, 0);
        std::vector<float>& v = landmarks->groups()[0].people[0].landmarks3D;
        // Vertex 102 moved onto vertex 98 plus the opening along x: |A| = opening, |B| = |(6, 3, 0)|.
        v[3 * 102] = 98 + opening * std::sqrt(45.0f) / 6;
        v[3 * 102 + 1] = 49;
        EXPECT_EQ(regionsOf(7, landmarks.get()).size(), kept ? 1u : 0u) << opening;
    }
}

TEST(VxHumanMaskRegionsTest, FaceOutlineClosesOverTheForehead)
{
    const CVxRefPtr<CVxHumanMaskLandmarks> landmarks = regionLandmarks(1, 0);
    const std::vector<SVxMaskRegion> regions = regionsOf(8, landmarks.get());
    ASSERT_EQ(regions.size(), 1u);
    const std::vector<float>& p = regions[0].points;
    ASSERT_EQ(p.size(), 58u * 2);
    EXPECT_FLOAT_EQ(p[2 * 33], p[2 * 32]);
    EXPECT_FLOAT_EQ(p[2 * 33 + 1], p[2 * 32 + 1]);
    // The arcs meet at T = (L55 + L58) − L87; the polygon ends on L0.
    const CVxPointF top { ndcOf(55).x + ndcOf(58).x - ndcOf(87).x, ndcOf(55).y + ndcOf(58).y - ndcOf(87).y };
    EXPECT_NEAR(p[2 * 45], top.x, 1e-5f);
    EXPECT_NEAR(p[2 * 45 + 1], top.y, 1e-5f);
    EXPECT_FLOAT_EQ(p[2 * 57], ndcOf(0).x);
    // Scaled (0.98, 1.4) about the centroid.
    float sumX = 0;
    for (std::size_t i = 0; i < 58; ++i)
        sumX += p[2 * i];
    EXPECT_FLOAT_EQ(regions[0].scaleX, 0.98f);
    EXPECT_FLOAT_EQ(regions[0].scaleY, 1.4f);
    EXPECT_NEAR(regions[0].anchorX, sumX / 58, 1e-5f);
}

TEST(VxHumanMaskRegionsTest, CheekEllipsesCarryTheirCentreAsAnchor)
{
    const CVxRefPtr<CVxHumanMaskLandmarks> landmarks = regionLandmarks(1, 0);
    const float scale = std::sqrt(3.0f * 3.0f + 1.5f * 1.5f);
    // Projected into the unit square, where the rim's fit is well conditioned.
    const CVxMatrix4x4 vp(0.01f, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    for (const auto& [id, dx] : { std::pair<int, float> { 11, -0.32f }, { 12, 0.32f } }) {
        const std::vector<SVxMaskRegion> regions = regionsOf(id, landmarks.get(), vp);
        ASSERT_EQ(regions.size(), 1u);
        const SVxMaskRegion& e = regions[0];
        EXPECT_EQ(e.regionType, VxMaskRegionEllipse);
        EXPECT_NEAR(e.ellipse.centerX, 0.01f * (49 + scale * dx), 1e-4f);
        EXPECT_NEAR(e.ellipse.centerY, 0.01f * (24.5f + scale * 0.05f), 1e-4f);
        EXPECT_NEAR(std::max(e.ellipse.a, e.ellipse.b), 0.01f * 0.36f * scale, 1e-4f);
        EXPECT_NEAR(std::min(e.ellipse.a, e.ellipse.b), 0.01f * 0.18f * scale, 1e-4f);
        EXPECT_EQ(e.anchorX, e.ellipse.centerX);
        EXPECT_EQ(e.anchorY, e.ellipse.centerY);
        EXPECT_EQ(e.scaleX, 1.0f);
    }
}

} // namespace
