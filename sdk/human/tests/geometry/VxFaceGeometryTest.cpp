/*
 * Checks the measurements taken from face geometry: head angles from landmarks, lip closing and
 * mouth openness from the mesh, and blinks and rises from short histories of values. The inputs
 * are built from the face template, turned or with the lips set a known distance apart, so the
 * expected results can be calculated.
 */
#include "VxFaceActions.h"
#include "VxFaceLips.h"
#include "VxFaceTemplate.h"
#include "VxHeadAngles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<float> templateLandmarks(float turn)
{
    std::vector<float> points;
    for (int i = 0; i < 106; ++i) {
        const auto v = VxFaceTemplateVertex(i);
        // A turn about the vertical axis, seen from far away.
        points.insert(points.end(), { v[0] * std::cos(turn) + v[2] * std::sin(turn) + 640, v[1] + 360 });
    }
    return points;
}

std::vector<float> templateMesh()
{
    std::vector<float> mesh(VxFaceTemplate106.begin(), VxFaceTemplate106.end());
    // The mesh is a flat list of x, y, z, so y stands at 1, 4, 7 and so on.
    for (std::size_t i = 1; i < mesh.size(); i += 3)
        mesh[i] = -mesh[i]; // view coordinates: y up
    return mesh;
}

// Sets the three inner lip pairs of a y-up mesh gap apart, centred on y = 0.
void openLips(std::vector<float>& mesh, float gap)
{
    for (const auto& [upper, lower] : { std::pair { 97, 103 }, std::pair { 98, 102 }, std::pair { 99, 101 } }) {
        mesh[std::size_t(upper) * 3 + 1] = gap / 2;
        mesh[std::size_t(lower) * 3 + 1] = -gap / 2;
        // The lower vertex takes the upper one's x and z, so the distance between the two is
        // exactly the gap.
        mesh[std::size_t(lower) * 3] = mesh[std::size_t(upper) * 3];
        mesh[std::size_t(lower) * 3 + 2] = mesh[std::size_t(upper) * 3 + 2];
    }
}

} // namespace

TEST(VxHeadAnglesTest, AFrontalFaceIsLevelAndATurnedOneHasYaw)
{
    const SVxHeadAngles frontal = VxEstimateHeadAngles(templateLandmarks(0));
    EXPECT_NEAR(frontal.yaw, 0.0f, 1e-4f);
    EXPECT_NEAR(frontal.roll, 0.0f, 1e-3f);
    const SVxHeadAngles turned = VxEstimateHeadAngles(templateLandmarks(0.5f));
    EXPECT_GT(std::fabs(turned.yaw), 0.01f);
    // The sign of a turn is left open above; here the opposite turn must give the opposite yaw.
    EXPECT_NEAR(VxEstimateHeadAngles(templateLandmarks(-0.5f)).yaw, -turned.yaw, 1e-4f);

    std::vector<float> odd = templateLandmarks(0.5f);
    // An odd count cannot be split into x, y pairs, and the estimate answers zero for all three
    // angles.
    odd.push_back(0);
    const SVxHeadAngles none = VxEstimateHeadAngles(odd);
    EXPECT_EQ(none.yaw, 0.0f);
    EXPECT_EQ(none.pitch, 0.0f);
    EXPECT_EQ(none.roll, 0.0f);
}

TEST(VxFaceLipsTest, NearlyClosedLipsCloseInProportionAndCrossedOnesSnap)
{
    const struct {
        float gap;
        float keptFraction; // of each vertex's distance from its pair's midpoint
    } cases[] = { { 1.5f, 0.3f }, { 6.0f, 1.0f }, { -1.0f, 0.0f }, { 0.0f, 0.0f } };
    // With a limit of 5, a gap of 1.5 keeps 1.5 / 5 = 0.3 of itself, so the upper vertex goes from
    // 0.75 to 0.225. A gap of 6 is over the limit and stays, and a negative one, where the lips
    // cross, collapses to the midpoint.
    for (const auto& c : cases) {
        SVxFaceDetection face;
        face.meshVertices = templateMesh();
        openLips(face.meshVertices, c.gap);
        VxCloseFaceLips(face, 5.0f);
        EXPECT_NEAR(face.meshVertices[97 * 3 + 1], c.gap / 2 * c.keptFraction, 1e-6f) << c.gap;
        EXPECT_NEAR(face.meshVertices[103 * 3 + 1], -c.gap / 2 * c.keptFraction, 1e-6f) << c.gap;
        EXPECT_EQ(face.meshVertices[100 * 3 + 1], templateMesh()[100 * 3 + 1]) << "vertex 100 never moves";
    }
}

TEST(VxFaceActionsTest, MouthOpennessAndTheExpressionAction)
{
    SVxHumanDetectionData result;
    SVxFaceDetection withMesh;
    withMesh.meshVertices = templateMesh();
    openLips(withMesh.meshVertices, 8.0f);
    withMesh.expression[57] = 0.75f;
    // The second face has no mesh, and its openness must come out as 0.
    result.faces = { withMesh, SVxFaceDetection() };
    VxFaceMouthOpenness(result);
    VxFaceCopyExpressionAction(result);
    // The template's eye centres are 64 apart.
    EXPECT_FLOAT_EQ(result.faces[0].faceActions[VxFaceAction::MouthOpenness], 8.0f / 64.0f * 1.2f);
    EXPECT_EQ(result.faces[1].faceActions[VxFaceAction::MouthOpenness], 0.0f);
    EXPECT_EQ(result.faces[0].faceActions[VxFaceAction::Expression], 0.75f);
}

TEST(VxFaceActionsTest, BlinksAndRisesInHistories)
{
    const std::vector<float> steady = { 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f };
    // A blink is a dip that recovers. A slow decline or an eye that stays nearly shut is not one.
    const struct {
        std::vector<float> history;
        bool blink;
    } eyes[] = {
        { { 0.3f, 0.3f, 0.3f, 0.1f, 0.3f, 0.3f }, true },
        { { 0.3f, 0.3f, 0.1f, 0.3f, 0.3f }, false }, // five values never show one
        { steady, false },
        { { 0.3f, 0.29f, 0.28f, 0.27f, 0.26f, 0.25f }, false },
        { { 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f }, false },
    };
    for (const auto& e : eyes) {
        // The eyes are passed in both orders because a blink of either one is enough.
        EXPECT_EQ(VxBlinkInHistory(e.history, steady), e.blink);
        EXPECT_EQ(VxBlinkInHistory(steady, e.history), e.blink);
    }
    // 182 is 12 above the minimum of 170, while 179 is just 9 above it. The falling series passes
    // because its minimum counts as 180, and its last value is still 11 above that.
    EXPECT_TRUE(VxRisesInHistory({ 170, 175, 182 }));
    EXPECT_FALSE(VxRisesInHistory({ 170, 175, 179 }));
    EXPECT_TRUE(VxRisesInHistory({ 200, 195, 191 })) << "the minimum is taken with 180";
    EXPECT_FALSE(VxRisesInHistory({}));

    SVxFaceDetection face;
    face.landmarkScores.assign(106, 0.5f);
    EXPECT_FLOAT_EQ(VxLandmarkScoreDeficit(face), 0.5f);
}
