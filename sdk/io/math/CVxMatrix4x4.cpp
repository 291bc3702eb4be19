/*
 * Classifies, inverts and combines 4x4 matrices, using flags that say which kinds of transform the
 * values may contain. The flags are an upper bound: building from numbers, adding or scaling sets
 * General, and optimize narrows it by testing the values. Inversion and normalMatrix choose a
 * shortcut from the flags and ignore elements the flags rule out, so code that writes elements
 * must widen the flags to match.
 */
#include "CVxMatrix4x4.h"

#include "CVxTransform.h"

#include <cmath>

namespace {

// Inverses and the scale test work in double so that small determinants stay meaningful.
struct SBlock3x3 {
    double a[3][3];

    double determinant() const
    {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
            + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    }
    // The cofactor of (row, column): the signed minor without that row and column.
    double cofactor(int row, int column) const
    {
        // Picks the two indices that remain in ascending order: 0 leaves 1 and 2, 1 leaves 0 and
        // 2, 2 leaves 0 and 1. The sign below relies on that order.
        const int r0 = row == 0 ? 1 : 0;
        const int r1 = row == 2 ? 1 : 2;
        const int c0 = column == 0 ? 1 : 0;
        const int c1 = column == 2 ? 1 : 2;
        const double minor = a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0];
        return (row + column) % 2 == 0 ? minor : -minor;
    }
    double squaredColumnLength(int column) const
    {
        return a[0][column] * a[0][column] + a[1][column] * a[1][column] + a[2][column] * a[2][column];
    }
};

SBlock3x3 upperLeftBlock(const float* values)
{
    SBlock3x3 block;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            block.a[row][column] = values[4 * column + row];
    }
    return block;
}

// Translation, z-rotation and rotation only: the 3x3 block is orthonormal.
bool isRigid(int flags)
{
    // Also true for no flags at all and for Translation alone. Scale or Perspective makes it
    // false, since a transpose would then not be the inverse.
    return (flags & ~(CVxMatrix4x4::Translation | CVxMatrix4x4::RotationZ | CVxMatrix4x4::Rotation)) == 0;
}

bool hasZeroOnDiagonal(const float* values)
{
    return values[0] == 0.0f || values[5] == 0.0f || values[10] == 0.0f;
}

float reciprocal(float v)
{
    return float(1.0 / double(v));
}

} // namespace

bool VxFuzzyCompare(double a, double b)
{
    // The tolerance is relative to the smaller magnitude, so a value compared with 0 matches only
    // if it is exactly 0. Near 1 it is about 1e-12, finer than the spacing of floats.
    return std::fabs(a - b) * 1000000000000.0 <= std::fmin(std::fabs(a), std::fabs(b));
}

CVxMatrix4x4::CVxMatrix4x4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
    float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44)
    : m_values { m11, m21, m31, m41, m12, m22, m32, m42, m13, m23, m33, m43, m14, m24, m34, m44 }
    , m_flags(General)
{
}

CVxMatrix4x4::CVxMatrix4x4(const float* values)
{
    if (!values)
        return;
    // The input is read row by row while storage runs column by column, so a plain memory copy
    // would transpose the matrix.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            at(row, column) = values[4 * row + column];
    }
    m_flags = General;
}

// The 2D transform is spread around an unchanged z axis: dx and dy become the last column, while
// m13, m23 and m33 go to the bottom row. A point then maps to x' = m11 * x + m21 * y + dx.
CVxMatrix4x4::CVxMatrix4x4(const CVxTransform& t)
    : m_values { t.m11(), t.m12(), 0, t.m13(), t.m21(), t.m22(), 0, t.m23(), 0, 0, 1, 0, t.dx(), t.dy(), 0, t.m33() }
    , m_flags(General)
{
}

float CVxMatrix4x4::operator()(int row, int column) const
{
    if (row < 0 || row > 3 || column < 0 || column > 3)
        return 0.0f;
    return at(row, column);
}

bool CVxMatrix4x4::isIdentity() const
{
    if (m_flags == Identity)
        return true;
    // The flags may claim more than the values hold, so a matrix flagged General can still be the
    // identity; the comparison is exact.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (at(row, column) != (row == column ? 1.0f : 0.0f))
                return false;
        }
    }
    return true;
}

void CVxMatrix4x4::optimize()
{
    // Starts from the widest claim and clears a bit only when the values prove it absent, so an
    // early return leaves flags that are still valid, if slower to use.
    m_flags = General;
    if (at(3, 0) != 0.0f || at(3, 1) != 0.0f || at(3, 2) != 0.0f || at(3, 3) != 1.0f)
        return;
    m_flags &= ~Perspective;
    if (at(0, 3) == 0.0f && at(1, 3) == 0.0f && at(2, 3) == 0.0f)
        m_flags &= ~Translation;

    if (at(2, 0) != 0.0f || at(2, 1) != 0.0f || at(0, 2) != 0.0f || at(1, 2) != 0.0f) {
        // A determinant of 1 together with three unit columns forces the columns to be
        // perpendicular, so shear is caught as well. The columns (1, 0, 0), (0.6, 0.8, 0), (0, 0,
        // 1) all have length 1, but the determinant is 0.8 and Scale stays. Keeping Scale only
        // costs the slower affine path.
        const SBlock3x3 block = upperLeftBlock(m_values);
        if (VxFuzzyCompare(block.determinant(), 1.0) && VxFuzzyCompare(block.squaredColumnLength(0), 1.0)
            && VxFuzzyCompare(block.squaredColumnLength(1), 1.0) && VxFuzzyCompare(block.squaredColumnLength(2), 1.0))
            m_flags &= ~Scale;
        return;
    }

    m_flags &= ~Rotation;
    // With only diagonal elements left there is no rotation flag, even for a half turn about z:
    // the diagonal -1, -1, 1 is classed as Scale.
    if (at(1, 0) == 0.0f && at(0, 1) == 0.0f) {
        m_flags &= ~RotationZ;
        if (at(0, 0) == 1.0f && at(1, 1) == 1.0f && at(2, 2) == 1.0f)
            m_flags &= ~Scale;
        return;
    }
    const double m00 = at(0, 0);
    const double m01 = at(0, 1);
    const double m10 = at(1, 0);
    const double m11 = at(1, 1);
    const double det = m00 * m11 - m01 * m10;
    const double lenX = m00 * m00 + m10 * m10;
    const double lenY = m01 * m01 + m11 * m11;
    // Taken unsquared, unlike the other two, so that a z flip of -1 fails the test and keeps
    // Scale.
    const double lenZ = at(2, 2);
    if (VxFuzzyCompare(det, 1.0) && VxFuzzyCompare(lenX, 1.0) && VxFuzzyCompare(lenY, 1.0) && VxFuzzyCompare(lenZ, 1.0))
        m_flags &= ~Scale;
}

CVxMatrix4x4 CVxMatrix4x4::transposed() const
{
    CVxMatrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            result.at(row, column) = at(column, row);
    }
    // A translation moves into the perspective row.
    result.m_flags = (m_flags & Translation) ? General : m_flags;
    return result;
}

CVxMatrix4x4 CVxMatrix4x4::inverted(bool* invertible) const
{
    // Must start as the identity: the helpers write only the elements their kind of transform
    // uses, and for an identity source nothing is written.
    CVxMatrix4x4 result;
    const bool ok = result.becomeInverseOf(*this);
    if (!ok)
        result.setToIdentity();
    if (invertible)
        *invertible = ok;
    return result;
}

bool CVxMatrix4x4::becomeInverseOf(const CVxMatrix4x4& source)
{
    const int flags = source.m_flags;
    if (flags == Identity)
        return true;
    if (flags == Translation) {
        invertTranslationOf(source);
        return true;
    }
    // Scale is tested before the rigid case because rotation combined with scale fits neither
    // shortcut and has to go on to the affine inverse.
    if (flags == Scale || flags == (Scale | Translation))
        return invertScaleOf(source);
    if (isRigid(flags)) {
        invertRigidOf(source);
        return true;
    }
    // The numeric comparison needs Perspective to be greater than any combination of the other
    // flags; below it the bottom row is taken as 0 0 0 1.
    if (flags < Perspective)
        return invertAffineOf(source);
    return invertGeneralOf(source);
}

void CVxMatrix4x4::invertTranslationOf(const CVxMatrix4x4& source)
{
    for (int i = 0; i < 3; ++i)
        at(i, 3) = -source.at(i, 3);
    m_flags = Translation;
}

bool CVxMatrix4x4::invertScaleOf(const CVxMatrix4x4& source)
{
    if (hasZeroOnDiagonal(source.m_values))
        return false;
    // The diagonal element has to be written first because the translation uses it. A scale of 2
    // with translation 6 gives 0.5 and -3, and 2 * x + 6 is then undone by 0.5 * x - 3.
    for (int i = 0; i < 3; ++i) {
        at(i, i) = reciprocal(source.at(i, i));
        at(i, 3) = -source.at(i, 3) * at(i, i);
    }
    m_flags = source.m_flags;
    return true;
}

void CVxMatrix4x4::invertRigidOf(const CVxMatrix4x4& source)
{
    // The inverse of an orthonormal block is its transpose, so no determinant is needed and this
    // case cannot fail. The block must be complete before the translation is derived from it.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            at(row, column) = source.at(column, row);
    }
    setTranslationFromBlock(source);
    m_flags = source.m_flags;
}

bool CVxMatrix4x4::invertAffineOf(const CVxMatrix4x4& source)
{
    const SBlock3x3 block = upperLeftBlock(source.m_values);
    const double det = block.determinant();
    if (det == 0.0)
        return false;
    // The swapped cofactor indices transpose the cofactor matrix into the adjugate, which divided
    // by the determinant is the inverse. Only a determinant of exactly 0 is refused.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            at(row, column) = float(block.cofactor(column, row) / det);
    }
    setTranslationFromBlock(source);
    m_flags = source.m_flags;
    return true;
}

// The translation that undoes the source's, through this matrix's (already inverted) 3x3 block.
void CVxMatrix4x4::setTranslationFromBlock(const CVxMatrix4x4& source)
{
    const float tx = source.at(0, 3);
    const float ty = source.at(1, 3);
    const float tz = source.at(2, 3);
    for (int row = 0; row < 3; ++row)
        at(row, 3) = -(at(row, 0) * tx + at(row, 1) * ty + at(row, 2) * tz);
}

bool CVxMatrix4x4::invertGeneralOf(const CVxMatrix4x4& source)
{
    double a[4][4];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            a[row][column] = source.at(row, column);
    }
    // The 2x2 minors of the upper two rows (s) and of the lower two rows (c).
    const double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    // Each product pairs a minor of the upper rows with the lower minor on the two other columns:
    // s0 uses columns 0 and 1, c5 uses 2 and 3. A changed pairing or sign here must be matched in
    // the adjugate.
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (det == 0.0)
        return false;

    // Laid out already transposed, so an element goes to the same position in the result. The left
    // two columns use the lower minors c, the right two the upper minors s.
    const double adjugate[4][4] = {
        { a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3, -a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3,
            a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3, -a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3 },
        { -a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1, a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1,
            -a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1, a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1 },
        { a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0, -a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0,
            a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0, -a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0 },
        { -a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0, a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0,
            -a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0, a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0 },
    };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            at(row, column) = float(adjugate[row][column] / det);
    }
    m_flags = source.m_flags;
    return true;
}

// The inverse transpose of the upper-left block, which keeps normals perpendicular to surfaces
// under uneven scale. Translation and the bottom row play no part, the result is not normalised,
// and a block without an inverse gives the identity.
CVxMatrix3x3 CVxMatrix4x4::normalMatrix() const
{
    CVxMatrix3x3 result;
    float* n = result.values;
    if (m_flags <= Translation)
        return result;
    if (m_flags == Scale || m_flags == (Scale | Translation)) {
        if (hasZeroOnDiagonal(m_values))
            return result;
        // Index 4 * i walks the 3x3 diagonal (0, 4, 8). A scale of 2 on an axis gives 0.5 for
        // normals.
        for (int i = 0; i < 3; ++i)
            n[4 * i] = reciprocal(at(i, i));
        return result;
    }
    if (isRigid(m_flags)) {
        // Copied without transposing: for an orthonormal block the inverse transpose is the block
        // itself.
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column)
                n[3 * column + row] = at(row, column);
        }
        return result;
    }
    const SBlock3x3 block = upperLeftBlock(m_values);
    const double det = block.determinant();
    if (det == 0.0)
        return result;
    // The indices are not swapped here, unlike in invertAffineOf, because the transpose of the
    // inverse is wanted.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            n[3 * column + row] = float(block.cofactor(row, column) / det);
    }
    return result;
}

CVxMatrix4x4 operator*(const CVxMatrix4x4& m, float factor)
{
    CVxMatrix4x4 result = m;
    for (float& value : result.m_values)
        value *= factor;
    // The factor also scales the bottom row, turning its last 1 into 2 for a factor of 2, so no
    // narrower flag would be valid.
    result.m_flags = CVxMatrix4x4::General;
    return result;
}

CVxMatrix4x4& CVxMatrix4x4::operator+=(const CVxMatrix4x4& other)
{
    for (int i = 0; i < 16; ++i)
        m_values[i] += other.m_values[i];
    // A sum is not the combined transform: two identities add up to 2 on the diagonal, including
    // the bottom-right corner.
    m_flags = General;
    return *this;
}

CVxVector4D operator*(const CVxMatrix4x4& m, const CVxVector4D& v)
{
    // Treats v as a column vector, with e[4 * column + row] as the element. The resulting w is
    // returned as computed, with no division by it.
    const float* e = m.m_values;
    return { e[0] * v.x + e[4] * v.y + e[8] * v.z + e[12] * v.w, e[1] * v.x + e[5] * v.y + e[9] * v.z + e[13] * v.w,
        e[2] * v.x + e[6] * v.y + e[10] * v.z + e[14] * v.w, e[3] * v.x + e[7] * v.y + e[11] * v.z + e[15] * v.w };
}
