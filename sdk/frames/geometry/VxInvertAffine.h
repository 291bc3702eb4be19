#pragma once

#include "CVxTransform.h"

// The inverse of the affine part of a transform (its projective terms are ignored). A transform
// whose determinant is 0 gives the identity and false in *invertible (which may be null).
CVxTransform VxInvertAffine(const CVxTransform& transform, bool* invertible);
