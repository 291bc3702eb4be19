/*
 * Checks that landmarks are smoothed in place against those remembered for the same face id. Small
 * moves are blended, large ones are taken as they are, and a face that was away or has another
 * number of points starts again. A last test covers the settings object's integer lookup.
 */
#include "CVxLandmarkSmoother.h"
#include "CVxHumanDetectorSettings.h"

#include <gtest/gtest.h>

namespace {

// Neighbouring points differ in both x and y, and a change of x shifts all points by the same
// amount.
SVxFaceDetection faceWithPoints(int id, int points, float x)
{
    SVxFaceDetection face;
    face.id = id;
    for (int i = 0; i < points; ++i)
        face.landmarks.insert(face.landmarks.end(), { x + float(i), 100.0f + float(i) });
    return face;
}

} // namespace

TEST(CVxLandmarkSmootherTest, SmallMovesAreBlendedAndLargeOnesTaken)
{
    CVxLandmarkSmoother smoother;
    std::vector<SVxFaceDetection> faces = { faceWithPoints(1, 106, 10) };
    smoother.smooth(faces);
    EXPECT_EQ(faces[0].landmarks, faceWithPoints(1, 106, 10).landmarks) << "a new face is stored as it is";

    faces = { faceWithPoints(1, 106, 10) };
    smoother.smooth(faces);
    EXPECT_EQ(faces[0].landmarks, faceWithPoints(1, 106, 10).landmarks) << "no move, no change";

    // 3 pixels in x each: b = 106 * 9 / (47 * 106), so each point moves 3 b towards the new place.
    faces = { faceWithPoints(1, 106, 13) };
    smoother.smooth(faces);
    const float b = 9.0f / 47.0f;
    // b is about 0.19, so x ends near 10.57. By this formula b reaches 1 when the mean squared
    // move is 47, which is a move of about 6.86 pixels.
    EXPECT_NEAR(faces[0].landmarks[0], 10 + 3 * b, 1e-4f);
    EXPECT_NEAR(faces[0].landmarks[1], 100.0f, 1e-4f);

    faces = { faceWithPoints(1, 106, 40) };
    smoother.smooth(faces);
    EXPECT_EQ(faces[0].landmarks[0], 40.0f) << "a move of more than 6.9 pixels is taken";
}

TEST(CVxLandmarkSmootherTest, FacesThatLeaveOrChangeModelStartAfresh)
{
    CVxLandmarkSmoother smoother;
    std::vector<SVxFaceDetection> faces = { faceWithPoints(1, 106, 10), faceWithPoints(2, 106, 10) };
    smoother.smooth(faces);
    // Leaving face 1 out of a single call is what drops its history.
    faces = { faceWithPoints(2, 106, 12) };
    smoother.smooth(faces);
    // The move from 10 to 12 is small enough to be blended, so an unchanged 12 would mean the
    // history was lost.
    EXPECT_NE(faces[0].landmarks[0], 12.0f) << "face 2 is still tracked";
    faces = { faceWithPoints(1, 106, 12) };
    smoother.smooth(faces);
    EXPECT_EQ(faces[0].landmarks[0], 12.0f) << "face 1 left for a frame and came back new";

    // Another landmark model under the same id: the shorter previous vector is replaced, not read
    // past, and the longer one taken as it is.
    faces = { faceWithPoints(1, 240, 12.5f) };
    smoother.smooth(faces);
    EXPECT_EQ(faces[0].landmarks, faceWithPoints(1, 240, 12.5f).landmarks);
    faces = { faceWithPoints(1, 106, 12.5f) };
    smoother.smooth(faces);
    EXPECT_EQ(faces[0].landmarks, faceWithPoints(1, 106, 12.5f).landmarks);

    // The first call stores the extra points at 0, and the second blends the move to 1 with them.
    // The main landmarks do not move meanwhile.
    faces[0].extraLandmarks = faceWithPoints(1, 134, 0).landmarks;
    smoother.smooth(faces);
    faces[0].extraLandmarks = faceWithPoints(1, 134, 1).landmarks;
    smoother.smooth(faces);
    EXPECT_GT(faces[0].extraLandmarks[0], 0.0f);
    EXPECT_LT(faces[0].extraLandmarks[0], 1.0f) << "extra landmarks have their own history";
}

TEST(CVxHumanDetectorSettingsTest, LooksUpIntegersByUtf8Key)
{
    CVxHumanDetectorSettings* settings = new CVxHumanDetectorSettings;
    settings->setIntValue(CVxString::fromUtf8("threads"), 4);
    // These letters take two bytes each in UTF-8, so a lookup that read the key as Latin-1 would
    // not find it.
    settings->setIntValue(CVxString::fromUtf8("größe"), 7);
    int value = -1;
    EXPECT_TRUE(settings->intValue("threads", &value));
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(settings->intValue("größe", &value));
    EXPECT_EQ(value, 7);
    // A failed lookup, for an absent or a null key, must leave the caller's value as it was.
    value = -1;
    EXPECT_FALSE(settings->intValue("absent", &value));
    EXPECT_FALSE(settings->intValue(nullptr, &value));
    EXPECT_EQ(value, -1);
    // The object is given up through release() and not with delete.
    settings->release();
}
