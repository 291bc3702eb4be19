/*
 * Turns three points into a polyline along a circle or an axis-aligned ellipse. First a centre and
 * two radii are chosen from the points, then the curve is sampled by angle from p0's direction to
 * p2's. Shape selection reports failure only through zero, infinite or NaN radii, which the
 * sampling step must reject before it divides by them.
 */
#include "VxLinePaintingArc_p.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = std::array<float, 2>;

struct SArcShape {
    Point centre;
    float a;
    float b;
};

// A vector too short to have a direction becomes zero. For p0 equal to p2 that leaves
// bisectorCircle with radius 0, which ends as an empty arc.
Point unit(float x, float y)
{
    const double squared = double(x) * x + double(y) * y;
    if (squared <= 1e-12)
        return { 0, 0 };
    if (std::fabs(squared - 1.0) <= 1e-12)
        return { x, y };
    const double length = std::sqrt(squared);
    return { float(x / length), float(y / length) };
}

float distance(const Point& a, const Point& b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1]);
}

// The circle through p0 and p2 whose centre is p1 projected onto their perpendicular bisector.
SArcShape bisectorCircle(const Point& p0, const Point& p1, const Point& p2)
{
    const Point d = unit(p2[0] - p0[0], p2[1] - p0[1]);
    const Point n { -d[1], d[0] };
    // For p0 (0, 0), p1 (4, 3) and p2 (10, 0), n is (0, 1) and along is -3, so the centre is (5,
    // 3).
    const float along = (p0[0] - p1[0]) * n[0] + (p0[1] - p1[1]) * n[1];
    const Point centre { (p0[0] + p2[0]) / 2 - along * n[0], (p0[1] + p2[1]) / 2 - along * n[1] };
    const float radius = distance(p0, centre);
    return { centre, radius, radius };
}

// Compares magnitudes with a relative tolerance of 1e-5 and ignores signs. Two zeros match, but
// zero never matches a nonzero value.
bool matches(float first, float second)
{
    return std::min(std::fabs(first), std::fabs(second)) >= 100000.0f * std::fabs(std::fabs(first) - std::fabs(second));
}

SArcShape shapeOf(const Point& p0, const Point& p1, const Point& p2, bool forceCircle)
{
    if (forceCircle)
        return bisectorCircle(p0, p1, p2);
    const float o = p0[0] - p1[0];
    const float t = p0[1] - p1[1];
    const float m = p2[0] - p1[0];
    const float u = p2[1] - p1[1];
    const bool xMatches = matches(o, m);
    const bool yMatches = matches(t, u);
    if (xMatches && yMatches) {
        const float radius = distance(p0, p1);
        return { p1, radius, radius };
    }
    // With only one axis matching, one divisor of the ellipse solution below would be about zero.
    if (xMatches != yMatches)
        return bisectorCircle(p0, p1, p2);
    const float h = u * u * o * o - t * t * m * m;
    if (std::fabs(h) <= 1e-5f) {
        const Point centre { (p0[0] + p2[0]) / 2, (p0[1] + p2[1]) / 2 };
        const float radius = distance(p0, centre);
        return { centre, radius, radius };
    }
    // Solves the ellipse centred on p1 that passes through both ends. Offsets (4, 0) and (0, 3)
    // give h = 144 and radii 4 and 3. A negative quotient yields NaN, which the caller turns into
    // an empty arc.
    return { p1, std::sqrt(h / (u * u - t * t)), std::sqrt(h / (o * o - m * m)) };
}

} // namespace

std::vector<Point> VxLinePaintingArc(const Point& p0, const Point& p1, const Point& p2, bool ccw, bool forceCircle)
{
    const SArcShape shape = shapeOf(p0, p1, p2, forceCircle);
    // NaN from a negative square root fails these as well.
    if (!(std::fabs(shape.a) > 1e-5f) || !(std::fabs(shape.b) > 1e-5f) || !std::isfinite(shape.a)
        || !std::isfinite(shape.b))
        return {};
    const float a = shape.a;
    const float b = shape.b;
    const Point& c = shape.centre;
    double start = std::atan2((p0[1] - c[1]) / b, (p0[0] - c[0]) / a);
    double end = std::atan2((p2[1] - c[1]) / b, (p2[0] - c[0]) / a);
    // In double and held to a share of a turn, so that a huge radius neither stalls nor floods the loop.
    const double kTurn = 6.2831855;
    // Keeps chords within about an eighth of a pixel of a circle: radius 100 gives a step near
    // 0.1, some 63 points a turn.
    double step = 2.0 * std::acos((double(a) + b) / (double(a) + b + 0.25));
    step = std::max(step, kTurn / double(kVxMaxArcPoints - 1));
    if (ccw && start > end)
        end += kTurn;
    if (!ccw) {
        if (start < end)
            start += kTurn;
        step = -step;
    }
    std::vector<Point> points;
    const auto at = [&](double angle) { return Point { float(c[0] + a * std::cos(angle)), float(c[1] + b * std::sin(angle)) }; };
    // Stopping a quarter step early avoids a sample almost on top of the end point, which is
    // always appended after the loop.
    for (double angle = start; ccw ? angle < end - step / 4 : angle >= end - step / 4; angle += step) {
        if (points.size() + 1 >= kVxMaxArcPoints)
            break;
        points.push_back(at(angle));
    }
    points.push_back(at(end));
    return points;
}
