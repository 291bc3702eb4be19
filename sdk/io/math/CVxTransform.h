#pragma once

#include "CVxPointF.h"

// A transform of the plane as a 3x3 matrix for row vectors, single precision:
// x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy, and when projective both are divided by
// w = m13 x + m23 y + m33.
//
// The transform caches its type so that map, product and the mutators take short paths. The cache
// is refreshed lazily by type(), also on a transform the caller holds as const, so a transform read
// by several threads at once needs a copy per thread.
class CVxTransform {
public:
    enum TransformationType { None = 0, Translate = 1, Scale = 2, Rotate = 4, Shear = 8, Project = 16 };
    enum Axis { XAxis = 0, YAxis = 1, ZAxis = 2 };

    CVxTransform()
        : m_type(None)
        , m_dirty(None)
    {
    }
    // The type is worked out from the elements when first asked for.
    CVxTransform(float m11, float m12, float m13, float m21, float m22, float m23, float dx, float dy, float m33);
    static CVxTransform fromTranslate(float dx, float dy);

    void reset() { *this = CVxTransform(); }
    TransformationType type() const;
    bool isIdentity() const { return type() == None; }

    float m11() const { return m_m11; }
    float m12() const { return m_m12; }
    float m13() const { return m_m13; }
    float m21() const { return m_m21; }
    float m22() const { return m_m22; }
    float m23() const { return m_m23; }
    float dx() const { return m_dx; }
    float dy() const { return m_dy; }
    float m33() const { return m_m33; }

    // Each composes the operation so that it acts on points before the existing transform.
    CVxTransform& translate(float dx, float dy);
    CVxTransform& scale(float sx, float sy);
    CVxTransform& shear(float sh, float sv);
    // Degrees. About x or y the plane tilts in perspective, seen from 1024 units away.
    CVxTransform& rotate(float angle, int axis = ZAxis);

    // This first, then other.
    CVxTransform operator*(const CVxTransform& other) const;
    CVxTransform& operator*=(const CVxTransform& other);

    // A transform that cannot be inverted gives the identity and false in *invertible.
    CVxTransform inverted(bool* invertible = nullptr) const;
    CVxPointF map(const CVxPointF& point) const;

private:
    void raiseDirty(TransformationType kind);
    CVxTransform adjugateScaledBy(float factor) const;

    float m_m11 = 1;
    float m_m12 = 0;
    float m_m21 = 0;
    float m_m22 = 1;
    float m_dx = 0;
    float m_dy = 0;
    float m_m13 = 0;
    float m_m23 = 0;
    float m_m33 = 1;
    mutable unsigned m_type : 5;
    // The most complex kind of operation since the type was last worked out.
    mutable unsigned m_dirty : 5;
};
