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

std::array<float, 3> eulerFromRotation(const SVxRotationRows& r)
{
    const auto m = [&r](int row, int col) { return r[std::size_t(row)][std::size_t(col)]; };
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

// VxMatMultiply sums a row of three as doubles by the parity of the index, each sum from zero: the
// first and last products in one, the middle in the other.
SVxRotationRows multiplyRotationRows(const SVxRotationRows& a, const SVxRotationRows& b)
{
    SVxRotationRows out;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            double even = 0.0;
            double odd = 0.0;
            even += double(a[i][0] * b[0][j]);
            odd += double(a[i][1] * b[1][j]);
            even += double(a[i][2] * b[2][j]);
            out[i][j] = float(even + odd);
        }
    }
    return out;
}

namespace {

SVxRotationRows rowsOf(const CVxFloatMatrix& m)
{
    SVxRotationRows rows;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            rows[std::size_t(i)][std::size_t(j)] = *m.at(i, j);
    }
    return rows;
}

} // namespace

SVxRotationRows nearestRotation(const SVxRotationRows& m)
{
    CVxFloatMatrix matrix;
    matrix.create(3, 3, 1);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            *matrix.at(i, j) = m[std::size_t(i)][std::size_t(j)];
    }
    CVxFloatMatrix w, u, vt;
    matrix.svd(w, u, vt);
    const SVxRotationRows left = rowsOf(u);
    const SVxRotationRows right = rowsOf(vt);
    const SVxRotationRows turn = multiplyRotationRows(left, right);
    SVxRotationRows d { { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } };
    d[2][2] = VxDeterminant3x3([&turn](int r, int c) { return turn[std::size_t(r)][std::size_t(c)]; });
    return multiplyRotationRows(multiplyRotationRows(left, d), right);
}
