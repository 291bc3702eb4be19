#pragma once

#include "CVxVector2D.h"

// Lengths and normalisation of plane vectors, shared by the path stroker and the face-geometry code.
// A vector counts as already unit when its squared length is within 1e-12 of 1, and as degenerate
// when it is at most 1e-12.

float vectorLength(const CVxVector2D& v);
float vectorLengthSquared(const CVxVector2D& v);
// Divides by the length in double precision; unit and degenerate vectors stay as they are.
void normalizeInPlace(CVxVector2D& v);
// The normalised copy; a degenerate vector gives (0, 0).
CVxVector2D normalizedVector(const CVxVector2D& v);
