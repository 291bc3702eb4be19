#pragma once

#include <array>
#include <vector>

// The points of an arc from p0 through (or shaped by) p1 to p2, in pixels: a circle or, without
// forceCircle, an axis-aligned ellipse; ccw runs with increasing angle in pixel coordinates. Empty
// for a degenerate arc. At most kVxMaxArcPoints points, whatever the radius.
constexpr std::size_t kVxMaxArcPoints = 4096;
std::vector<std::array<float, 2>> VxLinePaintingArc(
    const std::array<float, 2>& p0, const std::array<float, 2>& p1, const std::array<float, 2>& p2, bool ccw,
    bool forceCircle);
