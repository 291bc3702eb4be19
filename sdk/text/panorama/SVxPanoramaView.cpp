#include "SVxPanoramaView.h"

#include "CVxVector3D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kMaxFieldOfView = 2.0943952f; // 120 degrees
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kHalfPi = 1.5707964f;
const SVxRectF kWholePanorama { 0, 1, 1, 0 };

std::uint32_t wholePixels(double value)
{
    const double rounded = std::trunc(value + 0.5);
    if (!(rounded > 0))
        return 0;
    return rounded >= double(std::numeric_limits<std::uint32_t>::max()) ? std::numeric_limits<std::uint32_t>::max()
                                                                        : std::uint32_t(rounded);
}

// The horizontal texture coordinate of a direction: u grows against the turn from -z about y.
float horizonCoordinate(const CVxVector3D& p)
{
    const float a = p.x == 0 && p.z == 0 ? 0.0f : float(std::atan2(double(p.x), double(p.z)));
    return a >= 0 ? float(1 - a / (2 * kPi)) : float(-a / (2 * kPi));
}

} // namespace

void SVxPanoramaView::regionPixelSize(
    std::uint32_t panoramaWidth, std::uint32_t panoramaHeight, std::uint32_t& width, std::uint32_t& height) const
{
    height = wholePixels(double(verticalAngle) / kPi * double(panoramaHeight));
    width = wholePixels(double(horizontalAngle) / (2 * kPi) * double(panoramaWidth));
}

void VxSetupPanoramaView(const float direction[2], float fieldOfView, float aspect, SVxPanoramaView& view)
{
    const float a = std::min(fieldOfView, kMaxFieldOfView);
    view.pitch = direction[0];
    view.yaw = direction[1];
    view.verticalAngle = view.verticalAngleCopy = view.flatVerticalAngle = a;
    view.flatHorizontalAngle = a * aspect;
    view.horizontalAngle = view.horizontalAngleCopy = a * aspect / std::cos(a / 2);
}

SVxRectF VxPanoramaVisibleRegion(const SVxPanoramaView& view, float horizontalScale, float verticalScale, float showAll)
{
    // A NaN asks for everything too.
    if (showAll != 0)
        return kWholePanorama;
    return VxPanoramaRegionForAngles(
        view, std::fabs(verticalScale) * view.verticalAngle, std::fabs(horizontalScale) * view.horizontalAngle);
}

SVxRectF VxPanoramaRegionForAngles(const SVxPanoramaView& view, float angleV, float angleH)
{
    if (angleV >= 2.8274333f || angleH >= 5.6548667f)
        return kWholePanorama;
    const float hv = angleV / 2;
    const float hh = angleH / 2;
    const float sv = std::sin(hv);
    const float cv = std::cos(hv);
    const float sh = std::sin(hh);
    const float ch = std::cos(hh);
    // The middles of the bottom and top edges, then the four corners.
    const std::array<CVxVector3D, 6> directions { CVxVector3D { 0, -sv, -cv }, CVxVector3D { 0, sv, -cv },
        CVxVector3D { -sh * cv, -sv, -ch * cv }, CVxVector3D { -sh * cv, sv, -ch * cv },
        CVxVector3D { sh * cv, -sv, -ch * cv }, CVxVector3D { sh * cv, sv, -ch * cv } };
    CVxMatrix4x4 rotation;
    rotation.rotate(view.yaw * kDegreesPerRadian - 180, 0, 1, 0);
    rotation.rotate(90 - view.pitch * kDegreesPerRadian, 1, 0, 0);
    std::array<CVxVector3D, 6> p;
    float vMin = std::numeric_limits<float>::max();
    float vMax = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < p.size(); ++i) {
        p[i] = rotation.map(directions[i]);
        const float length = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y + p[i].z * p[i].z);
        const float v = float(1 - double(std::acos(p[i].y / length)) / kPi);
        vMin = std::min(vMin, v);
        vMax = std::max(vMax, v);
    }
    if (view.pitch < kHalfPi && view.pitch - hv <= 0.001f)
        return { 0, 1, 1, vMin };
    if (view.pitch > kHalfPi && view.pitch + hv >= 3.1405926f)
        return { 0, vMax, 1, 0 };
    std::array<float, 6> u;
    for (std::size_t i = 0; i < p.size(); ++i)
        u[i] = horizonCoordinate(p[i]);
    const std::pair<int, int> edges[] = { { 0, 1 }, { 2, 3 }, { 4, 5 }, { 0, 2 }, { 1, 3 }, { 0, 4 }, { 1, 5 } };
    for (const auto& edge : edges) {
        if (std::fabs(u[std::size_t(edge.first)] - u[std::size_t(edge.second)]) > 0.5f)
            return { 0, vMax, 1, vMin };
    }
    const auto [uMin, uMax] = std::minmax_element(u.begin(), u.end());
    return { *uMin, vMax, *uMax, vMin };
}

CVxMatrix4x4 VxPanoramaViewMatrix(const float direction[2])
{
    CVxMatrix4x4 matrix;
    matrix.rotate(direction[0] * kDegreesPerRadian - 90, 1, 0, 0);
    matrix.rotate(180 - direction[1] * kDegreesPerRadian, 0, 1, 0);
    return matrix;
}
