#include "VxPolynomialRoots.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNegligibleCoefficient = 1e-8;
constexpr double kPi = 3.14159265358979323846;

bool isRootInUnitRange(double t)
{
    return t >= 0.0 && t <= 1.0;
}

double realCubeRoot(double v)
{
    const double magnitude = std::pow(std::fabs(v), 1.0 / 3.0);
    return v < 0.0 ? -magnitude : magnitude;
}

// The roots of a proper quadratic, in the order of the formula; false when they are not real.
bool quadraticRoots(double a, double b, double c, double& t1, double& t2)
{
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
        return false;
    const double root = std::sqrt(discriminant);
    t1 = (-b - root) / (2.0 * a);
    t2 = (root - b) / (2.0 * a);
    return true;
}

// Adds t to the ascending roots[0..count) and returns the new count.
int insertAscending(double t, double* roots, int count)
{
    int i = count;
    for (; i > 0 && roots[i - 1] > t; --i)
        roots[i] = roots[i - 1];
    roots[i] = t;
    return count + 1;
}

int threeRealRoots(double p, double h, double shift, double roots[3])
{
    const double magnitude = std::fabs(p);
    const double m = 2.0 * std::sqrt(magnitude / 3.0);
    const double cosine = std::clamp(h / std::sqrt(magnitude * magnitude * magnitude / 27.0), -1.0, 1.0);
    const double phi = std::acos(cosine);
    const double t1 = m * std::cos(phi / 3.0) + shift;
    const double t2 = shift - m * std::cos((phi + kPi) / 3.0);
    const double t3 = shift - m * std::cos((phi - kPi) / 3.0);

    int count = 0;
    if (isRootInUnitRange(t1))
        count = insertAscending(t1, roots, count);
    if (isRootInUnitRange(t2) && t2 != t1)
        count = insertAscending(t2, roots, count);
    if (isRootInUnitRange(t3) && t3 != t1 && t3 != t2)
        count = insertAscending(t3, roots, count);
    return count;
}

// Keeps first and second (ascending) when they lie in [0, 1], second only when it differs.
int keepInUnitRange(double first, double second, double* roots)
{
    int count = 0;
    if (isRootInUnitRange(first))
        roots[count++] = first;
    if (isRootInUnitRange(second) && second != first)
        roots[count++] = second;
    return count;
}

int doubleRealRoot(double h, double shift, double roots[3])
{
    const double u = realCubeRoot(h);
    return keepInUnitRange(std::min(2.0 * u + shift, shift - u), std::max(2.0 * u + shift, shift - u), roots);
}

int singleRealRoot(double discriminant, double h, double shift, double roots[3])
{
    const double r = std::sqrt(discriminant);
    const double t = realCubeRoot(h + r) + realCubeRoot(h - r) + shift;
    if (!isRootInUnitRange(t))
        return 0;
    roots[0] = t;
    return 1;
}

} // namespace

int VxSolveQuadratic(double a, double b, double c, double roots[2])
{
    if (std::fabs(a) < kNegligibleCoefficient) {
        if (std::fabs(b) < kNegligibleCoefficient)
            return 0;
        roots[0] = -c / b;
        return 1;
    }
    double t1;
    double t2;
    if (!quadraticRoots(a, b, c, t1, t2))
        return 0;
    roots[0] = std::min(t1, t2);
    roots[1] = std::max(t1, t2);
    return t1 != t2 ? 2 : 1;
}

int VxSolveCubic(double a, double b, double c, double d, double roots[3])
{
    if (std::fabs(a) < kNegligibleCoefficient)
        return VxSolveQuadratic(b, c, d, roots);

    // Depressed form u^3 + p*u + q = 0 with t = u + shift.
    const double B = b / a;
    const double p = c / a - B * B / 3.0;
    const double q = 2.0 * B * B * B / 27.0 + d / a - (c / a) * B / 3.0;
    const double shift = -B / 3.0;
    const double h = -q / 2.0;
    const double discriminant = p * p * p / 27.0 + q * q / 4.0;

    if (discriminant < 0.0)
        return threeRealRoots(p, h, shift, roots);
    if (discriminant == 0.0)
        return doubleRealRoot(h, shift, roots);
    return singleRealRoot(discriminant, h, shift, roots);
}

int VxSolveQuadraticInUnitRange(double a, double b, double c, double roots[2])
{
    double t1;
    double t2;
    if (!quadraticRoots(a, b, c, t1, t2))
        return 0;
    return keepInUnitRange(std::min(t1, t2), std::max(t1, t2), roots);
}
