/*
 * Tests the linear solvers and the singular value decomposition mostly by round trip: a system is
 * built from a known answer and solved back, or a matrix is decomposed and multiplied together
 * again. Small hand-made matrices cover the singular and rank-deficient cases, where the result
 * can be worked out on paper. Comparisons allow a small tolerance, except that a reused Cholesky
 * factor must match a fresh solve bit for bit.
 */
#include "CVxFloatMatrix.h"
#include "VxMatrixTesting.h"

#include <cmath>
#include <cstring>

namespace {

// A^T A + n I: symmetric positive definite and well conditioned.
CVxFloatMatrix positiveDefinite(int n, unsigned seed)
{
    // For any nonzero z the form is |Az|^2 + n|z|^2, so no eigenvalue is below n and Cholesky
    // meets no zero pivot, whatever the random values are.
    const CVxFloatMatrix a = randomMatrix(n, n, seed);
    CVxFloatMatrix spd = VxMatMultiply(a.transposed(), a);
    for (int i = 0; i < n; ++i)
        *spd.at(i, i) += float(n);
    return spd;
}

CVxFloatMatrix reconstruct(const CVxFloatMatrix& w, const CVxFloatMatrix& u, const CVxFloatMatrix& vt, int m, int n)
{
    // There are only min(m, n) singular values, so they go on the diagonal of an m x n zero matrix
    // to make the product fit: for 212 x 6 it is 212 x 212 times 212 x 6 times 6 x 6. The last
    // factor is already transposed.
    CVxFloatMatrix sigma;
    sigma.zeros(m, n);
    for (int i = 0; i < w.rows(); ++i)
        *sigma.at(i, i) = w.ptr()[i];
    return VxMatMultiply(VxMatMultiply(u, sigma), vt);
}

void expectOrthogonal(const CVxFloatMatrix& q)
{
    // Meant for square matrices, where orthonormal rows imply orthonormal columns, so one product
    // is enough.
    CVxFloatMatrix identity;
    identity.setIdentity(q.rows());
    expectMatricesNear(VxMatMultiply(q, q.transposed()), identity, 2e-5f);
}

} // namespace

TEST(CVxFloatMatrixSolveTest, BothMethodsSolveWellConditionedSystems)
{
    for (int n : { 3, 6, 30 }) {
        for (int method : { int(VxMatDecompositionCholesky), int(VxMatLu) }) {
            const CVxFloatMatrix a = positiveDefinite(n, unsigned(n));
            const CVxFloatMatrix x = randomMatrix(n, 2, 7);
            const CVxFloatMatrix b = VxMatMultiply(a, x);
            // Each method gets its own clone, so the result does not depend on what solve leaves
            // in the matrix it is called on.
            CVxFloatMatrix work = a.clone();
            CVxFloatMatrix solved;
            ASSERT_TRUE(work.solve(b, solved, method)) << n << " by method " << method;
            expectMatricesNear(solved, x, 1e-4f);
        }
    }
}

TEST(CVxFloatMatrixSolveTest, SingularSystemsAreRefused)
{
    const CVxFloatMatrix b2 = matrixOf(2, 1, { 1, 1 });
    for (int method : { int(VxMatDecompositionCholesky), int(VxMatLu) }) {
        CVxFloatMatrix zero2;
        zero2.zeros(2, 2);
        CVxFloatMatrix x;
        EXPECT_FALSE(zero2.solve(b2, x, method)) << method;
    }
    // A 2 x 2 system with one column takes Cramer's rule whatever the method.
    CVxFloatMatrix cramer = matrixOf(2, 2, { 2, 1, 1, 3 });
    CVxFloatMatrix x;
    ASSERT_TRUE(cramer.solve(matrixOf(2, 1, { 3, 5 }), x, VxMatDecompositionCholesky));
    // The determinant is 2 * 3 - 1 * 1 = 5, so x is (3 * 3 - 1 * 5) / 5 = 0.8 and y is (2 * 5 - 1
    // * 3) / 5 = 1.4.
    EXPECT_FLOAT_EQ(x.ptr()[0], 0.8f);
    EXPECT_FLOAT_EQ(x.ptr()[1], 1.4f);

    // This matrix is symmetric and invertible, with determinant -1, but its first pivot is 0 and
    // Cholesky needs positive pivots.
    CVxFloatMatrix zeroDiagonal = matrixOf(3, 3, { 0, 1, 0, 1, 2, 0, 0, 0, 1 });
    EXPECT_FALSE(zeroDiagonal.solve(matrixOf(3, 1, { 1, 2, 3 }), x, VxMatDecompositionCholesky));
    // LU pivots past the zero.
    zeroDiagonal = matrixOf(3, 3, { 0, 1, 0, 1, 2, 0, 0, 0, 1 });
    ASSERT_TRUE(zeroDiagonal.solve(matrixOf(3, 1, { 1, 2, 3 }), x, VxMatLu));
    expectMatricesNear(x, matrixOf(3, 1, { 0, 1, 3 }), 1e-6f);

    // The second row is twice the first, so elimination leaves a row of zeros. The right-hand side
    // 1, 2 agrees with that and many solutions exist, yet solve must still refuse.
    CVxFloatMatrix rankDeficient = matrixOf(3, 3, { 1, 2, 3, 2, 4, 6, 1, 0, 1 });
    EXPECT_FALSE(rankDeficient.solve(matrixOf(3, 1, { 1, 2, 3 }), x, VxMatLu));
}

// A factor made once answers every right-hand side with the bits of a solve that factors anew.
TEST(CVxFloatMatrixSolveTest, AFactorMadeOnceSolvesAsSolveDoes)
{
    for (int n : { 3, 7, 30 }) {
        const CVxFloatMatrix a = positiveDefinite(n, unsigned(n) + 100);
        CVxFloatMatrix factor;
        ASSERT_TRUE(a.choleskyFactor(factor)) << n;
        for (int columns : { 1, 3 }) {
            const CVxFloatMatrix b = randomMatrix(n, columns, unsigned(n + columns));
            CVxFloatMatrix expected;
            CVxFloatMatrix work = a.clone();
            ASSERT_TRUE(work.solve(b, expected, VxMatDecompositionCholesky));
            CVxFloatMatrix solved;
            factor.solveCholeskyFactored(b, solved);
            ASSERT_EQ(solved.rows(), n);
            ASSERT_EQ(solved.cols(), columns);
            // Comparing bytes is stricter than any tolerance: both paths must do the same float
            // operations in the same order, since even a changed rounding would show.
            EXPECT_EQ(std::memcmp(solved.ptr(), expected.ptr(), sizeof(float) * std::size_t(n * columns)), 0)
                << n << " x " << columns;
        }
    }
    // What solve would refuse, or take by Cramer's rule, has no factor.
    const CVxFloatMatrix refused[] = { matrixOf(3, 3, { 0, 1, 0, 1, 2, 0, 0, 0, 1 }), matrixOf(2, 2, { 2, 1, 1, 3 }) };
    // The 2 x 2 matrix is positive definite and could be factored, but solve takes another route
    // for it with one column, so a factor could not promise the same bits.
    for (const CVxFloatMatrix& a : refused) {
        CVxFloatMatrix factor;
        EXPECT_FALSE(a.choleskyFactor(factor));
        EXPECT_TRUE(factor.isEmpty());
    }
}

TEST(CVxFloatMatrixSvdTest, TallWideAndSquareMatricesAreReconstructed)
{
    const struct {
        int m, n;
    } shapes[] = { { 3, 3 }, { 212, 6 }, { 6, 212 }, { 7, 3 }, { 3, 7 }, { 1, 4 }, { 5, 1 } };
    unsigned seed = 40;
    for (const auto& s : shapes) {
        const CVxFloatMatrix a = randomMatrix(s.m, s.n, seed++);
        CVxFloatMatrix w, u, vt;
        a.svd(w, u, vt);
        // Both u and vt are full squares even when there are fewer singular values: a 5 x 1 input
        // has one value but a 5 x 5 u, whose other four columns must be filled in.
        ASSERT_EQ(w.rows(), std::min(s.m, s.n));
        ASSERT_EQ(u.rows(), s.m);
        ASSERT_EQ(vt.rows(), s.n);
        for (int i = 1; i < w.rows(); ++i)
            EXPECT_GE(w.ptr()[i - 1], w.ptr()[i]);
        expectOrthogonal(u);
        expectOrthogonal(vt);
        // Rounding errors add up with size, so the tolerance grows with the longer side, to about
        // 0.004 for 212.
        expectMatricesNear(reconstruct(w, u, vt, s.m, s.n), a, 2e-5f * std::max(s.m, s.n));
    }
}

TEST(CVxFloatMatrixSvdTest, RotationsHaveUnitValuesAndRankDeficientMatricesAreCompleted)
{
    const float c = std::cos(0.4f), s = std::sin(0.4f);
    CVxFloatMatrix w, u, vt;
    matrixOf(3, 3, { c, -s, 0, s, c, 0, 0, 0, 1 }).svd(w, u, vt);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(w.ptr()[i], 1.0f, 1e-6f);

    // This is v times its transpose for v = (1, 2, 3), so its one nonzero singular value is |v|^2
    // = 1 + 4 + 9 = 14.
    const CVxFloatMatrix rankOne = matrixOf(3, 3, { 1, 2, 3, 2, 4, 6, 3, 6, 9 });
    rankOne.svd(w, u, vt);
    EXPECT_NEAR(w.ptr()[0], 14.0f, 1e-4f);
    EXPECT_NEAR(w.ptr()[1], 0.0f, 1e-5f);
    // The two zero values leave their directions undetermined by the matrix. Columns left at zero
    // would still reconstruct it, so only this check shows that they were completed to an
    // orthonormal set.
    expectOrthogonal(u);
    expectOrthogonal(vt);
    expectMatricesNear(reconstruct(w, u, vt, 3, 3), rankOne, 1e-4f);
}
