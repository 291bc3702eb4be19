#pragma once

// A point or direction in space, single precision. Plain value.
class CVxVector3D {
public:
    float x = 0;
    float y = 0;
    float z = 0;

    static CVxVector3D crossProduct(const CVxVector3D& a, const CVxVector3D& b)
    {
        return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
    }
    static float dotProduct(const CVxVector3D& a, const CVxVector3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The unit normal of the plane spanned by a and b.
    static CVxVector3D normal(const CVxVector3D& a, const CVxVector3D& b) { return crossProduct(a, b).normalized(); }

    float length() const;
    float lengthSquared() const { return x * x + y * y + z * z; }

    // Vectors within 1e-12 of unit length are left as they are, so that normalising twice is
    // stable; a (near) zero vector stays unchanged in place and normalises to zero as a copy.
    void normalize();
    CVxVector3D normalized() const;
};

inline CVxVector3D operator-(const CVxVector3D& a, const CVxVector3D& b)
{
    return { a.x - b.x, a.y - b.y, a.z - b.z };
}
inline CVxVector3D operator-(const CVxVector3D& v)
{
    return { -v.x, -v.y, -v.z };
}
