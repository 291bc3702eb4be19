#pragma once

#include "CVxVector3D.h"

#include <cmath>

// A rotation as a quaternion; not kept normalised. Plain value. Angles at the interface are
// degrees: pitch about x, yaw about y, roll about z. The helpers that run per key and per bone each
// frame stay inline; the conversion back to angles and the alignment live in CVxQuaternion.cpp.
class CVxQuaternion {
public:
    float scalar = 1;
    float x = 0;
    float y = 0;
    float z = 0;

    // Roll about z first, then pitch about x, then yaw about y.
    static CVxQuaternion fromEulerAngles(float pitch, float yaw, float roll)
    {
        constexpr float halfRadiansPerDegree = 0.017453292f * 0.5f;
        const float c1 = std::cos(yaw * halfRadiansPerDegree);
        const float s1 = std::sin(yaw * halfRadiansPerDegree);
        const float c2 = std::cos(roll * halfRadiansPerDegree);
        const float s2 = std::sin(roll * halfRadiansPerDegree);
        const float c3 = std::cos(pitch * halfRadiansPerDegree);
        const float s3 = std::sin(pitch * halfRadiansPerDegree);
        return { c1 * c2 * c3 + s1 * s2 * s3, c1 * c2 * s3 + s1 * s2 * c3, s1 * c2 * c3 - c1 * s2 * s3,
            c1 * s2 * c3 - s1 * c2 * s3 };
    }
    // The inverse of fromEulerAngles; at a pitch of +-90 degrees the roll is 0 and the whole turn
    // about the vertical lands in the yaw.
    void getEulerAngles(float* pitch, float* yaw, float* roll) const;

    // Within 1e-12 of unit length (in double) it stays as it is, so normalising twice is stable;
    // within 1e-12 of zero it becomes all zeros.
    CVxQuaternion normalized() const
    {
        const double len2 = double(scalar) * scalar + double(x) * x + double(y) * y + double(z) * z;
        // The length decides in double; the scaling itself needs no more than float. Chosen
        // without branches, so that loops over many rotations keep their pace.
        const float scaled = 1.0f / std::sqrt(float(len2));
        const float inverse = std::fabs(len2 - 1.0) <= 1e-12 ? 1.0f : std::fabs(len2) <= 1e-12 ? 0.0f : scaled;
        return { scalar * inverse, x * inverse, y * inverse, z * inverse };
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

    // The rotation that turns the direction from onto the direction to; a half turn for opposite
    // directions.
    static CVxQuaternion rotationTo(const CVxVector3D& from, const CVxVector3D& to)
    {
        const CVxVector3D a = direction(from);
        const CVxVector3D b = direction(to);
        const float d = CVxVector3D::dotProduct(a, b) + 1.0f;
        if (std::fabs(d) <= 0.00001f)
            return halfTurnFrom(a);
        const float s = std::sqrt(2.0f * d);
        const float inverse = 1.0f / s;
        const CVxVector3D axis = CVxVector3D::crossProduct(a, b);
        return CVxQuaternion { s / 2.0f, axis.x * inverse, axis.y * inverse, axis.z * inverse }.normalized();
    }

private:
    // The vector's own normalisation (unit vectors stay as they are, near-zero ones become zero)
    // with one division; lengths beyond float take the vector's double form.
    static CVxVector3D direction(const CVxVector3D& v)
    {
        const float len2 = v.lengthSquared();
        if (len2 == 1.0f)
            return v;
        if (len2 <= 1e-12f)
            return {};
        if (!std::isfinite(len2))
            return v.normalized();
        const float inverse = 1.0f / std::sqrt(len2);
        return { v.x * inverse, v.y * inverse, v.z * inverse };
    }
    // A half turn about an axis perpendicular to the unit direction a.
    static CVxQuaternion halfTurnFrom(const CVxVector3D& a);
};
