#include "VxPdmRotation.h"

#include <algorithm>
#include <cmath>

SVxRotationRows rotationRowsFromEuler(const std::array<float, 3>& angles)
{
    const float s0 = std::sin(angles[0]), c0 = std::cos(angles[0]);
    const float s1 = std::sin(angles[1]), c1 = std::cos(angles[1]);
    const float s2 = std::sin(angles[2]), c2 = std::cos(angles[2]);
    return { {
        { c2 * c1, -c1 * s2, s1 },
        { c2 * s0 * s1 + c0 * s2, c2 * c0 - s1 * s0 * s2, -c1 * s0 },
        { s2 * s0 - c2 * c0 * s1, c0 * s1 * s2 + c2 * s0, c1 * c0 },
    } };
}

CVxFloatMatrix rotationFromEuler(const std::array<float, 3>& angles)
{
    const SVxRotationRows rows = rotationRowsFromEuler(angles);
    CVxFloatMatrix r;
    r.create(3, 3, 1);
    for (int i = 0; i < 3 && !r.isEmpty(); ++i) {
        for (int j = 0; j < 3; ++j)
            *r.at(i, j) = rows[std::size_t(i)][std::size_t(j)];
    }
    return r;
}

std::array<float, 3> eulerFromRotation(const CVxFloatMatrix& r)
{
    const auto m = [&r](int row, int col) { return *r.at(row, col); };
    const float w = std::max(0.001f, 0.5f * std::sqrt(std::fabs(1.0f + m(0, 0) + m(1, 1) + m(2, 2))));
    const float qx = (m(2, 1) - m(1, 2)) / (4 * w);
    const float qy = (m(0, 2) - m(2, 0)) / (4 * w);
    const float qz = (m(1, 0) - m(0, 1)) / (4 * w);
    const float sine = std::clamp(2 * (qz * qx + qy * w), -1.0f, 1.0f);
    return {
        std::atan2(2 * (qx * w - qz * qy), w * w - qx * qx - qy * qy + qz * qz),
        std::asin(sine),
        std::atan2(2 * (qz * w - qy * qx), qx * qx + w * w - qy * qy - qz * qz),
    };
}

CVxFloatMatrix nearestRotation(const CVxFloatMatrix& m)
{
    CVxFloatMatrix w, u, vt;
    m.svd(w, u, vt);
    CVxFloatMatrix d;
    d.setIdentity(3);
    *d.at(2, 2) = VxMatMultiply(u, vt).determinant3x3();
    return VxMatMultiply(VxMatMultiply(u, d), vt);
}
