/*
 * Decides which sub-feature bits go with which model type, and measures the centre and spread of a
 * point set. The spread needs the finished centroid, so the points are read twice with the same
 * mask.
 */
#include "VxDetectorFlags.h"

#include "VxHumanFeatureFlags.h"

#include <cmath>

namespace {

bool meanSpreadMasked(std::size_t index)
{
    return (index >= 43 && index <= 63) || (index >= 72 && index <= 83);
}

} // namespace

bool VxIsSubFeatureAllowed(std::uint64_t type, std::uint64_t subBits)
{
    // Both values are compared whole, so a type that combines several models is refused.
    return (subBits == VxHumanFeature::FaceSubFeature && type == VxHumanFeature::FaceLandmarks)
        || (subBits == VxHumanFeature::HandSubFeature && type == VxHumanFeature::Hands);
}

void VxMeanAndSpread(
    std::array<float, 3>& centroid, std::array<float, 3>& spread, const std::vector<float>& points, bool masked)
{
    std::array<double, 3> sum {};
    std::array<double, 3> squares {};
    std::size_t count = 0;
    // An incomplete last triple is left out: 8 values give 2 points.
    for (std::size_t i = 0; 3 * i + 2 < points.size(); ++i) {
        if (masked && !meanSpreadMasked(i))
            continue;
        ++count;
        for (std::size_t axis = 0; axis < 3; ++axis)
            sum[axis] += points[3 * i + axis];
    }
    for (std::size_t axis = 0; axis < 3; ++axis)
        centroid[axis] = count ? float(sum[axis] / double(count)) : 0.0f;
    for (std::size_t i = 0; 3 * i + 2 < points.size(); ++i) {
        if (masked && !meanSpreadMasked(i))
            continue;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const double d = points[3 * i + axis] - double(centroid[axis]);
            squares[axis] += d * d;
        }
    }
    // Divides by the count itself: x values 1 and 3 give centroid 2 and spread 1.
    for (std::size_t axis = 0; axis < 3; ++axis)
        spread[axis] = count ? float(std::sqrt(squares[axis] / double(count))) : 0.0f;
}
