#pragma once

#include "CVxPointF.h"
#include "CVxVector2D.h"

#include <cstdint>

enum EVxPathSegmentKind : std::int32_t { VxSegmentLine = 0, VxSegmentQuadratic = 1, VxSegmentCubic = 2 };

// The turn at a segment's start from the segment before it. A turn away from the forward side (the
// side the normals point to) makes the forward side the outer side of the corner.
enum EVxPathJoinClass : std::int32_t {
    VxJoinStraight = 0,
    VxJoinReversal = 1,
    VxJoinTowardsForward = 2,
    VxJoinAwayFromForward = 3,
};

// One segment of a closed chain of a path's segment table, with what stroking needs at its start
// vertex. Plain value.
struct SVxPathSegment {
    std::int32_t kind = VxSegmentLine;
    // A line uses p0 and p1, a quadratic p0 to p2, a cubic p0 to p3.
    CVxPointF p0;
    CVxPointF p1;
    CVxPointF p2;
    CVxPointF p3;
    std::int32_t joinClass = VxJoinStraight;
    // (t.y, -t.x) of the previous segment's unit end tangent t.
    CVxVector2D prevNormal;
    // (t.y, -t.x) of this segment's unit start tangent t.
    CVxVector2D normal;
    // Set only when joinClass is not straight: the join's direction, and the distance factor that
    // puts a round join's middle point on the circle of the half width.
    CVxVector2D bisector;
    float roundFactor = 0;
};
