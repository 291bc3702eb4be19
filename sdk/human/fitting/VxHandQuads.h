#pragma once

#include "CVxPointDistributionModel.h"
#include "SVxHumanDetectionData.h"
#include "VxFaceShapeSteps.h"

// The corners of the square of equal area centred on the hand's rectangle, clockwise from the
// top left as the quad template's corners: x, y pairs.
std::vector<float> VxHandSquare(const SVxHandDetection& hand);

// Fits the quad template to the square of equal area centred on every hand's rectangle, writes
// the hand's pose, and places the hand's first three keypoints at the depth of the fitted quad's
// corners (keypoints3D, 9 values) under the camera of setup's field of view.
void fitHandQuads(CVxPointDistributionModel& model, SVxHumanDetectionData& result, const SVxShapeFitSetup& setup);
