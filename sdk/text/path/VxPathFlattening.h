#pragma once

#include "CVxPointF.h"

#include <cstdint>

// Adaptive flattening of Bezier curves for tessellation. A curve is split at t = 1/2 until its
// control points lie within the tolerance of the chord or the point budget is spent; the points
// appended are the ends of the pieces, the last one the curve's end point.

// The squared distance of p from the segment a b (from its nearer end beyond either end).
float VxDistanceToSegmentSquared(const CVxPointF& p, const CVxPointF& a, const CVxPointF& b);

// The power of two strictly above ceil(sqrt(d / tolerance)), at most 1024: how many points a curve
// whose control points lie up to d from its chord may take. 1 when d is within the tolerance.
std::int32_t VxCurvePointBudget(float d, float tolerance);

// Each appends at *cursor, advances it and answers how many points it appended.
std::int32_t VxGenerateQuadPoints(const CVxPointF& p0, const CVxPointF& p1, const CVxPointF& p2, float squaredTolerance,
    CVxPointF** cursor, std::int32_t budget);
std::int32_t VxGenerateCubicPoints(const CVxPointF& p0, const CVxPointF& p1, const CVxPointF& p2, const CVxPointF& p3,
    float squaredTolerance, CVxPointF** cursor, std::int32_t budget);

// How many points the curve of a segment (its start, control points and end; degree 2 for a
// quadratic, 3 for a cubic) may take at the tolerance: VxCurvePointBudget of its control points'
// distance from the chord.
std::int32_t VxSegmentPointBudget(const CVxPointF* segment, std::int32_t degree, float tolerance);
// Writes the curve's points after its start at out, at most budget of them, and answers how many.
std::int32_t VxFlattenSegment(
    const CVxPointF* segment, std::int32_t degree, float tolerance, std::int32_t budget, CVxPointF* out);
