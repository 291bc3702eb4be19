#pragma once

#include "SVxFaceDetection.h"

// Closes nearly closed lips in the fitted mesh (y up): crossing lips snap to their midpoints, and
// lips on average less than threshold apart move towards them in proportion. The 106-point mesh
// and the 240-point mouth are handled apart; arrays of another length are left.
void VxCloseFaceLips(SVxFaceDetection& face, float threshold);
