#pragma once

#include "CVxPointF.h"
#include "CVxVector2D.h"

#include <cstdint>
#include <functional>

class CVxGraphicsPath;

// A point of an offset curve and the unit tangent there, at a curve parameter.
using VxOffsetEvaluator = std::function<void(float t, CVxPointF& point, CVxVector2D& tangent)>;

// Approximates one offset curve by quadratic pieces appended to a path: a piece is kept as soon as
// it lies within half a unit of the true offset at its middle, otherwise the parameter range is
// halved, down to a depth of 16. Lives for one curve offset.
class CurveExtruder {
public:
    CurveExtruder(VxOffsetEvaluator evaluator, CVxGraphicsPath& output);

    // From t = 0 to t = 1; the path's current point is taken as the piece's start.
    void run();

private:
    void extrude(
        const CVxPointF& a, const CVxVector2D& ta, float t0, const CVxPointF& b, const CVxVector2D& tb, float t1);

    VxOffsetEvaluator m_evaluator;
    CVxGraphicsPath& m_output;
    std::int32_t m_depth = 0;
};

// Where the line through a along ta meets the line through b along tb; false when they are
// (nearly) parallel or the point is not finite.
bool VxIntersectTangentLines(
    const CVxPointF& a, const CVxVector2D& ta, const CVxPointF& b, const CVxVector2D& tb, CVxPointF& out);

// The roots in [0, 1] of the quadratic of the signed distances a, k, b (its end and control
// points' distances from a line): where the curve crosses that line.
int VxLineQuadIntersections(float a, float k, float b, double roots[2]);

// Whether the quadratic a, k, b stands for the true curve whose middle point is m with unit
// tangent tm.
bool VxAcceptQuadApproximation(
    const CVxPointF& a, const CVxPointF& k, const CVxPointF& b, const CVxPointF& m, const CVxVector2D& tm);
