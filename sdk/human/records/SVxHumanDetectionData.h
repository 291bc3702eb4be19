#pragma once

#include "SVxFaceDetection.h"
#include "SVxHandDetection.h"
#include "SVxSegmentationMask.h"

#include <array>
#include <vector>

// Indices of SVxHumanDetectionData::masks.
enum EVxSegmentationMaskKind { VxMaskPerson = 0, VxMaskSky = 1, VxMaskHalfBody = 2 };

// What detectAll found. The caller owns the record and reuses it: a run that does anything empties
// faces and hands first, and replaces only the masks of the kinds it runs, so a kind that is not
// requested keeps the mask of an earlier run.
struct SVxHumanDetectionData {
    std::vector<SVxFaceDetection> faces;
    std::vector<SVxHandDetection> hands;
    std::array<SVxSegmentationMask, 3> masks;
};
