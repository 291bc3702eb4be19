#include "CVxQuaternion.h"

namespace {

constexpr float kQuaternionDegreesPerRadian = 57.29578f;
constexpr float kQuaternionHalfPi = 1.5707963f;
constexpr float kQuaternionTolerance = 0.00001f;

} // namespace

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

CVxQuaternion CVxQuaternion::halfTurnFrom(const CVxVector3D& a)
{
    CVxVector3D axis = CVxVector3D::crossProduct({ 1, 0, 0 }, a);
    if (std::fabs(axis.lengthSquared()) <= kQuaternionTolerance)
        axis = CVxVector3D::crossProduct({ 0, 1, 0 }, a);
    axis = axis.normalized();
    return { 0, axis.x, axis.y, axis.z };
}
