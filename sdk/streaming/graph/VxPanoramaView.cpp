#include "VxPanoramaView_p.h"

#include <algorithm>
#include <cmath>

SVxPlanarSize VxPlanarSizeForPanorama(
    const SVxPanoramaView& view, std::int32_t width, std::int32_t height, double scale)
{
    std::uint32_t regionWidth = 0;
    std::uint32_t regionHeight = 0;
    view.regionPixelSize(
        std::uint32_t(std::max(width, 0)), std::uint32_t(std::max(height, 0)), regionWidth, regionHeight);
    // Doubles until the end: a large scale must shrink to the panorama, not overflow on the way.
    double planarWidth = std::trunc(regionWidth * scale);
    double planarHeight = std::trunc(regionHeight * scale);
    if (planarWidth > width || planarHeight > height) {
        const double shrink = std::min(width / planarWidth, height / planarHeight);
        planarWidth = std::round(planarWidth * shrink);
        planarHeight = std::round(planarHeight * shrink);
    }
    return { std::int32_t(std::max(planarWidth, 0.0)), std::int32_t(std::max(planarHeight, 0.0)) };
}

std::array<double, 4> VxMappingRect(double h, double l, double m)
{
    if (m != 0.0)
        return { 0.0, 1.0, 1.0, 0.0 };
    const double grown = std::max({ std::fabs(h), std::fabs(l), 1.0 });
    const double halfWidth = std::fabs(h) / (2.0 * grown);
    const double halfHeight = std::fabs(l) / (2.0 * grown);
    return { 0.5 - halfWidth, 0.5 + halfHeight, 0.5 + halfWidth, 0.5 - halfHeight };
}
