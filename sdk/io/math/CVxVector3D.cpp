#include "CVxVector3D.h"

#include <cmath>

namespace {

constexpr double kUnitTolerance = 1e-12;

double squaredLength(const CVxVector3D& v)
{
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    return x * x + y * y + z * z;
}

CVxVector3D dividedBy(const CVxVector3D& v, double divisor)
{
    return { float(v.x / divisor), float(v.y / divisor), float(v.z / divisor) };
}

} // namespace

float CVxVector3D::length() const
{
    return float(std::sqrt(squaredLength(*this)));
}

void CVxVector3D::normalize()
{
    const double len2 = squaredLength(*this);
    if (std::fabs(len2 - 1.0) <= kUnitTolerance || std::fabs(len2) <= kUnitTolerance)
        return;
    *this = dividedBy(*this, std::sqrt(len2));
}

CVxVector3D CVxVector3D::normalized() const
{
    const double len2 = squaredLength(*this);
    if (std::fabs(len2 - 1.0) <= kUnitTolerance)
        return *this;
    if (std::fabs(len2) <= kUnitTolerance)
        return {};
    return dividedBy(*this, std::sqrt(len2));
}
