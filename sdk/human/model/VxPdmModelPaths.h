#pragma once

#include "CVxString.h"

// The resource paths of the nine built-in templates by model type: 0 eye centres and nose tip, 1
// the 106 face landmarks, 2 cheeks, 3 to 5 the eye, eyebrow and mouth points of the 240-point
// set, 6 the quad, 7 the eyeball centres, 8 the eyeball contour. The plain path is an override
// name; the bundle holds only the default files. A type outside 0 to 8 gives the empty string.
CVxString pdmPrimaryPath(int type);
CVxString pdmDefaultPath(int type);
