#pragma once

#include "SVxcFaceResult.h"

#include <cstdint>
#include <vector>

// The face detector's outputs into boxes: prior boxes with variances 0.1 and 0.2, score filtering and
// suppression of overlapping boxes, and the merging of faces found on overlapping tiles. Boxes are
// four floats left, top, right, bottom; priors four floats centre x, centre y, width, height.

// Areas are taken without +1; 0 when either box has none.
float VxcFaceBoxIoU(const float* a, const float* b);

// count floats, four a box; both lists are resized to count.
void VxcDecodePriorBoxes(const float* regressions, const float* priors, int count, std::vector<float>* centreBoxes,
    std::vector<float>* cornerBoxes);

// scores holds scoreCount floats, a background and a face score a box. kept receives, best first, at
// most maxBoxes indices of boxes whose face score is above the threshold and which no better kept box
// overlaps by more than overlapThreshold.
void VxcSelectFaceBoxes(float scoreThreshold, const float* scores, int scoreCount,
    const std::vector<float>& cornerBoxes, float overlapThreshold, int maxBoxes, std::vector<int>* kept);

// count is the regression output's element count; priors hold count floats and scores count / 2. The
// kept boxes become inclusive pixel rectangles of a width x height picture (four int32 each), slid
// back inside where they pass the right or bottom side; rects and rectScores are emptied first.
void VxcDecodeFaceDetections(const float* priors, const float* regressions, const float* scores, int count,
    float scoreThreshold, float overlapThreshold, int maxBoxes, int width, int height, std::vector<float>* centreBoxes,
    std::vector<float>* cornerBoxes, std::vector<std::int32_t>* rects, std::vector<float>* rectScores);

// Appends to out the results that no earlier kept result overlaps by more than 0.35, in input order.
void VxcSuppressFaceResults(const std::vector<SVxcFaceResult>& results, std::vector<SVxcFaceResult>* out);
