#pragma once

#include "CVxMatrix4x4.h"
#include "IVxFaceModelFitter.h"

#include <cstdint>
#include <vector>

// The field of view of the projection that fitted faces are seen through, in degrees.
inline constexpr double kVxWarpFieldOfView = 64.164;

// A face the warps reshape: its landmarks (x, y, z each) in its model space, the matrix from there
// to clip space, and its scale, the distance between its eyes.
struct SVxWarpFace {
    std::int32_t id = -1;
    std::vector<float> landmarks;
    CVxMatrix4x4 matrix;
    float eyeDistance = 0;
};

// Landmark counts of the layouts (EVxLandmarksType); 0 for any other type.
std::int32_t VxLandmarkCount(std::int32_t landmarksType);

// Faces given as arrays: 16 matrix values per face in row order, and 3 values per landmark. None
// unless both arrays hold whole faces and as many of each.
std::vector<SVxWarpFace> VxFacesFromArrays(
    const std::vector<float>& matrices, const std::vector<float>& landmarks, std::int32_t landmarkCount);
// A fitted face, seen through the warps' perspective at the aspect of the input.
SVxWarpFace VxFaceFromFit(const SVxFittedFace& fitted, float aspect, std::int32_t landmarkCount);

// The point of the id on the face: a landmark, or for the derived ids an eye or mouth centre (68
// points: 68, 69 and 70; 106 points: 107). False when the id names no point of the face.
bool VxWarpLandmark(const SVxWarpFace& face, std::int32_t landmarkCount, std::int32_t id, CVxVector3D* out);
