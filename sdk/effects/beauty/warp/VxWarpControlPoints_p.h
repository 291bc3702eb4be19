#pragma once

#include "SVxWarpControlPoint.h"
#include "VxWarpFaces_p.h"

#include <array>
#include <cstdint>
#include <vector>

// The control points of a frame as the render passes take them, one element per point in each list.
struct SVxWarpPointLists {
    // Normalised device coordinates.
    std::vector<std::array<float, 2>> positions;
    // VxWarpOpZoom or VxWarpOpDistortion.
    std::vector<std::int32_t> ops;
    // Distortion: (dx, dy, 0, 0) in device coordinates; zoom: the lens's (k1, k2, k3, k4).
    std::vector<std::array<float, 4>> coefficients;
    // Semi-axis along its own x axis, its ratio to the other one, rotation in radians.
    std::vector<std::array<float, 3>> ellipses;

    void clear();
    std::size_t size() const { return ops.size(); }
};

// Places every point of the warps on every face (faces innermost), projects it and its ellipse of
// influence with the face's matrix and works out its coefficients by its op and the warp's
// strength. Points that cannot be placed (an id naming no landmark, a face without eye distance, a
// mouth without height or width, numbers that are not finite), zoom points whose two factors come
// out equal and points of another op are left out. Returns the number of points in out, which is emptied first.
std::size_t VxComputeWarpPoints(const std::vector<SVxWarpEntry>& warps, const std::vector<SVxWarpFace>& faces,
    std::int32_t landmarkCount, SVxWarpPointLists* out);

// The points of one op, in their order.
SVxWarpPointLists VxWarpPointsOfOp(const SVxWarpPointLists& points, std::int32_t op);
