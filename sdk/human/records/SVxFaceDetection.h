#pragma once

#include <array>
#include <cstdint>
#include <vector>

// One face found in a frame. 2D points are x, y pairs in pixels of the oriented input frame; fitted
// 3D points are x, y, z triples in the shape model's frame turned to view coordinates (y up), which
// `pose` places in the camera frame. An array that was not asked for, or that the loaded models do
// not give, is empty. A plain value: copies are deep.
struct SVxFaceDetection {
    std::int32_t id = 0; // tracking id; region detection adds the region's index times 65535
    float score = 0;
    std::array<float, 4> rect {}; // left, top, right, bottom
    std::vector<float> landmarks; // 106 points
    std::vector<float> landmarkScores; // one per landmark
    std::vector<float> extraLandmarks; // the further 134 points of the 240-point model
    std::vector<float> extraLandmarkWeights; // one per extra point, all 1.0
    std::vector<float> eyeCentres; // 2 points
    std::vector<float> eyeCentreWeights;
    std::vector<float> eyeContours; // 38 points
    std::vector<float> eyeContourWeights;
    float yaw = 0; // degrees
    float pitch = 0;
    float roll = 0;
    std::vector<float> meshVertices; // 106 fitted vertices, one per landmark
    std::vector<float> cheekShape; // 6 cheek vertices
    std::vector<float> extraVertices; // 134 fitted vertices: 44 eye, 26 eyebrow, 64 mouth
    std::vector<float> eyeCentreVertices; // 2 vertices
    std::vector<float> eyeContourVertices; // 38 vertices
    std::array<float, 6> pose {}; // tx, ty, tz, then rotations about x, y, z in radians
    // 0 blink, 1 mouth openness, 2 head turn, 3 head raise, 4 to 6 unused, 7 expression 57.
    std::array<float, 8> faceActions {};
    std::array<float, 58> expression {};
};

// Indices of SVxFaceDetection::faceActions.
namespace VxFaceAction {
constexpr int Blink = 0;
constexpr int MouthOpenness = 1;
constexpr int HeadTurn = 2;
constexpr int HeadRaise = 3;
constexpr int Expression = 7;
} // namespace VxFaceAction
