#include "VxPanoramaView_p.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMaxFieldOfView = 2.0943952;
constexpr double kPi = 3.14159265358979323846;

} // namespace

SVxPanoramaView VxMakePanoramaView(double yaw, double pitch, double fieldOfView, double aspect)
{
    SVxPanoramaView view;
    view.yaw = yaw;
    view.pitch = pitch;
    view.fieldOfView = std::min(fieldOfView, kMaxFieldOfView);
    view.verticalExtent = view.fieldOfView;
    view.horizontalExtent = view.fieldOfView * aspect / std::cos(view.fieldOfView / 2.0);
    return view;
}

SVxPlanarSize VxPlanarSizeForPanorama(
    const SVxPanoramaView& view, std::int32_t width, std::int32_t height, double scale)
{
    // Doubles until the end: a large scale must shrink to the panorama, not overflow on the way.
    double planarWidth = std::trunc(std::round(view.horizontalExtent / (2.0 * kPi) * width) * scale);
    double planarHeight = std::trunc(std::round(view.verticalExtent / kPi * height) * scale);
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
