#pragma once

#include "SVxcFaceResult.h"

// Closed eyes shut completely: when a face looks ahead (its first pose angle strictly between
// angleMin and angleMax; a face without angles has 0) and an eye's openness (the lids' mean distance
// over the eye's width) is closedThreshold or less, each lid point and the point facing it move to
// their midpoint. Points in the frame as given; the extra points' eyes too when the face has them.
void snapClosedEyes(SVxcFaceResult* face, float closedThreshold, float angleMin, float angleMax);
