#pragma once

#include "CVxMatrix4x4.h"
#include "CVxVector3D.h"
#include "SVx3DBoundingBox.h"

// Boxes of the centred shapes, of point sets and of surface outlines, used for culling, shadows
// and surfaces. Pure functions.

SVx3DBoundingBox Vx3DCuboidBox(float width, float height, float depth);
SVx3DBoundingBox Vx3DPlaneBox(float width, float height);
SVx3DBoundingBox Vx3DSphereBox(float radius);
SVx3DBoundingBox Vx3DBoxOfPoints(const CVxVector3D points[4]);

// One corner of a bicubic outline with its control points, as absolute positions.
struct SVx3DOutlineCorner {
    CVxVector3D position;
    CVxVector3D backward;
    CVxVector3D forward;
};
// The exact box of the closed outline upper left, lower left, lower right, upper right: each edge
// is the cubic Bezier curve from a corner through its forward and the next corner's backward
// control point.
SVx3DBoundingBox Vx3DBicubicOutlineBox(const SVx3DOutlineCorner corners[4]);

// The box of the eight mapped corners; an identity matrix copies the box.
SVx3DBoundingBox Vx3DTransformBox(const SVx3DBoundingBox& box, const CVxMatrix4x4& matrix);
SVx3DBoundingBox Vx3DUnionBox(const SVx3DBoundingBox& a, const SVx3DBoundingBox& b);
// a + (b - a) x t.
CVxVector3D Vx3DLerp(const CVxVector3D& a, const CVxVector3D& b, float t);
