#pragma once

#include "CVxMatrix4x4.h"

#include <array>
#include <vector>

// What the 3D steps, warps and makeup need of one detected face: where the scene's face model
// sits on the detector's mean face, the head pose as matrices, and copies of the fitted vertices.
// Made by the detection for every face of a frame and kept in the frame state under the face id.
struct SVxARSceneFacePose {
    CVxMatrix4x4 headMatrix;
    // translate(tx, ty, tz) then the rotations about x, y and z, in degrees.
    CVxMatrix4x4 poseMatrix;
    CVxMatrix4x4 translationMatrix;
    std::array<float, 3> rotation {}; // radians, as the pose gives them
    std::vector<float> meshVertices;
    std::vector<float> cheekShape;
    std::vector<float> extraVertices;
    float mouthOpenness = 0;
    float mouthOcclusion = 0;
};

// The same for one hand; its base matrix stays the identity.
struct SVxARSceneHandPose {
    CVxMatrix4x4 baseMatrix;
    CVxMatrix4x4 poseMatrix;
    std::vector<float> keypoints3D;
};
