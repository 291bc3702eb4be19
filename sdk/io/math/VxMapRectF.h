#pragma once

#include "SVxRect.h"

class CVxMatrix4x4;
class CVxTransform;

// Bounding rectangles of a rectangle's four corners after a transformation. The result rectangle
// may be the input.

// Returns r unchanged (even when its edges are in the wrong order) for an identity transform.
void VxMapRectF(const SVxRectF& r, const CVxTransform& transform, SVxRectF& result);
// Always maps the corners, so the result's edges are in order.
void VxMapRectFCorners(const SVxRectF& r, const CVxTransform& transform, SVxRectF& result);
// Each corner mapped as a point with z = 0; r unchanged when the matrix is the identity.
void VxMapRectF(const SVxRectF& r, const CVxMatrix4x4& matrix, SVxRectF& result);
