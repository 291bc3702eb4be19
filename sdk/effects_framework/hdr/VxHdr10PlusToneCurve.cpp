/*
 * Samples HDR10+ tone-mapping parameters into a table of 4096 floats. The anchors become the inner
 * control points of a Bezier curve from 0 to 1, weighted with binomial coefficients from
 * VxBinomialRow. Entries before the knee lie on a line through the origin, and the curve is
 * squeezed into the rest.
 */
#include "VxHdr10PlusToneCurve.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kEntries = 4096;

// A zero denominator, as in a cleared record, counts as 0 instead of dividing by zero.
double toDouble(const AVRational& value)
{
    return value.den == 0 ? 0.0 : double(value.num) / double(value.den);
}

// The Bernstein sum of the control points at t.
float bezier(const std::vector<float>& points, const std::vector<float>& coefficients, double t)
{
    const int degree = int(points.size()) - 1;
    double sum = 0.0;
    // std::pow(0, 0) is 1, so t = 0 gives exactly the first point and t = 1 exactly the last.
    for (int k = 0; k <= degree; ++k)
        sum += coefficients[std::size_t(k)] * points[std::size_t(k)] * std::pow(t, k) * std::pow(1.0 - t, degree - k);
    return float(sum);
}

} // namespace

void VxBinomialRow(int n, float* out)
{
    if (n <= 0)
        return;
    out[0] = 1.0f;
    for (int row = 1; row < n; ++row) {
        out[row] = 1.0f;
        // Runs downwards so that out[k - 1] still holds the previous row's value. For n = 4 the
        // array grows 1, then 1 1, then 1 2 1, then 1 3 3 1.
        for (int k = row - 1; k > 0; --k)
            out[k] += out[k - 1];
    }
}

bool VxHdr10PlusToneCurve(const AVHDRPlusColorTransformParams* params, SVxToneCurve* out)
{
    if (!params || !out)
        return false;
    out->width = 0;
    out->height = 0;
    const int anchors = params->num_bezier_curve_anchors;
    if (!params->tone_mapping_flag || anchors == 0)
        return false;
    out->width = kEntries;
    out->height = 1;
    out->rowStride = kEntries * int(sizeof(float));
    out->data.resize(out->rowStride);

    std::vector<float> points { 0.0f };
    // At most 15 anchors are read, the size of libavutil's array. Nine anchors and the two fixed
    // ends make 11 points, a curve of degree 10.
    for (int k = 0; k < anchors && k < 15; ++k)
        points.push_back(float(toDouble(params->bezier_curve_anchors[k])));
    points.push_back(1.0f);
    std::vector<float> coefficients(points.size());
    VxBinomialRow(int(points.size()), coefficients.data());
    const double kneeX = toDouble(params->knee_point_x);
    const double kneeY = toDouble(params->knee_point_y);
    // Compared directly with the table index, which fits the denominator 4095 written by
    // VxComputeHdr10PlusMetadata. With 1024, entries 1 to 1023 lie on the line and entry 1024 has
    // t = 0, which gives kneeY, so the two parts meet.
    const int kneeNumerator = params->knee_point_x.num;

    auto* entries = reinterpret_cast<float*>(out->data.data());
    entries[0] = 0.0f;
    for (int i = 1; i < kEntries; ++i) {
        const double x = double(i) / double(kEntries - 1);
        if (kneeNumerator == 0) {
            entries[i] = bezier(points, coefficients, x);
            continue;
        }
        // A knee at or past the end leaves no room for the curve: the line runs all the way.
        if (kneeNumerator > kEntries - 2 || kneeNumerator > i || kneeX >= 1.0) {
            entries[i] = float(kneeX > 0.0 ? kneeY / kneeX * x : 0.0);
            continue;
        }
        const double t = (x - kneeX) / (1.0 - kneeX);
        entries[i] = float(kneeY + (1.0 - kneeY) * bezier(points, coefficients, t));
    }
    return true;
}
