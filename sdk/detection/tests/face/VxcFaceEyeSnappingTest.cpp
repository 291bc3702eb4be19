/*
 * Checks when an eye's lid points are pulled together, on synthetic faces whose eye openness is
 * set directly. Each test builds a face, runs the snapping in place and then compares the heights
 * of paired lid points, since equal heights mark a closed eye. The first test covers the openness
 * threshold and the angle window, the second the additional point set and its flag.
 */
#include "VxcFaceEyeSnapping.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An eye of width 100 along y = 0 (corners at indices wide0 and wide1) whose lid pairs stand
// opening x 100 apart, so that its openness is exactly opening.
void placeEye(SVxcPoint2f* points, int wide0, int wide1, int lidA0, int lidA1, int lidB0, int lidB1, float x,
    float opening)
{
    points[wide0] = { x, 0 };
    points[wide1] = { x + 100, 0 };
    points[lidA0] = { x + 40, -50 * opening };
    points[lidA1] = { x + 40, 50 * opening };
    points[lidB0] = { x + 60, -50 * opening };
    points[lidB1] = { x + 60, 50 * opening };
}

SVxcFaceResult faceWithEyes(float firstOpening, float secondOpening, float angle)
{
    SVxcFaceResult face {};
    placeEye(face.points, 52, 55, 54, 56, 53, 57, 0, firstOpening);
    placeEye(face.points, 58, 61, 60, 62, 59, 63, 200, secondOpening);
    // This pair lies 6 apart whatever the opening, so it can meet only if snapping moves it along
    // with the first eye's lids.
    face.points[72] = { 50, -3 };
    face.points[73] = { 50, 3 };
    face.poseAngles[0] = angle;
    return face;
}

bool firstEyeSnapped(const SVxcFaceResult& face)
{
    // Exact equality works because every pair starts apart; an opening of 0 would look snapped
    // before the call.
    return face.points[54].y == face.points[56].y && face.points[72].y == face.points[73].y;
}

bool secondEyeSnapped(const SVxcFaceResult& face)
{
    return face.points[60].y == face.points[62].y && face.points[59].y == face.points[63].y;
}

} // namespace

TEST(VxcFaceEyeSnappingTest, EyesAtOrBelowTheThresholdCloseInsideTheAngleWindow)
{
    struct Case {
        float first;
        float second;
        float angle;
        bool firstSnapped;
        bool secondSnapped;
    };
    // An openness of 0.11 closes and 0.111 does not, each eye on its own. The window leaves out
    // its ends: 19.9 snaps, 20 does not.
    const Case cases[] = {
        { 0.11f, 0.111f, 0, true, false },
        { 0.111f, 0.05f, 0, false, true },
        { 0.5f, 0.5f, 0, false, false },
        { 0.05f, 0.05f, 19.9f, true, true },
        { 0.05f, 0.05f, 20.0f, false, false },
        { 0.05f, 0.05f, -20.0f, false, false },
        { 0.05f, 0.05f, -19.9f, true, true },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(std::to_string(testCase.first) + " " + std::to_string(testCase.second) + " at "
            + std::to_string(testCase.angle));
        // Snapping changes the face in place, so each case needs a fresh one.
        SVxcFaceResult face = faceWithEyes(testCase.first, testCase.second, testCase.angle);
        snapClosedEyes(&face, 0.11f, -20.0f, 20.0f);
        EXPECT_EQ(firstEyeSnapped(face), testCase.firstSnapped);
        EXPECT_EQ(secondEyeSnapped(face), testCase.secondSnapped);
    }
    // Snapping moves both points of a pair to their middle.
    SVxcFaceResult face = faceWithEyes(0.1f, 0.5f, 0);
    snapClosedEyes(&face, 0.11f, -20.0f, 20.0f);
    // The pair starts at (40, -5) and (40, 5), so its middle is (40, 0).
    EXPECT_FLOAT_EQ(face.points[54].x, 40);
    EXPECT_FLOAT_EQ(face.points[54].y, 0);
    EXPECT_FLOAT_EQ(face.points[72].y, 0);
}

TEST(VxcFaceEyeSnappingTest, ExtraPointEyesSnapOnlyWhenTheFaceHasThem)
{
    for (const bool hasExtra : { false, true }) {
        SCOPED_TRACE(hasExtra);
        SVxcFaceResult face = faceWithEyes(0.5f, 0.5f, 0);
        // The extra points are filled in on both passes, so the flag alone makes the difference.
        face.hasExtraPoints = hasExtra ? 1 : 0;
        // First eye: width E11-E10, lids E18-E6 and E15-E3; the second open.
        placeEye(face.extraPoints, 11, 10, 18, 6, 15, 3, 0, 0.05f);
        placeEye(face.extraPoints, 32, 33, 37, 25, 40, 28, 200, 0.5f);
        // Like 72 and 73, this pair has a gap of its own, here 14, and must close with the first
        // extra eye.
        face.extraPoints[12] = { 1, 7 };
        face.extraPoints[0] = { 1, -7 };
        snapClosedEyes(&face, 0.11f, -20.0f, 20.0f);
        EXPECT_EQ(face.extraPoints[12].y == face.extraPoints[0].y, hasExtra);
        EXPECT_EQ(face.extraPoints[18].y == face.extraPoints[6].y, hasExtra);
        EXPECT_NE(face.extraPoints[37].y, face.extraPoints[25].y);
        // The ordinary eye has openness 0.5 and stays open even when its extra-point counterpart
        // closes at 0.05.
        EXPECT_FALSE(firstEyeSnapped(face));
    }
}
