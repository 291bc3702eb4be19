/*
 * Builds the rotation from up to two axis turns, starting from the identity, so two negligible
 * angles return exactly that.
 */
#include "VxSphereRotation_p.h"

#include <cmath>

namespace {

constexpr float kNegligibleDegrees = 0.00001f;

// Computes a times b with the element of a row and column at column * 3 + row, so b acts on a
// vector first.
VxMatrix3 Multiply(const VxMatrix3& a, const VxMatrix3& b)
{
    VxMatrix3 product {};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            float sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += a[std::size_t(k * 3 + row)] * b[std::size_t(column * 3 + k)];
            product[std::size_t(column * 3 + row)] = sum;
        }
    }
    return product;
}

float Radians(float degrees)
{
    return float(double(degrees) * 3.14159265358979323846 / 180.0);
}

} // namespace

VxMatrix3 VxSphereRotation(float yaw, float pitch, float pitchSign)
{
    VxMatrix3 m { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    if (std::fabs(pitch) > kNegligibleDegrees) {
        const float a = Radians(-pitch * pitchSign);
        const float c = std::cos(a);
        const float s = std::sin(a);
        m = Multiply(m, { 1, 0, 0, 0, c, s, 0, -s, c });
    }
    if (std::fabs(yaw) > kNegligibleDegrees) {
        const float a = Radians(-yaw);
        const float c = std::cos(a);
        const float s = std::sin(a);
        // Multiplying on the right makes the yaw act on a vector before the pitch; swapping the
        // two steps would change the result.
        m = Multiply(m, { c, 0, -s, 0, 1, 0, s, 0, c });
    }
    return m;
}
