#pragma once

#include <QPointF>

#include <cmath>

// The rotation of an overlay item turned by a drag at its rotation handle, in [0, 360): the pointer's
// direction about the item's centre against the handle's rest direction, added to the current
// rotation. Brought into range with fmod: a loop of 360 steps would hang on a huge rotation read
// from a project.
namespace TNOverlayRotation {

// Degrees of the direction, in [0, 360).
inline float directionDegrees(float y, float x)
{
    const float degrees = std::atan2(y, x) * 180.0f / static_cast<float>(M_PI);
    return std::fmod(degrees + 360.0f, 360.0f);
}

// A non-finite result (from a non-finite current rotation) is 0.
inline double turned(const QPointF& pos, float restDegrees, double current)
{
    const float towards = directionDegrees(static_cast<float>(pos.y()), static_cast<float>(pos.x()));
    double degrees = std::fmod(towards - restDegrees + current, 360.0);
    if (!std::isfinite(degrees))
        return 0;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

} // namespace TNOverlayRotation
