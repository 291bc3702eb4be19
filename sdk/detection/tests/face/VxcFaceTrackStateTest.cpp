#include "VxcFaceTrackState.h"

#include "FaceNetTestSupport.h"

#include <gtest/gtest.h>

TEST(VxcFaceTrackStateTest, TrackingCropKeepsOrShiftsThePreviousCropWhileTheFaceStaysInIt)
{
    // A face of 40 pixels: margins of 3, guards of 1.5.
    const SVxcFaceBox face { 100, 100, 140, 140 };
    expectFaceBox(faceTrackingCrop(face, nullptr, 640, 480), { 97, 97, 143, 143 });
    // The face well inside the previous crop: kept.
    const SVxcFaceBox wide { 95, 95, 145, 145 };
    expectFaceBox(faceTrackingCrop(face, &wide, 640, 480), wide);
    // Inside, but within a guard of the right side: its right moves to the guard and its left one
    // length (52) before it; the bottom, far from its guard, takes the fresh crop's top and bottom.
    const SVxcFaceBox nearRight { 90, 95, 141, 145 };
    expectFaceBox(faceTrackingCrop(face, &nearRight, 640, 480), { 89.5f, 97, 141.5f, 143 });
    // Within a guard of the left side: its left moves to the guard and its right one length after.
    const SVxcFaceBox nearLeft { 99, 95, 150, 145 };
    expectFaceBox(faceTrackingCrop(face, &nearLeft, 640, 480), { 98.5f, 97, 150.5f, 143 });
    // A previous crop on the frame's edge, one the face left, and one it overlaps too little are
    // made afresh.
    const SVxcFaceBox onEdge { 0, 95, 145, 145 };
    expectFaceBox(faceTrackingCrop(face, &onEdge, 640, 480), { 97, 97, 143, 143 });
    const SVxcFaceBox crossed { 110, 95, 160, 145 };
    expectFaceBox(faceTrackingCrop(face, &crossed, 640, 480), { 97, 97, 143, 143 });
    const SVxcFaceBox huge { 1, 1, 400, 400 };
    expectFaceBox(faceTrackingCrop(face, &huge, 640, 480), { 97, 97, 143, 143 });
}

TEST(VxcFaceTrackStateTest, TrackedBoxSidesWithinAPixelKeepThePreviousValue)
{
    // A crop of 100 x 100 from (50, 50): output -0.5 is its left or top edge, 0.5 one past its right.
    const SVxcFaceBox crop { 50, 50, 149, 149 };
    const float output[4] = { -0.4f, -0.3f, 0.3f, 0.4f };
    expectFaceBox(trackedBoxInCrop(output, crop, nullptr), { 60, 70, 130, 140 });
    const SVxcFaceBox previous { 60.6f, 69.0f, 129.4f, 141.0f };
    expectFaceBox(trackedBoxInCrop(output, crop, &previous), { 60.6f, 70, 129.4f, 140 });
    const SVxcFaceBox moved { 61.0f, 70.5f, 128.0f, 140.0f };
    expectFaceBox(trackedBoxInCrop(output, crop, &moved), { 60, 70.5f, 130, 140 });
}

TEST(VxcFaceTrackStateTest, BoxUpdateRuleFollowsConfidenceAndTurn)
{
    const SVxcFaceBox previous { 10, 10, 50, 50 };
    const SVxcFaceBox landmarks { 12, 8, 55, 52 };
    expectFaceBox(updateFaceBox(0.9f, 0.31f, previous, 0, landmarks), landmarks);
    expectFaceBox(updateFaceBox(0.9f, 0.29f, previous, 0, landmarks), previous);
    expectFaceBox(updateFaceBox(0.49f, 0.1f, previous, 0, landmarks), landmarks);
    expectFaceBox(updateFaceBox(0.9f, 0.9f, previous, -31, landmarks), { 12, 8, 50, 52 });
    expectFaceBox(updateFaceBox(0.9f, 0.9f, previous, 31, landmarks), { 12, 8, 55, 52 });
    expectFaceBox(updateFaceBox(0.9f, 0.9f, previous, 31, { 5, 8, 55, 52 }), { 10, 8, 55, 52 });
}
