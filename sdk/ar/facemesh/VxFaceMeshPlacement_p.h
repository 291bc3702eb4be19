#pragma once

#include <cstdint>
#include <vector>

class CVxFaceMeshModel;

// Where the face mesh effect draws: the grid's cells per side for the eye distance (about ten
// cells an eye distance across the larger side, in steps of 20 from 40 to 200), or 0 when the eye
// distance is not a positive finite number, which no grid can follow.
int VxFaceMeshGridCells(float eyeDistance, std::uint32_t width, std::uint32_t height);

// Places the landmarks, pairs (x, y) in the detection image (y down), on the output frame (y up),
// the detection image centred and scaled to fit, then derives the further points; pairs past the
// model's points are ignored. False, the model unchanged, for a detection size without area.
bool VxPlaceFaceMeshPoints(CVxFaceMeshModel* model, const std::vector<float>& pairs, float detectWidth,
    float detectHeight, std::uint32_t width, std::uint32_t height);
