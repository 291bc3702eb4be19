#include "CVxMatrix4x4.h"

#include "VxRightAngle_p.h"

#include <cmath>

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

float toRadians(float degrees)
{
    return float(double(degrees) * kRadiansPerDegree);
}

// Unlike the plane transform, the matrix treats -180 degrees as exact too.
SVxSineCosine matrixSineCosine(float angle)
{
    SVxSineCosine exact;
    if (VxRightAngleSineCosine(angle, exact))
        return exact;
    if (angle == -180.0f)
        return { 0.0f, -1.0f };
    const float radians = toRadians(angle);
    return { std::sin(radians), std::cos(radians) };
}

// The extents of a view volume.
struct SViewVolume {
    float width;
    float height;
    float depth;
};

// False when the volume is flat in some direction.
bool viewVolume(float left, float right, float bottom, float top, float nearPlane, float farPlane, SViewVolume& volume)
{
    if (left == right || bottom == top || nearPlane == farPlane)
        return false;
    volume = { right - left, top - bottom, farPlane - nearPlane };
    return true;
}

} // namespace

void CVxMatrix4x4::setZero()
{
    for (float& value : m_values)
        value = 0.0f;
}

void CVxMatrix4x4::translate(float x, float y)
{
    addTranslation(x, y, 0.0f, false);
}

void CVxMatrix4x4::translate(float x, float y, float z)
{
    addTranslation(x, y, z, true);
}

void CVxMatrix4x4::addTranslation(float x, float y, float z, bool withZ)
{
    if (m_flags == Identity) {
        at(0, 3) = x;
        at(1, 3) = y;
        if (withZ)
            at(2, 3) = z;
    } else if (m_flags == Translation) {
        at(0, 3) += x;
        at(1, 3) += y;
        if (withZ)
            at(2, 3) += z;
    } else if (m_flags == Scale) {
        at(0, 3) = at(0, 0) * x;
        at(1, 3) = at(1, 1) * y;
        if (withZ)
            at(2, 3) = at(2, 2) * z;
    } else if (m_flags == (Scale | Translation)) {
        at(0, 3) += at(0, 0) * x;
        at(1, 3) += at(1, 1) * y;
        if (withZ)
            at(2, 3) += at(2, 2) * z;
    } else if (m_flags < Rotation) {
        at(0, 3) += at(0, 0) * x + at(0, 1) * y;
        at(1, 3) += at(1, 0) * x + at(1, 1) * y;
        if (withZ)
            at(2, 3) += at(2, 2) * z;
    } else {
        for (int row = 0; row < 4; ++row) {
            float offset = at(row, 0) * x + at(row, 1) * y;
            if (withZ)
                offset += at(row, 2) * z;
            at(row, 3) += offset;
        }
    }
    m_flags |= Translation;
}

void CVxMatrix4x4::scale(float x, float y)
{
    multiplyScale(x, y, 1.0f, false);
}

void CVxMatrix4x4::scale(float x, float y, float z)
{
    multiplyScale(x, y, z, true);
}

void CVxMatrix4x4::multiplyScale(float x, float y, float z, bool withZ)
{
    if (m_flags < Scale) {
        at(0, 0) = x;
        at(1, 1) = y;
        if (withZ)
            at(2, 2) = z;
    } else if (m_flags < RotationZ) {
        at(0, 0) *= x;
        at(1, 1) *= y;
        if (withZ)
            at(2, 2) *= z;
    } else if (m_flags < Rotation) {
        at(0, 0) *= x;
        at(1, 0) *= x;
        at(0, 1) *= y;
        at(1, 1) *= y;
        if (withZ)
            at(2, 2) *= z;
    } else {
        for (int row = 0; row < 4; ++row) {
            at(row, 0) *= x;
            at(row, 1) *= y;
            if (withZ)
                at(row, 2) *= z;
        }
    }
    m_flags |= Scale;
}

// Rotates within the plane of two columns, in every row: this = this * R for a rotation R about the
// remaining axis.
void CVxMatrix4x4::rotateColumns(int first, int second, float c, float s)
{
    for (int row = 0; row < 4; ++row) {
        const float a = at(row, first);
        const float b = at(row, second);
        at(row, first) = a * c + b * s;
        at(row, second) = b * c - a * s;
    }
}

void CVxMatrix4x4::rotate(float angle, float x, float y, float z)
{
    if (angle == 0.0f)
        return;
    const SVxSineCosine sc = matrixSineCosine(angle);
    const float c = sc.cosine;
    if (x == 0.0f && y == 0.0f && z != 0.0f) {
        rotateColumns(0, 1, c, z < 0.0f ? -sc.sine : sc.sine);
        m_flags |= RotationZ;
        return;
    }
    if (x == 0.0f && y != 0.0f && z == 0.0f) {
        rotateColumns(2, 0, c, y < 0.0f ? -sc.sine : sc.sine);
        m_flags |= Rotation;
        return;
    }
    if (x != 0.0f && y == 0.0f && z == 0.0f) {
        rotateColumns(1, 2, c, x < 0.0f ? -sc.sine : sc.sine);
        m_flags |= Rotation;
        return;
    }

    const double len = double(x) * double(x) + double(y) * double(y) + double(z) * double(z);
    if (!VxFuzzyCompare(len, 1.0) && len > 1e-12) {
        const double root = std::sqrt(len);
        x = float(x / root);
        y = float(y / root);
        z = float(z / root);
    }
    const float s = sc.sine;
    const float ic = 1.0f - c;
    CVxMatrix4x4 rotation;
    rotation.at(0, 0) = x * x * ic + c;
    rotation.at(0, 1) = x * y * ic - z * s;
    rotation.at(0, 2) = x * z * ic + y * s;
    rotation.at(1, 0) = y * x * ic + z * s;
    rotation.at(1, 1) = y * y * ic + c;
    rotation.at(1, 2) = y * z * ic - x * s;
    rotation.at(2, 0) = x * z * ic - y * s;
    rotation.at(2, 1) = y * z * ic + x * s;
    rotation.at(2, 2) = z * z * ic + c;
    rotation.m_flags = Rotation;
    *this *= rotation;
}

void CVxMatrix4x4::rotate(const CVxQuaternion& q)
{
    const float w = q.scalar;
    const float x = q.x;
    const float y = q.y;
    const float z = q.z;
    CVxMatrix4x4 rotation;
    rotation.at(0, 0) = 1.0f - 2.0f * (y * y + z * z);
    rotation.at(0, 1) = 2.0f * x * y - 2.0f * z * w;
    rotation.at(0, 2) = 2.0f * x * z + 2.0f * y * w;
    rotation.at(1, 0) = 2.0f * x * y + 2.0f * z * w;
    rotation.at(1, 1) = 1.0f - 2.0f * (x * x + z * z);
    rotation.at(1, 2) = 2.0f * y * z - 2.0f * x * w;
    rotation.at(2, 0) = 2.0f * x * z - 2.0f * y * w;
    rotation.at(2, 1) = 2.0f * y * z + 2.0f * x * w;
    rotation.at(2, 2) = 1.0f - 2.0f * (x * x + y * y);
    rotation.m_flags = Rotation;
    *this *= rotation;
}

void CVxMatrix4x4::ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane)
{
    SViewVolume volume;
    if (!viewVolume(left, right, bottom, top, nearPlane, farPlane, volume))
        return;
    CVxMatrix4x4 projection;
    projection.setZero();
    projection.at(0, 0) = 2.0f / volume.width;
    projection.at(0, 3) = -(left + right) / volume.width;
    projection.at(1, 1) = 2.0f / volume.height;
    projection.at(1, 3) = -(bottom + top) / volume.height;
    projection.at(2, 2) = -2.0f / volume.depth;
    projection.at(2, 3) = -(nearPlane + farPlane) / volume.depth;
    projection.at(3, 3) = 1.0f;
    projection.m_flags = Translation | Scale;
    *this *= projection;
}

void CVxMatrix4x4::frustum(float left, float right, float bottom, float top, float nearPlane, float farPlane)
{
    SViewVolume volume;
    if (!viewVolume(left, right, bottom, top, nearPlane, farPlane, volume))
        return;
    CVxMatrix4x4 projection;
    projection.setZero();
    projection.at(0, 0) = 2.0f * nearPlane / volume.width;
    projection.at(0, 2) = (left + right) / volume.width;
    projection.at(1, 1) = 2.0f * nearPlane / volume.height;
    projection.at(1, 2) = (top + bottom) / volume.height;
    projection.at(2, 2) = -(nearPlane + farPlane) / volume.depth;
    projection.at(2, 3) = -2.0f * nearPlane * farPlane / volume.depth;
    projection.at(3, 2) = -1.0f;
    projection.m_flags = General;
    *this *= projection;
}

void CVxMatrix4x4::perspective(float verticalAngle, float aspectRatio, float nearPlane, float farPlane)
{
    if (nearPlane == farPlane || aspectRatio == 0.0f)
        return;
    const float radians = toRadians(verticalAngle * 0.5f);
    const float sine = std::sin(radians);
    if (sine == 0.0f)
        return;
    const float cotangent = std::cos(radians) / sine;
    const float depth = farPlane - nearPlane;
    CVxMatrix4x4 projection;
    projection.setZero();
    projection.at(0, 0) = cotangent / aspectRatio;
    projection.at(1, 1) = cotangent;
    projection.at(2, 2) = -(nearPlane + farPlane) / depth;
    projection.at(2, 3) = -(2.0f * nearPlane * farPlane) / depth;
    projection.at(3, 2) = -1.0f;
    projection.m_flags = General;
    *this *= projection;
}

void CVxMatrix4x4::lookAt(const CVxVector3D& eye, const CVxVector3D& center, const CVxVector3D& up)
{
    CVxVector3D forward = center - eye;
    if (std::fabs(forward.x) <= 0.00001f && std::fabs(forward.y) <= 0.00001f && std::fabs(forward.z) <= 0.00001f)
        return;
    forward.normalize();
    const CVxVector3D side = CVxVector3D::crossProduct(forward, up).normalized();
    const CVxVector3D upVector = CVxVector3D::crossProduct(side, forward);
    const CVxVector3D rows[3] = { side, upVector, -forward };

    CVxMatrix4x4 view;
    for (int row = 0; row < 3; ++row) {
        view.at(row, 0) = rows[row].x;
        view.at(row, 1) = rows[row].y;
        view.at(row, 2) = rows[row].z;
    }
    view.m_flags = Rotation;
    *this *= view;
    translate(-eye.x, -eye.y, -eye.z);
}
