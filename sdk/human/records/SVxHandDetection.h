#pragma once

#include <array>
#include <cstdint>
#include <vector>

// One hand found in a frame. A plain value: copies are deep.
struct SVxHandDetection {
    std::int32_t id = -1; // -1 when the model gives none
    float score = 0;
    std::int32_t reserved = 0;
    std::array<float, 4> rect {}; // left, top, right, bottom in pixels
    std::vector<float> keypoints; // 3 points in pixels
    std::vector<float> reservedA; // kept empty
    std::vector<float> keypoints3D; // the keypoints in the frame of the fitted hand quad
    std::vector<float> reservedB; // kept empty
    std::array<float, 6> pose {}; // tx, ty, tz and rotations about x, y, z in radians
    std::array<float, 17> gestures {}; // 1.0 at the recognised gesture
};
