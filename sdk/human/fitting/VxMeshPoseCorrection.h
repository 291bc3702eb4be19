#pragma once

#include "CVxMatrix4x4.h"
#include "SVxHumanDetectionData.h"

// Moves every fitted vertex of every face onto the camera ray through its landmark, within the
// plane through the vertex that faces the camera-corrected head direction, so that the mesh
// projects exactly onto the landmarks under the pinhole camera of the vertical field of view
// (degrees). The side that turns away from the camera blends back towards the fit. Each array is
// corrected only when it has its full size. cameraCorrection is filled on first use.
void correctMeshForPose(SVxHumanDetectionData& result, const std::array<unsigned, 2>& orientedSize,
    float verticalFov, CVxMatrix4x4& cameraCorrection);
