#pragma once

#include "CVxVector3D.h"

#include <cmath>

// A rotation as a quaternion; not kept normalised. Plain value. Angles at the interface are
// degrees: pitch about x, yaw about y, roll about z. The helpers that run per key and per bone each
// frame (normalized, nlerp) stay inline; the trigonometric ones live in CVxQuaternion.cpp.
class CVxQuaternion {
public:
    float scalar = 1;
    float x = 0;
    float y = 0;
    float z = 0;

    // Roll about z first, then pitch about x, then yaw about y.
    static CVxQuaternion fromEulerAngles(float pitch, float yaw, float roll);
    // The inverse of fromEulerAngles; at a pitch of +-90 degrees the roll is 0 and the whole turn
    // about the vertical lands in the yaw.
    void getEulerAngles(float* pitch, float* yaw, float* roll) const;
    // The rotation that turns the direction from onto the direction to; a half turn for opposite
    // directions.
    static CVxQuaternion rotationTo(const CVxVector3D& from, const CVxVector3D& to);

    // Within 1e-12 of unit length (in double) it stays as it is, so normalising twice is stable;
    // within 1e-12 of zero it becomes all zeros.
    CVxQuaternion normalized() const
    {
        const double len2 = double(scalar) * scalar + double(x) * x + double(y) * y + double(z) * z;
        if (std::fabs(len2 - 1.0) <= 1e-12)
            return *this;
        if (std::fabs(len2) <= 1e-12)
            return { 0, 0, 0, 0 };
        const double len = std::sqrt(len2);
        return { float(scalar / len), float(x / len), float(y / len), float(z / len) };
    }

    // Normalised linear interpolation along the shorter arc; t outside (0, 1) gives an end unchanged.
    static CVxQuaternion nlerp(const CVxQuaternion& q1, const CVxQuaternion& q2, float t)
    {
        if (t <= 0.0f)
            return q1;
        if (t >= 1.0f)
            return q2;
        const float dot = q1.scalar * q2.scalar + q1.x * q2.x + q1.y * q2.y + q1.z * q2.z;
        const float s = dot < 0.0f ? -t : t;
        const float r = 1.0f - t;
        return CVxQuaternion { q1.scalar * r + q2.scalar * s, q1.x * r + q2.x * s, q1.y * r + q2.y * s,
            q1.z * r + q2.z * s }
            .normalized();
    }
};
