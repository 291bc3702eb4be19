#include "CVxTransform.h"

#include "VxRightAngle_p.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// The distance of the viewer from the plane for rotations about x and y.
constexpr float kViewerDistance = 1024.0f;

bool isNegligible(float v)
{
    return std::fabs(v) <= 0.00001f;
}

SVxSineCosine planeSineCosine(float angle)
{
    SVxSineCosine exact;
    if (VxRightAngleSineCosine(angle, exact))
        return exact;
    const float radians = angle * kDegreesToRadians;
    return { std::sin(radians), std::cos(radians) };
}

} // namespace

CVxTransform::CVxTransform(
    float m11, float m12, float m13, float m21, float m22, float m23, float dx, float dy, float m33)
    : m_m11(m11)
    , m_m12(m12)
    , m_m21(m21)
    , m_m22(m22)
    , m_dx(dx)
    , m_dy(dy)
    , m_m13(m13)
    , m_m23(m23)
    , m_m33(m33)
    , m_type(None)
    , m_dirty(Project)
{
}

CVxTransform CVxTransform::fromTranslate(float dx, float dy)
{
    CVxTransform transform;
    transform.m_dx = dx;
    transform.m_dy = dy;
    if (dx != 0.0f || dy != 0.0f)
        transform.m_type = Translate;
    return transform;
}

CVxTransform::TransformationType CVxTransform::type() const
{
    if (m_dirty == None || m_dirty < m_type)
        return TransformationType(m_type);

    switch (m_dirty) {
    case Project:
        if (!isNegligible(m_m13) || !isNegligible(m_m23) || !isNegligible(m_m33 - 1.0f)) {
            m_type = Project;
            break;
        }
        [[fallthrough]];
    case Shear:
    case Rotate:
        if (!isNegligible(m_m12) || !isNegligible(m_m21)) {
            m_type = isNegligible(m_m11 * m_m12 + m_m21 * m_m22) ? Rotate : Shear;
            break;
        }
        [[fallthrough]];
    case Scale:
        if (!isNegligible(m_m11 - 1.0f) || !isNegligible(m_m22 - 1.0f)) {
            m_type = Scale;
            break;
        }
        [[fallthrough]];
    case Translate:
        m_type = (!isNegligible(m_dx) || !isNegligible(m_dy)) ? Translate : None;
        break;
    default:
        break;
    }
    m_dirty = None;
    return TransformationType(m_type);
}

void CVxTransform::raiseDirty(TransformationType kind)
{
    if (m_dirty < unsigned(kind))
        m_dirty = kind;
}

CVxTransform& CVxTransform::translate(float dx, float dy)
{
    if (dx == 0.0f && dy == 0.0f)
        return *this;
    switch (type()) {
    case None:
        m_dx = dx;
        m_dy = dy;
        break;
    case Translate:
        m_dx += dx;
        m_dy += dy;
        break;
    case Scale:
        m_dx += dx * m_m11;
        m_dy += dy * m_m22;
        break;
    case Project:
        m_m33 += dx * m_m13 + dy * m_m23;
        [[fallthrough]];
    case Shear:
    case Rotate:
        m_dx += dx * m_m11 + dy * m_m21;
        m_dy += dy * m_m22 + dx * m_m12;
        break;
    }
    raiseDirty(Translate);
    return *this;
}

CVxTransform& CVxTransform::scale(float sx, float sy)
{
    if (sx == 1.0f && sy == 1.0f)
        return *this;
    switch (type()) {
    case None:
    case Translate:
        m_m11 = sx;
        m_m22 = sy;
        break;
    case Project:
        m_m13 *= sx;
        m_m23 *= sy;
        [[fallthrough]];
    case Rotate:
    case Shear:
        m_m12 *= sx;
        m_m21 *= sy;
        [[fallthrough]];
    case Scale:
        m_m11 *= sx;
        m_m22 *= sy;
        break;
    }
    raiseDirty(Scale);
    return *this;
}

CVxTransform& CVxTransform::shear(float sh, float sv)
{
    if (sh == 0.0f && sv == 0.0f)
        return *this;
    switch (type()) {
    case None:
    case Translate:
        m_m12 = sv;
        m_m21 = sh;
        break;
    case Scale:
        m_m12 = sv * m_m22;
        m_m21 = sh * m_m11;
        break;
    case Project: {
        const float m13 = m_m13;
        m_m13 += sv * m_m23;
        m_m23 += sh * m13;
    }
        [[fallthrough]];
    case Rotate:
    case Shear: {
        const float m11 = m_m11;
        const float m12 = m_m12;
        m_m11 += sv * m_m21;
        m_m12 += sv * m_m22;
        m_m21 += sh * m11;
        m_m22 += sh * m12;
        break;
    }
    }
    raiseDirty(Shear);
    return *this;
}

CVxTransform& CVxTransform::rotate(float angle, int axis)
{
    if (angle == 0.0f)
        return *this;
    const SVxSineCosine sc = planeSineCosine(angle);
    const float s = sc.sine;
    const float c = sc.cosine;

    if (axis != ZAxis) {
        CVxTransform tilt;
        if (axis == YAxis) {
            tilt.m_m11 = c;
            tilt.m_m13 = -s / kViewerDistance;
        } else {
            tilt.m_m22 = c;
            tilt.m_m23 = -s / kViewerDistance;
        }
        tilt.m_type = Project;
        *this = tilt * *this;
        return *this;
    }

    switch (type()) {
    case None:
    case Translate:
        m_m11 = c;
        m_m12 = s;
        m_m21 = -s;
        m_m22 = c;
        break;
    case Scale: {
        const float m11 = m_m11;
        m_m11 = c * m11;
        m_m12 = s * m_m22;
        m_m21 = -s * m11;
        m_m22 = c * m_m22;
        break;
    }
    case Project: {
        const float m13 = m_m13;
        m_m13 = c * m13 + s * m_m23;
        m_m23 = -s * m13 + c * m_m23;
    }
        [[fallthrough]];
    case Rotate:
    case Shear: {
        const float m11 = m_m11;
        const float m12 = m_m12;
        m_m11 = c * m11 + s * m_m21;
        m_m12 = c * m12 + s * m_m22;
        m_m21 = -s * m11 + c * m_m21;
        m_m22 = -s * m12 + c * m_m22;
        break;
    }
    }
    raiseDirty(Rotate);
    return *this;
}

CVxTransform CVxTransform::operator*(const CVxTransform& other) const
{
    const TransformationType typeA = type();
    const TransformationType typeB = other.type();
    if (typeB == None)
        return *this;
    if (typeA == None)
        return other;

    const TransformationType combined = std::max(typeA, typeB);
    CVxTransform result;
    switch (combined) {
    case None:
        break;
    case Translate:
        result.m_dx = m_dx + other.m_dx;
        result.m_dy = m_dy + other.m_dy;
        break;
    case Scale:
        result.m_m11 = m_m11 * other.m_m11;
        result.m_m22 = m_m22 * other.m_m22;
        result.m_dx = m_dx * other.m_m11 + other.m_dx;
        result.m_dy = m_dy * other.m_m22 + other.m_dy;
        break;
    case Rotate:
    case Shear:
        result.m_m11 = m_m11 * other.m_m11 + m_m12 * other.m_m21;
        result.m_m12 = m_m11 * other.m_m12 + m_m12 * other.m_m22;
        result.m_m21 = m_m21 * other.m_m11 + m_m22 * other.m_m21;
        result.m_m22 = m_m21 * other.m_m12 + m_m22 * other.m_m22;
        result.m_dx = m_dx * other.m_m11 + m_dy * other.m_m21 + other.m_dx;
        result.m_dy = m_dx * other.m_m12 + m_dy * other.m_m22 + other.m_dy;
        break;
    case Project:
        result.m_m11 = m_m11 * other.m_m11 + m_m12 * other.m_m21 + m_m13 * other.m_dx;
        result.m_m12 = m_m11 * other.m_m12 + m_m12 * other.m_m22 + m_m13 * other.m_dy;
        result.m_m13 = m_m11 * other.m_m13 + m_m12 * other.m_m23 + m_m13 * other.m_m33;
        result.m_m21 = m_m21 * other.m_m11 + m_m22 * other.m_m21 + m_m23 * other.m_dx;
        result.m_m22 = m_m21 * other.m_m12 + m_m22 * other.m_m22 + m_m23 * other.m_dy;
        result.m_m23 = m_m21 * other.m_m13 + m_m22 * other.m_m23 + m_m23 * other.m_m33;
        result.m_dx = m_dx * other.m_m11 + m_dy * other.m_m21 + m_m33 * other.m_dx;
        result.m_dy = m_dx * other.m_m12 + m_dy * other.m_m22 + m_m33 * other.m_dy;
        result.m_m33 = m_dx * other.m_m13 + m_dy * other.m_m23 + m_m33 * other.m_m33;
        break;
    }
    result.m_type = combined;
    result.m_dirty = combined;
    return result;
}

CVxTransform& CVxTransform::operator*=(const CVxTransform& other)
{
    *this = *this * other;
    return *this;
}

CVxTransform CVxTransform::inverted(bool* invertible) const
{
    CVxTransform result;
    bool ok = true;
    switch (type()) {
    case None:
        break;
    case Translate:
        result.m_dx = -m_dx;
        result.m_dy = -m_dy;
        break;
    case Scale:
        ok = std::fabs(m_m11) > 0.00001f && std::fabs(m_m22) > 0.00001f;
        if (ok) {
            result.m_m11 = float(1.0 / m_m11);
            result.m_m22 = float(1.0 / m_m22);
            result.m_dx = -m_dx * result.m_m11;
            result.m_dy = -m_dy * result.m_m22;
        }
        break;
    case Rotate:
    case Shear: {
        const float det = m_m11 * m_m22 - m_m12 * m_m21;
        ok = det != 0.0f;
        if (ok) {
            const float inv = 1.0f / det;
            result.m_m11 = m_m22 * inv;
            result.m_m12 = -m_m12 * inv;
            result.m_m21 = -m_m21 * inv;
            result.m_m22 = m_m11 * inv;
            result.m_dx = (m_m21 * m_dy - m_m22 * m_dx) * inv;
            result.m_dy = (m_m12 * m_dx - m_m11 * m_dy) * inv;
        }
        break;
    }
    case Project: {
        const float det = m_m11 * (m_m22 * m_m33 - m_dy * m_m23) - m_m21 * (m_m12 * m_m33 - m_dy * m_m13)
            + m_dx * (m_m12 * m_m23 - m_m22 * m_m13);
        ok = std::fabs(det) > 0.00001f;
        if (ok)
            result = adjugateScaledBy(1.0f / det);
        break;
    }
    }
    if (ok) {
        result.m_type = m_type;
        result.m_dirty = m_dirty;
    }
    if (invertible)
        *invertible = ok;
    return result;
}

CVxTransform CVxTransform::adjugateScaledBy(float factor) const
{
    CVxTransform adjugate(m_m22 * m_m33 - m_m23 * m_dy, m_m13 * m_dy - m_m12 * m_m33, m_m12 * m_m23 - m_m13 * m_m22,
        m_m23 * m_dx - m_m21 * m_m33, m_m11 * m_m33 - m_m13 * m_dx, m_m13 * m_m21 - m_m11 * m_m23,
        m_m21 * m_dy - m_m22 * m_dx, m_m12 * m_dx - m_m11 * m_dy, m_m11 * m_m22 - m_m12 * m_m21);
    if (factor == 1.0f)
        return adjugate;
    float* elements[] = { &adjugate.m_m11, &adjugate.m_m12, &adjugate.m_m13, &adjugate.m_m21, &adjugate.m_m22,
        &adjugate.m_m23, &adjugate.m_dx, &adjugate.m_dy, &adjugate.m_m33 };
    for (float* element : elements)
        *element *= factor;
    return adjugate;
}

CVxPointF CVxTransform::map(const CVxPointF& point) const
{
    const float x = point.x;
    const float y = point.y;
    switch (type()) {
    case None:
        return point;
    case Translate:
        return { x + m_dx, y + m_dy };
    case Scale:
        return { x * m_m11 + m_dx, y * m_m22 + m_dy };
    case Rotate:
    case Shear:
        return { m_m11 * x + m_m21 * y + m_dx, m_m12 * x + m_m22 * y + m_dy };
    case Project: {
        const double inverseW = 1.0 / double(m_m13 * x + m_m23 * y + m_m33);
        return { float((m_m11 * x + m_m21 * y + m_dx) * inverseW), float((m_m12 * x + m_m22 * y + m_dy) * inverseW) };
    }
    }
    return {};
}
