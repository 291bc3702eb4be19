/*
 * Computes axis-aligned boxes as pure values. Centred shapes come straight from their half sizes;
 * the others start as a box around one point and grow through boxesInclude. Outline edges add
 * their end points and the places where a coordinate turns back, which is what makes the box tight
 * where the control points alone would make it too large.
 */
#include "Vx3DBoundingBoxes.h"

#include "VxPolynomialRoots.h"

#include <algorithm>

namespace {

// Seeding with a real point matters: a default box sits at the origin and would drag it into the
// result.
SVx3DBoundingBox boxesEmptyAt(const CVxVector3D& point)
{
    return { point.x, point.x, point.y, point.y, point.z, point.z };
}

void boxesInclude(SVx3DBoundingBox* box, const CVxVector3D& point)
{
    box->minX = std::min(box->minX, point.x);
    box->maxX = std::max(box->maxX, point.x);
    box->minY = std::min(box->minY, point.y);
    box->maxY = std::max(box->maxY, point.y);
    box->minZ = std::min(box->minZ, point.z);
    box->maxZ = std::max(box->maxZ, point.z);
}

CVxVector3D boxesBezier(const CVxVector3D p[4], double t)
{
    const double s = 1 - t;
    const double w0 = s * s * s;
    const double w1 = 3 * s * s * t;
    const double w2 = 3 * s * t * t;
    const double w3 = t * t * t;
    return { float(w0 * p[0].x + w1 * p[1].x + w2 * p[2].x + w3 * p[3].x),
        float(w0 * p[0].y + w1 * p[1].y + w2 * p[2].y + w3 * p[3].y),
        float(w0 * p[0].z + w1 * p[1].z + w2 * p[2].z + w3 * p[3].z) };
}

// The parameters in (0, 1) where one coordinate of the curve turns: the roots of its derivative
// 3 (a t^2 + b t + c).
int boxesTurningPoints(double p0, double p1, double p2, double p3, double roots[2])
{
    // Coordinates 0, 3, -2, 1 give a = 16, b = -16, c = 3, so the curve turns at t = 0.25 and t =
    // 0.75. The factor 3 is left out, as it does not move the roots.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    double found[2];
    const int count = VxSolveQuadratic(a, b, c, found);
    int inside = 0;
    for (int i = 0; i < count; ++i) {
        // Roots at or beyond the ends are dropped: the curve stops there, and its end points are
        // included separately.
        if (found[i] > 0 && found[i] < 1)
            roots[inside++] = found[i];
    }
    return inside;
}

void boxesIncludeCurve(SVx3DBoundingBox* box, const CVxVector3D p[4])
{
    boxesInclude(box, p[0]);
    boxesInclude(box, p[3]);
    const float CVxVector3D::*coordinates[] = { &CVxVector3D::x, &CVxVector3D::y, &CVxVector3D::z };
    for (const auto coordinate : coordinates) {
        double roots[2];
        const int count = boxesTurningPoints(p[0].*coordinate, p[1].*coordinate, p[2].*coordinate, p[3].*coordinate, roots);
        // The whole point is included although only one coordinate turns there; it lies on the
        // curve, so it cannot widen the other axes wrongly.
        for (int i = 0; i < count; ++i)
            boxesInclude(box, boxesBezier(p, roots[i]));
    }
}

} // namespace

SVx3DBoundingBox Vx3DCuboidBox(float width, float height, float depth)
{
    return { -width / 2, width / 2, -height / 2, height / 2, -depth / 2, depth / 2 };
}

SVx3DBoundingBox Vx3DPlaneBox(float width, float height)
{
    return { -width / 2, width / 2, -height / 2, height / 2, 0, 0 };
}

SVx3DBoundingBox Vx3DSphereBox(float radius)
{
    return { -radius, radius, -radius, radius, -radius, radius };
}

SVx3DBoundingBox Vx3DBoxOfPoints(const CVxVector3D points[4])
{
    SVx3DBoundingBox box = boxesEmptyAt(points[0]);
    for (int i = 1; i < 4; ++i)
        boxesInclude(&box, points[i]);
    return box;
}

SVx3DBoundingBox Vx3DBicubicOutlineBox(const SVx3DOutlineCorner corners[4])
{
    SVx3DBoundingBox box = boxesEmptyAt(corners[0].position);
    for (int i = 0; i < 4; ++i) {
        const SVx3DOutlineCorner& from = corners[i];
        // The remainder closes the outline: the fourth edge runs from corner 3 back to corner 0.
        const SVx3DOutlineCorner& to = corners[(i + 1) % 4];
        const CVxVector3D edge[4] = { from.position, from.forward, to.backward, to.position };
        boxesIncludeCurve(&box, edge);
    }
    return box;
}

SVx3DBoundingBox Vx3DTransformBox(const SVx3DBoundingBox& box, const CVxMatrix4x4& matrix)
{
    if (matrix.isIdentity())
        return box;
    SVx3DBoundingBox mapped = boxesEmptyAt(matrix.map({ box.minX, box.minY, box.minZ }));
    for (int corner = 1; corner < 8; ++corner) {
        // The three low bits of the corner number pick maximum or minimum for x, y and z: corner
        // 5, binary 101, is maxX, minY, maxZ. After a rotation the result can be larger than the
        // tightest box of the shape inside.
        const CVxVector3D point { corner & 1 ? box.maxX : box.minX, corner & 2 ? box.maxY : box.minY,
            corner & 4 ? box.maxZ : box.minZ };
        boxesInclude(&mapped, matrix.map(point));
    }
    return mapped;
}

// A default box counts as the point at the origin, not as nothing, so uniting with one stretches
// the result to the origin.
SVx3DBoundingBox Vx3DUnionBox(const SVx3DBoundingBox& a, const SVx3DBoundingBox& b)
{
    return { std::min(a.minX, b.minX), std::max(a.maxX, b.maxX), std::min(a.minY, b.minY), std::max(a.maxY, b.maxY),
        std::min(a.minZ, b.minZ), std::max(a.maxZ, b.maxZ) };
}

// t is not clamped; values outside 0 to 1 extrapolate along the line.
CVxVector3D Vx3DLerp(const CVxVector3D& a, const CVxVector3D& b, float t)
{
    return { a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t };
}
