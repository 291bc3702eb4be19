/*
 * Compares colours within a tolerance, so equality is not transitive: 0 matches 0.0006 and 0.0006
 * matches 0.0012, but 0 does not match 0.0012.
 */
#include "SVxColor.h"

#include <cmath>

namespace {

bool isClose(float a, float b)
{
    return std::fabs(a - b) < 0.001f;
}

} // namespace

bool SVxColor::operator==(const SVxColor& other) const
{
    return isClose(red, other.red) && isClose(green, other.green) && isClose(blue, other.blue)
        && isClose(alpha, other.alpha);
}
