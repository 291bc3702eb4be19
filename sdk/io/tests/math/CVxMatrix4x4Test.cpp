#include "CVxMatrix4x4.h"

#include "CVxTransform.h"

#include <QMatrix4x4>
#include <QQuaternion>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Single precision after a handful of operations: relative to the largest element.
constexpr float kMatrixTolerance = 2e-4f;

float largestElement(const QMatrix4x4& m)
{
    float largest = 1;
    for (int i = 0; i < 16; ++i)
        largest = std::max(largest, std::fabs(m.constData()[i]));
    return largest;
}

::testing::AssertionResult sameElements(const CVxMatrix4x4& actual, const QMatrix4x4& expected)
{
    const float tolerance = kMatrixTolerance * largestElement(expected);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (!(std::fabs(actual(row, column) - expected(row, column)) <= tolerance))
                return ::testing::AssertionFailure() << "element (" << row << ", " << column << ") is "
                                                     << actual(row, column) << ", Qt has " << expected(row, column);
        }
    }
    return ::testing::AssertionSuccess();
}

// Points near the plane w = 0 of a projection are ill-conditioned in single precision; only those
// whose coordinates stay moderate are compared.
::testing::AssertionResult samePoint(const CVxVector3D& actual, const QVector3D& expected)
{
    const float largest = std::max({ 1.0f, std::fabs(expected.x()), std::fabs(expected.y()), std::fabs(expected.z()) });
    if (!(largest < 1e4f))
        return ::testing::AssertionSuccess();
    const float tolerance = 1e-3f * largest;
    const float errors[] = { actual.x - expected.x(), actual.y - expected.y(), actual.z - expected.z() };
    for (float error : errors) {
        if (!(std::fabs(error) <= tolerance))
            return ::testing::AssertionFailure()
                << "(" << actual.x << ", " << actual.y << ", " << actual.z << "), Qt has (" << expected.x() << ", "
                << expected.y() << ", " << expected.z() << ")";
    }
    return ::testing::AssertionSuccess();
}

void expectExactly(const CVxMatrix4x4& m, const float (&rowMajor)[16])
{
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(m(row, column), rowMajor[4 * row + column]) << row << ", " << column;
    }
}

// The same matrix built both ways by one random recipe.
struct SMatrixPair {
    CVxMatrix4x4 vx;
    QMatrix4x4 qt;
};

class CVxMatrix4x4AgainstQt : public ::testing::Test {
protected:
    float value(float range) { return std::uniform_real_distribution<float>(-range, range)(m_random); }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    void applyRandomOperation(SMatrixPair& m)
    {
        switch (pick(11)) {
        case 0: {
            const float x = value(10), y = value(10), z = value(10);
            m.vx.translate(x, y, z);
            m.qt.translate(x, y, z);
            break;
        }
        case 1: {
            const float x = value(10), y = value(10);
            m.vx.translate(x, y);
            m.qt.translate(x, y);
            break;
        }
        case 2: {
            const float x = value(3), y = value(3), z = value(3);
            m.vx.scale(x, y, z);
            m.qt.scale(x, y, z);
            break;
        }
        case 3: {
            const float x = value(3), y = value(3);
            m.vx.scale(x, y);
            m.qt.scale(x, y);
            break;
        }
        case 4: {
            const float angle = value(360);
            const float axes[][3] = { { 0, 0, 1 }, { 0, 0, -2 }, { 0, 1, 0 }, { 0, -1, 0 }, { 3, 0, 0 }, { -1, 0, 0 },
                { value(1), value(1), value(1) } };
            const float* axis = axes[pick(7)];
            m.vx.rotate(angle, axis[0], axis[1], axis[2]);
            m.qt.rotate(angle, axis[0], axis[1], axis[2]);
            break;
        }
        case 5: {
            const float angle = float(90 * (pick(9) - 4)); // the exact quarter turns
            m.vx.rotate(angle, 0, 0, 1);
            m.qt.rotate(angle, 0, 0, 1);
            break;
        }
        case 6: {
            const QQuaternion q = QQuaternion(value(1), value(1), value(1), value(1)).normalized();
            m.vx.rotate(CVxQuaternion { q.scalar(), q.x(), q.y(), q.z() });
            m.qt.rotate(q);
            break;
        }
        case 7: {
            const float l = value(5), b = value(5);
            const float r = l + 1 + std::fabs(value(5)), t = b + 1 + std::fabs(value(5));
            m.vx.ortho(l, r, b, t, 0.5f, 50);
            m.qt.ortho(l, r, b, t, 0.5f, 50);
            break;
        }
        case 8: {
            m.vx.frustum(-1, 1.5f, -0.75f, 1, 1, 20);
            m.qt.frustum(-1, 1.5f, -0.75f, 1, 1, 20);
            break;
        }
        case 9: {
            const float angle = 20 + std::fabs(value(100));
            m.vx.perspective(angle, 1.5f, 0.1f, 100);
            m.qt.perspective(angle, 1.5f, 0.1f, 100);
            break;
        }
        default: {
            const float e[] = { value(5), value(5), value(5) + 10 };
            m.vx.lookAt({ e[0], e[1], e[2] }, { 0, 0, 0 }, { 0, 1, 0 });
            m.qt.lookAt({ e[0], e[1], e[2] }, { 0, 0, 0 }, { 0, 1, 0 });
            break;
        }
        }
    }

    // Up to four operations, drawn from all of them or from the affine ones only.
    SMatrixPair randomMatrix()
    {
        SMatrixPair m;
        const int count = pick(5);
        for (int i = 0; i < count; ++i)
            applyRandomOperation(m);
        return m;
    }

    std::mt19937 m_random { 42 };
};

TEST_F(CVxMatrix4x4AgainstQt, OperationsBuildTheSameMatrices)
{
    for (int i = 0; i < 3000; ++i) {
        const SMatrixPair m = randomMatrix();
        ASSERT_TRUE(sameElements(m.vx, m.qt)) << "recipe " << i;
    }
}

TEST_F(CVxMatrix4x4AgainstQt, ProductsAgreeOnEveryPathAndSelfProductIsSafe)
{
    for (int i = 0; i < 3000; ++i) {
        const SMatrixPair a = randomMatrix();
        const SMatrixPair b = randomMatrix();
        const QMatrix4x4 expected = a.qt * b.qt;
        ASSERT_TRUE(sameElements(a.vx * b.vx, expected)) << "pair " << i;
        CVxMatrix4x4 accumulated = a.vx;
        accumulated *= b.vx;
        ASSERT_TRUE(sameElements(accumulated, expected)) << "pair " << i;
        EXPECT_EQ((a.vx * b.vx).flags(), a.vx.flags() | b.vx.flags());

        CVxMatrix4x4 squared = a.vx;
        squared *= squared;
        ASSERT_TRUE(sameElements(squared, a.qt * a.qt)) << "pair " << i;
    }
}

TEST_F(CVxMatrix4x4AgainstQt, InversesAgreeAndUndoTheMatrix)
{
    int inverted = 0;
    for (int i = 0; i < 3000; ++i) {
        const SMatrixPair m = randomMatrix();
        bool qtInvertible = false;
        const QMatrix4x4 expected = m.qt.inverted(&qtInvertible);
        if (!qtInvertible)
            continue;
        // Conditioning: skip near-singular recipes where single precision has nothing to compare.
        if (largestElement(expected) * largestElement(m.qt) > 1e4f)
            continue;
        bool invertible = false;
        const CVxMatrix4x4 inverse = m.vx.inverted(&invertible);
        ASSERT_TRUE(invertible) << "recipe " << i;
        ASSERT_TRUE(sameElements(inverse, expected)) << "recipe " << i << " flags " << m.vx.flags();
        ASSERT_TRUE(sameElements(m.vx * inverse, QMatrix4x4())) << "recipe " << i;
        ++inverted;
    }
    EXPECT_GT(inverted, 1000);
}

TEST_F(CVxMatrix4x4AgainstQt, PointMapsAgree)
{
    for (int i = 0; i < 3000; ++i) {
        const SMatrixPair m = randomMatrix();
        const float x = value(20), y = value(20), z = value(20);
        ASSERT_TRUE(samePoint(m.vx.map(CVxVector3D { x, y, z }), m.qt.map(QVector3D(x, y, z)))) << "recipe " << i;
        const CVxPointF p = m.vx.map(CVxPointF { x, y });
        const QPointF q = m.qt.map(QPointF(x, y));
        ASSERT_TRUE(samePoint({ p.x, p.y, 0 }, QVector3D(float(q.x()), float(q.y()), 0))) << "recipe " << i;
        const CVxVector4D p4 = m.vx * CVxVector4D { x, y, z, 0.5f };
        const QVector4D q4 = m.qt * QVector4D(x, y, z, 0.5f);
        ASSERT_TRUE(samePoint({ p4.x, p4.y, p4.z }, q4.toVector3D())) << "recipe " << i;
        ASSERT_NEAR(p4.w, q4.w(), 1e-3f * std::max(1.0f, std::fabs(q4.w()))) << "recipe " << i;
    }
}

TEST_F(CVxMatrix4x4AgainstQt, NormalMatricesAgree)
{
    for (int i = 0; i < 3000; ++i) {
        const SMatrixPair m = randomMatrix();
        const QMatrix3x3 expected = m.qt.normalMatrix();
        if (expected == QMatrix3x3()) // Qt gives up on singular blocks like we do
            continue;
        const CVxMatrix3x3 actual = m.vx.normalMatrix();
        float largest = 1;
        for (int k = 0; k < 9; ++k)
            largest = std::max(largest, std::fabs(expected.constData()[k]));
        for (int k = 0; k < 9; ++k)
            ASSERT_NEAR(actual.values[k], expected.constData()[k], 1e-3f * largest) << "recipe " << i << " " << k;
    }
}

TEST_F(CVxMatrix4x4AgainstQt, OptimizeFindsTheTightestFlagsAndKeepsResults)
{
    for (int i = 0; i < 3000; ++i) {
        SMatrixPair m = randomMatrix();
        // Rebuilt from its elements the matrix is General; optimize must not lose anything.
        float rowMajor[16];
        for (int k = 0; k < 16; ++k)
            rowMajor[k] = m.vx(k / 4, k % 4);
        CVxMatrix4x4 rebuilt(rowMajor);
        ASSERT_EQ(rebuilt.flags(), CVxMatrix4x4::General);
        rebuilt.optimize();
        // Without rotations the elements say exactly what the operations did.
        if (m.vx.flags() < CVxMatrix4x4::RotationZ) {
            EXPECT_EQ(rebuilt.flags(), m.vx.flags()) << "recipe " << i;
        }
        // Flags that understated the elements would send the map down a short path.
        const float x = value(5), y = value(5), z = value(5);
        ASSERT_TRUE(samePoint(rebuilt.map(CVxVector3D { x, y, z }), m.qt.map(QVector3D(x, y, z)))) << "recipe " << i;
        ASSERT_TRUE(sameElements(rebuilt.inverted(), m.qt.inverted())) << "recipe " << i;
    }
}

TEST(CVxMatrix4x4, RightAngleRotationsAreExact)
{
    CVxMatrix4x4 quarter;
    quarter.rotate(90, 0, 0, 1);
    expectExactly(quarter, { 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 });
    const CVxVector3D p = quarter.map(CVxVector3D { 1, 0, 0 });
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 1.0f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(quarter.flags(), CVxMatrix4x4::RotationZ);

    for (float angle : { 180.0f, -180.0f }) {
        CVxMatrix4x4 half;
        half.rotate(angle, 0, 0, 1);
        EXPECT_EQ(half(0, 0), -1.0f);
        EXPECT_EQ(half(1, 1), -1.0f);
        EXPECT_EQ(half(0, 1), 0.0f);
    }

    CVxMatrix4x4 negativeAxis;
    negativeAxis.rotate(90, 0, 0, -1);
    CVxMatrix4x4 negativeAngle;
    negativeAngle.rotate(-90, 0, 0, 1);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(negativeAxis.constData()[k], negativeAngle.constData()[k]);
}

TEST(CVxMatrix4x4, AZeroAxisIsNotNormalisedAndScalesByTheCosine)
{
    CVxMatrix4x4 m;
    m.rotate(60, 0, 0, 0);
    const float c = std::cos(float(60 * 3.14159265358979323846 / 180));
    expectExactly(m, { c, 0, 0, 0, 0, c, 0, 0, 0, 0, c, 0, 0, 0, 0, 1 });
    EXPECT_EQ(m.flags(), CVxMatrix4x4::Rotation);
}

TEST(CVxMatrix4x4, ScaleInversesUseTheDiagonal)
{
    CVxMatrix4x4 m;
    m.scale(2, 3);
    EXPECT_EQ(m.flags(), CVxMatrix4x4::Scale);
    bool invertible = false;
    const CVxMatrix4x4 inverse = m.inverted(&invertible);
    EXPECT_TRUE(invertible);
    EXPECT_EQ(inverse.flags(), CVxMatrix4x4::Scale);
    expectExactly(inverse, { 0.5f, 0, 0, 0, 0, 1.0f / 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 });
}

TEST(CVxMatrix4x4, SingularMatricesInvertToTheIdentity)
{
    CVxMatrix4x4 flat;
    flat.scale(2, 0, 1);
    CVxMatrix4x4 affine(1, 2, 3, 4, 2, 4, 6, 1, 0, 0, 1, 0, 0, 0, 0, 1);
    affine.optimize();
    const CVxMatrix4x4 singular[] = { flat, affine, CVxMatrix4x4(1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 1, 0, 0, 1) };
    for (const CVxMatrix4x4& m : singular) {
        bool invertible = true;
        const CVxMatrix4x4 inverse = m.inverted(&invertible);
        EXPECT_FALSE(invertible) << m.flags();
        EXPECT_TRUE(inverse.isIdentity());
        EXPECT_EQ(inverse.flags(), CVxMatrix4x4::Identity);
    }
}

TEST(CVxMatrix4x4, RigidMatricesInvertByTransposition)
{
    // A quaternion of length 2 is not normalised: its block is not orthonormal, which shows that
    // the rigid path transposes instead of inverting.
    CVxMatrix4x4 m;
    m.rotate(CVxQuaternion { 0, std::sqrt(2.0f), 0, 0 });
    m.translate(1, 2, 3);
    ASSERT_EQ(m.flags(), CVxMatrix4x4::Rotation | CVxMatrix4x4::Translation);
    const CVxMatrix4x4 transposedBlock = m.inverted();
    EXPECT_FLOAT_EQ(transposedBlock(1, 1), m(1, 1));
    EXPECT_FLOAT_EQ(transposedBlock(2, 2), m(2, 2));

    // With a scale flag the determinant path gives the true inverse.
    m.scale(1, 1, 1);
    const CVxMatrix4x4 inverse = m.inverted();
    EXPECT_FLOAT_EQ(inverse(1, 1), 1.0f / m(1, 1));
    const CVxVector3D back = inverse.map(m.map(CVxVector3D { 1, 1, 1 }));
    EXPECT_NEAR(back.y, 1, 1e-5f);
}

TEST(CVxMatrix4x4, FlagsOfConstructionAndTransposition)
{
    EXPECT_EQ(CVxMatrix4x4().flags(), CVxMatrix4x4::Identity);
    CVxMatrix4x4 moved;
    moved.translate(1, 2, 3);
    EXPECT_EQ(moved.flags(), CVxMatrix4x4::Translation);
    EXPECT_EQ(moved.transposed().flags(), CVxMatrix4x4::General);
    EXPECT_EQ(moved.transposed()(3, 0), 1.0f);
    CVxMatrix4x4 turned;
    turned.rotate(30, 1, 0, 0);
    EXPECT_EQ(turned.transposed().flags(), CVxMatrix4x4::Rotation);

    const CVxMatrix4x4 identityElements(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    EXPECT_EQ(identityElements.flags(), CVxMatrix4x4::General);
    EXPECT_TRUE(identityElements.isIdentity());
    EXPECT_FALSE(moved.isIdentity());
    EXPECT_EQ(CVxMatrix4x4(nullptr).flags(), CVxMatrix4x4::Identity);
    EXPECT_EQ(moved(4, 0), 0.0f);
    EXPECT_EQ(moved(0, -1), 0.0f);

    EXPECT_EQ((moved * 2.0f).flags(), CVxMatrix4x4::General);
    EXPECT_EQ((moved * 2.0f)(0, 3), 2.0f);
    CVxMatrix4x4 sum;
    sum += moved;
    EXPECT_EQ(sum.flags(), CVxMatrix4x4::General);
    EXPECT_EQ(sum(0, 0), 2.0f);
    EXPECT_EQ(sum(2, 3), 3.0f);
}

TEST(CVxMatrix4x4, OptimizeClassifiesElementBuiltMatrices)
{
    struct Case {
        float rowMajor[16];
        int flags;
    };
    // Quarter turns: the unit-length tests are exact only for exact elements.
    const float c = 0, s = 1;
    const Case cases[] = {
        { { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 }, CVxMatrix4x4::Identity },
        { { 1, 0, 0, 5, 0, 1, 0, -2, 0, 0, 1, 1, 0, 0, 0, 1 }, CVxMatrix4x4::Translation },
        { { 2, 0, 0, 5, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 }, CVxMatrix4x4::Translation | CVxMatrix4x4::Scale },
        { { c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 }, CVxMatrix4x4::RotationZ },
        // A float rotation keeps its scale flag: 0.6^2 + 0.8^2 is not 1 to twelve digits.
        { { 0.6f, -0.8f, 0, 0, 0.8f, 0.6f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 },
            CVxMatrix4x4::RotationZ | CVxMatrix4x4::Scale },
        { { c, -2 * s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 }, CVxMatrix4x4::RotationZ | CVxMatrix4x4::Scale },
        // The z test of the 2D branch looks at M(2,2) itself, not its square.
        { { c, -s, 0, 0, s, c, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1 }, CVxMatrix4x4::RotationZ | CVxMatrix4x4::Scale },
        { { 1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1 }, CVxMatrix4x4::Rotation | CVxMatrix4x4::RotationZ },
        { { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0.5f, 1 }, CVxMatrix4x4::General },
    };
    for (const Case& k : cases) {
        CVxMatrix4x4 m(k.rowMajor);
        m.optimize();
        EXPECT_EQ(m.flags(), k.flags) << k.rowMajor[0] << " " << k.rowMajor[10];
    }
}

TEST(CVxMatrix4x4, PerspectiveMapsDivideOnlyWhenWIsNotOne)
{
    // w = z + 1: 1 at z = 0, so no division there; 2 at z = 1.
    const CVxMatrix4x4 m(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1);
    const CVxVector3D atZero = m.map(CVxVector3D { 4, 6, 0 });
    EXPECT_EQ(atZero.x, 4.0f);
    EXPECT_EQ(atZero.y, 6.0f);
    const CVxVector3D atOne = m.map(CVxVector3D { 4, 6, 1 });
    EXPECT_EQ(atOne.x, 2.0f);
    EXPECT_EQ(atOne.y, 3.0f);
    EXPECT_EQ(atOne.z, 0.5f);
    const CVxMatrix4x4 tilted(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.25f, 0, 0, 1);
    const CVxPointF p = tilted.map(CVxPointF { 4, 6 });
    EXPECT_EQ(p.x, 2.0f);
    EXPECT_EQ(p.y, 3.0f);
}

TEST(CVxMatrix4x4, DegenerateProjectionsChangeNothing)
{
    CVxMatrix4x4 m;
    m.translate(1, 2, 3);
    const CVxMatrix4x4 before = m;
    m.ortho(1, 1, 0, 1, 0, 1);
    m.ortho(0, 1, 0, 1, 2, 2);
    m.frustum(0, 1, 3, 3, 0, 1);
    m.perspective(60, 0, 1, 10);
    m.perspective(60, 1, 5, 5);
    m.perspective(0, 1, 1, 10);
    m.lookAt({ 1, 1, 1 }, { 1, 1, 1.000001f }, { 0, 1, 0 });
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(m.constData()[k], before.constData()[k]);
    EXPECT_EQ(m.flags(), before.flags());
}

TEST(CVxMatrix4x4, TransformsSpreadIntoTheMatrix)
{
    CVxTransform t = CVxTransform::fromTranslate(5, 7);
    t.rotate(30).scale(2, 1);
    const CVxMatrix4x4 m(t);
    EXPECT_EQ(m.flags(), CVxMatrix4x4::General);
    for (const CVxPointF p : { CVxPointF { 1, 0 }, CVxPointF { -3, 4 } }) {
        const CVxPointF expected = t.map(p);
        const CVxPointF actual = m.map(p);
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    }
}

TEST(VxFuzzyCompare, AllowsTwelveDigits)
{
    EXPECT_TRUE(VxFuzzyCompare(1.0, 1.0 + 1e-13));
    EXPECT_FALSE(VxFuzzyCompare(1.0, 1.0 + 1e-11));
    EXPECT_TRUE(VxFuzzyCompare(1e20, 1e20 * (1 + 1e-13)));
    EXPECT_FALSE(VxFuzzyCompare(0.0, 1e-300));
    EXPECT_TRUE(VxFuzzyCompare(0.0, 0.0));
}

} // namespace
