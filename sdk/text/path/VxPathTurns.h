#pragma once

#include "CVxVector2D.h"

#include <cstdint>

// The turn from the unit direction a to the unit direction b, as an EVxPathJoinClass: straight
// when a.b >= 0.999, a reversal when a.b <= -0.999, else away from the forward side when b turns
// counter-clockwise from a (y up) and towards it otherwise.
std::int32_t VxClassifyTurn(const CVxVector2D& a, const CVxVector2D& b);

// v normalised in double precision; v itself when already of unit length (within 1e-12), (1, 0)
// when degenerate (squared length at most 1e-12).
CVxVector2D VxNormalizedOrXAxis(const CVxVector2D& v);
