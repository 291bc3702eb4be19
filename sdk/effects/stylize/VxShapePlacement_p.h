#pragma once

class CVxGraphicsPath;
class CVxTransform;

// Whether the path placed by the transform can be drawn: every element of the transform, and every
// homogeneous coordinate it gives a point of the path (before the division by w, which the GPU
// clips), within kVxShapePlacementLimit. A matrix of huge floats composed with the
// shape's own placement overflows to infinity; nothing of it may reach the GPU.
constexpr double kVxShapePlacementLimit = 1e30;
bool VxShapePlacementFits(const CVxTransform& transform, const CVxGraphicsPath& path);
