#pragma once

#include "CVxMatrix3x3.h"
#include "CVxPointF.h"
#include "CVxQuaternion.h"
#include "CVxVector3D.h"
#include "CVxVector4D.h"

#include <xmmintrin.h>

class CVxTransform;

// A 4x4 transformation matrix for column vectors (a point p becomes M p), single precision,
// stored column-major: element (row r, column c) is constData()[4 * c + r]. Angles are degrees.
//
// Beside the elements the matrix keeps flags that say which kinds of transformation it may hold.
// They never understate the elements (they may overstate; optimize() tightens them), and they let
// the identity, translation, scale and z-rotation matrices of the compositing path multiply,
// invert and map without the full 4x4 arithmetic. Plain value, no heap storage.
class CVxMatrix4x4 {
public:
    enum Flag { Identity = 0, Translation = 1, Scale = 2, RotationZ = 4, Rotation = 8, Perspective = 16, General = 31 };

    CVxMatrix4x4() = default;
    // Given row by row: the first four values are row 0.
    CVxMatrix4x4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
        float m32, float m33, float m34, float m41, float m42, float m43, float m44);
    // Sixteen values in row-major order; null gives the identity.
    explicit CVxMatrix4x4(const float* values);
    // The plane transform with z passed through.
    explicit CVxMatrix4x4(const CVxTransform& transform);

    void setToIdentity() { *this = CVxMatrix4x4(); }
    int flags() const { return m_flags; }
    // 0 outside rows and columns 0 to 3.
    float operator()(int row, int column) const;
    const float* constData() const { return m_values; }

    bool isIdentity() const;
    // Recomputes the flags from the elements.
    void optimize();

    CVxMatrix4x4 transposed() const;
    // A matrix that cannot be inverted gives the identity and false in *invertible.
    CVxMatrix4x4 inverted(bool* invertible = nullptr) const;
    // The inverse transpose of the upper-left 3x3, for transforming normals.
    CVxMatrix3x3 normalMatrix() const;

    friend CVxMatrix4x4 operator*(const CVxMatrix4x4& a, const CVxMatrix4x4& b);
    // Safe when other is this matrix.
    CVxMatrix4x4& operator*=(const CVxMatrix4x4& other)
    {
        *this = *this * other;
        return *this;
    }
    friend CVxMatrix4x4 operator*(const CVxMatrix4x4& m, float factor);
    CVxMatrix4x4& operator+=(const CVxMatrix4x4& other);
    // The full product, with no short path.
    friend CVxVector4D operator*(const CVxMatrix4x4& m, const CVxVector4D& v);

    // As a point: divided by w when the perspective row makes w differ from 1.
    CVxVector3D map(const CVxVector3D& point) const;
    // As a point with z = 0.
    CVxPointF map(const CVxPointF& point) const;

    // Each applies the transformation on the right (this = this * T), so T acts on points first.
    void translate(float x, float y);
    void translate(float x, float y, float z);
    void translate(const CVxVector3D& offset) { translate(offset.x, offset.y, offset.z); }
    void scale(float factor) { scale(factor, factor, factor); }
    void scale(float x, float y);
    void scale(float x, float y, float z);
    void scale(const CVxVector3D& factors) { scale(factors.x, factors.y, factors.z); }
    // The axis need not be of unit length.
    void rotate(float angle, float x, float y, float z);
    void rotate(float angle, const CVxVector3D& axis) { rotate(angle, axis.x, axis.y, axis.z); }
    void rotate(const CVxQuaternion& quaternion);

    // Degenerate arguments (equal planes, zero aspect, zero sine of the half angle, eye at the
    // centre) leave the matrix unchanged.
    void ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    void frustum(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    void perspective(float verticalAngle, float aspectRatio, float nearPlane, float farPlane);
    void lookAt(const CVxVector3D& eye, const CVxVector3D& center, const CVxVector3D& up);

private:
    float& at(int row, int column) { return m_values[4 * column + row]; }
    float at(int row, int column) const { return m_values[4 * column + row]; }
    void setZero();
    // The inverse paths, each writing the inverse of source into this identity matrix; false when
    // source is singular.
    bool becomeInverseOf(const CVxMatrix4x4& source);
    void invertTranslationOf(const CVxMatrix4x4& source);
    bool invertScaleOf(const CVxMatrix4x4& source);
    void invertRigidOf(const CVxMatrix4x4& source);
    bool invertAffineOf(const CVxMatrix4x4& source);
    bool invertGeneralOf(const CVxMatrix4x4& source);
    void setTranslationFromBlock(const CVxMatrix4x4& source);
    void addTranslation(float x, float y, float z, bool withZ);
    void multiplyScale(float x, float y, float z, bool withZ);
    void rotateColumns(int first, int second, float c, float s);

    float m_values[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    int m_flags = Identity;
};

// True when a and b agree to about twelve significant digits.
bool VxFuzzyCompare(double a, double b);

// The product and the point maps run per vertex and per frame; they stay inline.

inline CVxMatrix4x4 operator*(const CVxMatrix4x4& a, const CVxMatrix4x4& b)
{
    const int flags = a.m_flags | b.m_flags;
    CVxMatrix4x4 result;
    const float* x = a.m_values;
    const float* y = b.m_values;
    const __m128 column0 = _mm_loadu_ps(x);
    const __m128 column1 = _mm_loadu_ps(x + 4);
    const __m128 column2 = _mm_loadu_ps(x + 8);
    const __m128 column3 = _mm_loadu_ps(x + 12);
    if (flags < CVxMatrix4x4::RotationZ) {
        // Translation and scale only: the diagonal multiplies and b's translation is scaled by a's
        // diagonal. Whole columns in registers, so that no narrow store is read back wide.
        _mm_storeu_ps(result.m_values, _mm_mul_ps(column0, _mm_set_ps(1, 1, 1, y[0])));
        _mm_storeu_ps(result.m_values + 4, _mm_mul_ps(column1, _mm_set_ps(1, 1, y[5], 1)));
        _mm_storeu_ps(result.m_values + 8, _mm_mul_ps(column2, _mm_set_ps(1, y[10], 1, 1)));
        const __m128 diagonal = _mm_set_ps(0, x[10], x[5], x[0]);
        _mm_storeu_ps(result.m_values + 12, _mm_add_ps(column3, _mm_mul_ps(diagonal, _mm_loadu_ps(y + 12))));
        result.m_flags = flags;
        return result;
    }
    // Column c of the product is the sum of a's columns weighted by b's column c, four rows at a
    // time; the additions run in the same order as the scalar formula.
    for (int column = 0; column < 4; ++column) {
        const float* weights = y + 4 * column;
        __m128 sum = _mm_mul_ps(column0, _mm_set1_ps(weights[0]));
        sum = _mm_add_ps(sum, _mm_mul_ps(column1, _mm_set1_ps(weights[1])));
        sum = _mm_add_ps(sum, _mm_mul_ps(column2, _mm_set1_ps(weights[2])));
        sum = _mm_add_ps(sum, _mm_mul_ps(column3, _mm_set1_ps(weights[3])));
        _mm_storeu_ps(result.m_values + 4 * column, sum);
    }
    result.m_flags = flags;
    return result;
}

inline CVxVector3D CVxMatrix4x4::map(const CVxVector3D& p) const
{
    const float* m = m_values;
    if (m_flags == Identity)
        return p;
    if (m_flags < RotationZ)
        return { p.x * m[0] + m[12], p.y * m[5] + m[13], p.z * m[10] + m[14] };
    if (m_flags < Rotation)
        return { p.x * m[0] + p.y * m[4] + m[12], p.x * m[1] + p.y * m[5] + m[13], p.z * m[10] + m[14] };
    // (x', y', z', w) as one weighted sum of the columns, added in the scalar formula's order.
    __m128 sum = _mm_mul_ps(_mm_loadu_ps(m), _mm_set1_ps(p.x));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(m + 4), _mm_set1_ps(p.y)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(m + 8), _mm_set1_ps(p.z)));
    sum = _mm_add_ps(sum, _mm_loadu_ps(m + 12));
    const __m128 w = _mm_shuffle_ps(sum, sum, _MM_SHUFFLE(3, 3, 3, 3));
    if (_mm_cvtss_f32(w) != 1.0f)
        sum = _mm_div_ps(sum, w);
    float mapped[4];
    _mm_storeu_ps(mapped, sum);
    return { mapped[0], mapped[1], mapped[2] };
}

inline CVxPointF CVxMatrix4x4::map(const CVxPointF& p) const
{
    const float* m = m_values;
    if (m_flags == Identity)
        return p;
    if (m_flags < RotationZ)
        return { p.x * m[0] + m[12], p.y * m[5] + m[13] };
    __m128 sum = _mm_mul_ps(_mm_loadu_ps(m), _mm_set1_ps(p.x));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(m + 4), _mm_set1_ps(p.y)));
    sum = _mm_add_ps(sum, _mm_loadu_ps(m + 12));
    const __m128 w = _mm_shuffle_ps(sum, sum, _MM_SHUFFLE(3, 3, 3, 3));
    if (m_flags >= Perspective && _mm_cvtss_f32(w) != 1.0f)
        sum = _mm_div_ps(sum, w);
    float mapped[4];
    _mm_storeu_ps(mapped, sum);
    return { mapped[0], mapped[1] };
}
