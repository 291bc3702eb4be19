/*
 * Divides the transposed cofactors by the determinant. The arithmetic runs in double and is
 * rounded to float only in the result, which limits the loss when products nearly cancel.
 */
#include "VxInverse3x3_p.h"

#include <cmath>

std::array<float, 9> VxInverse3x3OrIdentity(const std::array<float, 9>& m)
{
    const double a = m[0], b = m[1], c = m[2];
    const double d = m[3], e = m[4], f = m[5];
    const double g = m[6], h = m[7], i = m[8];
    const double cofactor0 = e * i - f * h;
    const double cofactor1 = f * g - d * i;
    const double cofactor2 = d * h - e * g;
    const double determinant = a * cofactor0 + b * cofactor1 + c * cofactor2;
    // The negated comparison also sends a NaN determinant to the identity.
    if (!(std::fabs(determinant) > 0.00001))
        return { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    const double s = 1.0 / determinant;
    return { float(cofactor0 * s), float((c * h - b * i) * s), float((b * f - c * e) * s), float(cofactor1 * s),
        float((a * i - c * g) * s), float((c * d - a * f) * s), float(cofactor2 * s), float((b * g - a * h) * s),
        float((a * e - b * d) * s) };
}
