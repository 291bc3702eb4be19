#pragma once

#include "CVxPointF.h"
#include "CVxVector2D.h"

#include <cmath>

// Plane arithmetic of the path code. Points combine affinely (Bezier forms add weighted points),
// vectors are directions; both keep single precision.
namespace VxPathVectors {

inline CVxPointF operator+(const CVxPointF& a, const CVxPointF& b)
{
    return { a.x + b.x, a.y + b.y };
}
inline CVxPointF operator-(const CVxPointF& a, const CVxPointF& b)
{
    return { a.x - b.x, a.y - b.y };
}
inline CVxPointF operator*(float f, const CVxPointF& p)
{
    return { f * p.x, f * p.y };
}
inline CVxPointF operator+(const CVxPointF& p, const CVxVector2D& v)
{
    return { p.x + v.x, p.y + v.y };
}
inline CVxPointF operator-(const CVxPointF& p, const CVxVector2D& v)
{
    return { p.x - v.x, p.y - v.y };
}
inline CVxVector2D operator+(const CVxVector2D& a, const CVxVector2D& b)
{
    return { a.x + b.x, a.y + b.y };
}
inline CVxVector2D operator-(const CVxVector2D& v)
{
    return { -v.x, -v.y };
}
inline CVxVector2D operator*(float f, const CVxVector2D& v)
{
    return { f * v.x, f * v.y };
}

inline CVxVector2D toVector(const CVxPointF& p)
{
    return { p.x, p.y };
}
inline CVxVector2D direction(const CVxPointF& from, const CVxPointF& to)
{
    return { to.x - from.x, to.y - from.y };
}
inline float dot(const CVxVector2D& a, const CVxVector2D& b)
{
    return a.x * b.x + a.y * b.y;
}
inline float dot(const CVxPointF& a, const CVxPointF& b)
{
    return a.x * b.x + a.y * b.y;
}
// a.x * b.y - a.y * b.x: positive when b turns counter-clockwise from a (y up).
inline float cross(const CVxVector2D& a, const CVxVector2D& b)
{
    return a.x * b.y - a.y * b.x;
}
inline float squaredLength(const CVxPointF& p)
{
    return p.x * p.x + p.y * p.y;
}
inline float squaredLength(const CVxVector2D& v)
{
    return v.x * v.x + v.y * v.y;
}
// (v.y, -v.x): the normal of a tangent.
inline CVxVector2D normalOf(const CVxVector2D& tangent)
{
    return { tangent.y, -tangent.x };
}
// The tangent whose normal is n.
inline CVxVector2D tangentOf(const CVxVector2D& normal)
{
    return { -normal.y, normal.x };
}

// Within 1e-5 in both coordinates.
inline bool samePoint(const CVxPointF& a, const CVxPointF& b)
{
    return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f;
}
inline bool isFinite(const CVxPointF& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace VxPathVectors
