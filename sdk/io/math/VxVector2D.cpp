#include "VxVector2D.h"

#include <cmath>

namespace {

constexpr double kDegenerate = 1e-12;

double squaredLength(const CVxVector2D& v)
{
    return double(v.x) * double(v.x) + double(v.y) * double(v.y);
}

} // namespace

float vectorLength(const CVxVector2D& v)
{
    return float(std::sqrt(squaredLength(v)));
}

float vectorLengthSquared(const CVxVector2D& v)
{
    return v.x * v.x + v.y * v.y;
}

void normalizeInPlace(CVxVector2D& v)
{
    const double squared = squaredLength(v);
    if (std::fabs(squared - 1.0) <= kDegenerate || squared <= kDegenerate)
        return;
    const double length = std::sqrt(squared);
    v.x = float(double(v.x) / length);
    v.y = float(double(v.y) / length);
}

CVxVector2D normalizedVector(const CVxVector2D& v)
{
    if (squaredLength(v) <= kDegenerate)
        return {};
    CVxVector2D copy = v;
    normalizeInPlace(copy);
    return copy;
}
