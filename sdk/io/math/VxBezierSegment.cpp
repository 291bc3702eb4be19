#include "VxBezierSegment.h"

#include "VxPolynomialRoots.h"

#include <cmath>

namespace {

constexpr double kNegligible = 1e-8;

bool isInUnitRange(double t)
{
    return t >= 0.0 && t <= 1.0;
}

// The coordinate as p0 + b t + c t^2 + f t^3.
struct SPowerForm {
    double p0;
    double b;
    double c;
    double f;
};

SPowerForm powerForm(const SVxCubicCoords& coords)
{
    return { coords.p0, 3.0 * (coords.p1 - coords.p0), 3.0 * coords.p0 - 6.0 * coords.p1 + 3.0 * coords.p2,
        -coords.p0 + 3.0 * coords.p1 - 3.0 * coords.p2 + coords.p3 };
}

// The coefficients of t^0 .. t^5 in X'(t) * Y(t).
struct SAreaRateCoefficients {
    double k[6];
};

SAreaRateCoefficients areaRateCoefficients(const SVxCubicCoords& X, const SVxCubicCoords& Y)
{
    const SPowerForm x = powerForm(X);
    const SPowerForm y = powerForm(Y);
    return { { x.b * y.p0, x.b * y.b + 2.0 * x.c * y.p0, x.b * y.c + 2.0 * x.c * y.b + 3.0 * x.f * y.p0,
        x.b * y.f + 2.0 * x.c * y.c + 3.0 * x.f * y.b, 2.0 * x.c * y.f + 3.0 * x.f * y.c, 3.0 * x.f * y.f } };
}

void foldIntoExtent(double v, double& min, double& max)
{
    if (v < min)
        min = v;
    else if (v > max)
        max = v;
}

} // namespace

double VxBezierValue(const SVxCubicCoords& coords, double t)
{
    const double s = 1.0 - t;
    return s * s * s * coords.p0 + 3.0 * s * s * t * coords.p1 + 3.0 * s * t * t * coords.p2 + t * t * t * coords.p3;
}

int VxSolveBezierForX(const SVxCubicCoords& X, double x, double roots[3])
{
    const double a = 3.0 * (X.p1 - X.p2) + X.p3 - X.p0;
    const double b = 3.0 * (X.p0 + X.p2) - 6.0 * X.p1;
    const double c = 3.0 * (X.p1 - X.p0);
    const double d = X.p0 - x;
    if (std::fabs(a) >= kNegligible)
        return VxSolveCubic(a, b, c, d, roots);
    if (std::fabs(b) >= kNegligible)
        return VxSolveQuadraticInUnitRange(b, c, d, roots);
    if (std::fabs(c) >= kNegligible) {
        const double t = -d / c;
        if (!isInUnitRange(t))
            return 0;
        roots[0] = t;
        return 1;
    }
    return d == 0.0 ? -1 : 0;
}

void VxBezierExtent(double p0, double p1, double p2, double p3, double& min, double& max)
{
    // B'(t) / 3 * 3 = e t^2 + f t + g.
    const double e = 3.0 * (p3 - p0) + 9.0 * (p1 - p2);
    const double f = 6.0 * (p0 + p2) - 12.0 * p1;
    const double g = 3.0 * (p1 - p0);

    double candidates[2];
    int count = 0;
    if (e != 0.0) {
        const double discriminant = f * f - 4.0 * e * g;
        if (discriminant >= 0.0) {
            const double root = std::sqrt(discriminant);
            candidates[count++] = (-f - root) / (2.0 * e);
            candidates[count++] = (root - f) / (2.0 * e);
        }
    } else if (f != 0.0) {
        candidates[count++] = -g / f;
    }

    const SVxCubicCoords coords { p0, p1, p2, p3 };
    min = max = p0;
    for (int i = 0; i < count; ++i) {
        if (isInUnitRange(candidates[i]))
            foldIntoExtent(VxBezierValue(coords, candidates[i]), min, max);
    }
    foldIntoExtent(p3, min, max);
}

double VxBezierAreaRate(const SVxCubicCoords& X, const SVxCubicCoords& Y, double t)
{
    const SAreaRateCoefficients rate = areaRateCoefficients(X, Y);
    double sum = rate.k[0];
    for (int power = 1; power <= 5; ++power)
        sum += rate.k[power] * std::pow(t, power);
    return sum;
}

double VxBezierArea(const SVxCubicCoords& X, const SVxCubicCoords& Y, double t)
{
    // The term-by-term integral of the rate; the last term is written as fx * fy / 2.
    const SAreaRateCoefficients rate = areaRateCoefficients(X, Y);
    const double lastTerm = powerForm(X).f * powerForm(Y).f * std::pow(t, 6) / 2.0;
    double sum = 0.0;
    for (int power = 1; power <= 5; ++power)
        sum += rate.k[power - 1] * std::pow(t, power) / power;
    return sum + lastTerm;
}

double VxBezierAreaOffset(const SVxCubicCoords& X, const SVxCubicCoords& Y, double target, double t)
{
    return VxBezierArea(X, Y, t) - target;
}
