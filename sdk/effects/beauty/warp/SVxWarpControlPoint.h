#pragma once

#include <cstdint>
#include <vector>

// What a control point does inside its ellipse.
enum EVxWarpOp : std::int32_t { VxWarpOpNone = 0, VxWarpOpZoom = 1, VxWarpOpDistortion = 2 };

// One control point of a face warp, tied to a face landmark. Lengths are in units of the face's eye
// distance. Plain value; the built-in tables and the description reader share the layout.
struct SVxWarpControlPoint {
    // Landmark index, or a derived landmark (eye and mouth centres).
    std::int32_t id = 0;
    // Bit value of the warp the point belongs to.
    std::int32_t warpType = 0;
    std::int32_t op = VxWarpOpNone;
    // Offset from the landmark.
    float bias[3] = { 0, 0, 0 };
    // Distortion: the displacement; zoom: the lens factors in x and y.
    float trans[3] = { 0, 0, 0 };
    // Radius, ratio of the first radius to the second, rotation in degrees.
    float ellipse[3] = { 0, 0, 0 };
};

using VxWarpControlPoints = std::vector<SVxWarpControlPoint>;

// One warp applied to a frame with its strength (-1 to 1).
struct SVxWarpEntry {
    std::int32_t warpType = 0;
    float strength = 0;
    VxWarpControlPoints points;
};

// The landmark layouts a warp is written for.
enum EVxLandmarksType : std::int32_t { VxLandmarks68 = 2, VxLandmarks106 = 4 };

// A description file as read: its layout (VxLandmarks106, or 0 for one without control points) and
// its points in file order.
struct SVxWarpDescription {
    std::int32_t landmarksType = 0;
    VxWarpControlPoints points;
};
