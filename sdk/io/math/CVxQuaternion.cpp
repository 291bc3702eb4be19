#include "CVxQuaternion.h"

namespace {

constexpr float kQuaternionRadiansPerDegree = 0.017453292f;
constexpr float kQuaternionDegreesPerRadian = 57.29578f;
constexpr float kQuaternionHalfPi = 1.5707963f;
constexpr float kQuaternionTolerance = 0.00001f;

} // namespace

CVxQuaternion CVxQuaternion::fromEulerAngles(float pitch, float yaw, float roll)
{
    const float halfYaw = yaw * kQuaternionRadiansPerDegree * 0.5f;
    const float halfRoll = roll * kQuaternionRadiansPerDegree * 0.5f;
    const float halfPitch = pitch * kQuaternionRadiansPerDegree * 0.5f;
    const float c1 = std::cos(halfYaw);
    const float s1 = std::sin(halfYaw);
    const float c2 = std::cos(halfRoll);
    const float s2 = std::sin(halfRoll);
    const float c3 = std::cos(halfPitch);
    const float s3 = std::sin(halfPitch);
    return { c1 * c2 * c3 + s1 * s2 * s3, c1 * c2 * s3 + s1 * s2 * c3, s1 * c2 * c3 - c1 * s2 * s3,
        c1 * s2 * c3 - s1 * c2 * s3 };
}

void CVxQuaternion::getEulerAngles(float* pitch, float* yaw, float* roll) const
{
    float xx = x * x;
    float yy = y * y;
    float zz = z * z;
    float xy = x * y;
    float xz = x * z;
    float yz = y * z;
    float xw = x * scalar;
    float yw = y * scalar;
    float zw = z * scalar;
    const float len2 = xx + yy + zz + scalar * scalar;
    if (std::fabs(len2 - 1.0f) > kQuaternionTolerance && std::fabs(len2) > kQuaternionTolerance) {
        for (float* product : { &xx, &yy, &zz, &xy, &xz, &yz, &xw, &yw, &zw })
            *product /= len2;
    }
    const float p = std::asin(-2.0f * (yz - xw));
    float r = 0.0f;
    float w = 0.0f;
    if (p < kQuaternionHalfPi && p > -kQuaternionHalfPi) {
        w = std::atan2(2.0f * (xz + yw), 1.0f - 2.0f * (xx + yy));
        r = std::atan2(2.0f * (xy + zw), 1.0f - 2.0f * (xx + zz));
    } else {
        // Locked: the roll folds into the yaw. The sign follows the pole, so that the angles
        // rebuild this rotation.
        const float pole = p > 0.0f ? 1.0f : -1.0f;
        w = std::atan2(pole * 2.0f * (xy - zw), 1.0f - 2.0f * (yy + zz));
    }
    *pitch = p * kQuaternionDegreesPerRadian;
    *yaw = w * kQuaternionDegreesPerRadian;
    *roll = r * kQuaternionDegreesPerRadian;
}

CVxQuaternion CVxQuaternion::rotationTo(const CVxVector3D& from, const CVxVector3D& to)
{
    const CVxVector3D a = from.normalized();
    const CVxVector3D b = to.normalized();
    float d = CVxVector3D::dotProduct(a, b) + 1.0f;
    if (std::fabs(d) <= kQuaternionTolerance) {
        CVxVector3D axis = CVxVector3D::crossProduct({ 1, 0, 0 }, a);
        if (std::fabs(axis.lengthSquared()) <= kQuaternionTolerance)
            axis = CVxVector3D::crossProduct({ 0, 1, 0 }, a);
        axis = axis.normalized();
        return { 0, axis.x, axis.y, axis.z };
    }
    d = std::sqrt(2.0f * d);
    const CVxVector3D axis = CVxVector3D::crossProduct(a, b);
    return CVxQuaternion { d / 2.0f, axis.x / d, axis.y / d, axis.z / d }.normalized();
}
