#pragma once

// One coordinate of a cubic Bezier segment:
// B(t) = (1-t)^3 p0 + 3(1-t)^2 t p1 + 3(1-t) t^2 p2 + t^3 p3, t in [0, 1].
// A segment of the plane is a pair of them, X and Y.
struct SVxCubicCoords {
    double p0;
    double p1;
    double p2;
    double p3;
};

// The value of the coordinate at t.
double VxBezierValue(const SVxCubicCoords& coords, double t);

// The parameters t in [0, 1] with B_X(t) = x, ascending, written to roots (room for 3); returns
// their count, or -1 when X is constant and equal to x (every t qualifies). Callers use the first.
int VxSolveBezierForX(const SVxCubicCoords& X, double x, double roots[3]);

// The smallest and largest value of the one-dimensional Bezier (p0, p1, p2, p3) over [0, 1].
void VxBezierExtent(double p0, double p1, double p2, double p3, double& min, double& max);

// X'(t) * Y(t): the rate at which the area under the segment grows with t.
double VxBezierAreaRate(const SVxCubicCoords& X, const SVxCubicCoords& Y, double t);
// The area under the segment from its start to t: the integral of Y(s) X'(s) ds over [0, t].
double VxBezierArea(const SVxCubicCoords& X, const SVxCubicCoords& Y, double t);
// VxBezierArea(X, Y, t) - target, the function whose root a search for a given area looks for.
double VxBezierAreaOffset(const SVxCubicCoords& X, const SVxCubicCoords& Y, double target, double t);
