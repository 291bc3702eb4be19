#include "CVxFloatMatrix.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>
#include <xmmintrin.h>

namespace {

constexpr float kCholeskyMinimumPivot = 1.1920929e-07f; // 2^-23
constexpr float kLuMinimumPivot = 1.1920929e-06f;

// a . b over length values in single precision, four lanes at a time.
float solveDot(const float* a, const float* b, int length)
{
    __m128 sum = _mm_setzero_ps();
    int k = 0;
    for (; k + 4 <= length; k += 4)
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(a + k), _mm_loadu_ps(b + k)));
    sum = _mm_add_ps(sum, _mm_movehl_ps(sum, sum));
    sum = _mm_add_ss(sum, _mm_shuffle_ps(sum, sum, 1));
    float total = _mm_cvtss_f32(sum);
    for (; k < length; ++k)
        total += a[k] * b[k];
    return total;
}

// x -= scale * row over length values, four lanes at a time.
void solveSubtractScaled(float* x, const float* row, float scale, int length)
{
    const __m128 factor = _mm_set1_ps(scale);
    int k = 0;
    for (; k + 4 <= length; k += 4)
        _mm_storeu_ps(x + k, _mm_sub_ps(_mm_loadu_ps(x + k), _mm_mul_ps(_mm_loadu_ps(row + k), factor)));
    for (; k < length; ++k)
        x[k] -= row[k] * scale;
}

bool solveByCramer(const CVxFloatMatrix& a, const CVxFloatMatrix& b, CVxFloatMatrix& x)
{
    const double a00 = *a.at(0, 0), a01 = *a.at(0, 1), a10 = *a.at(1, 0), a11 = *a.at(1, 1);
    const double det = a11 * a00 - a10 * a01;
    if (det == 0)
        return false;
    const double b0 = *b.at(0, 0), b1 = *b.at(1, 0);
    *x.at(0, 0) = float((b0 * a11 - b1 * a01) / det);
    *x.at(1, 0) = float((b1 * a00 - b0 * a10) / det);
    return true;
}

// The running diagonal (in double precision) and the current column of L during a factorisation;
// on the stack for the small systems of the fit.
class CCholeskyScratch {
public:
    explicit CCholeskyScratch(int n)
    {
        if (n > kStackSize) {
            m_heapDiagonal.resize(std::size_t(n));
            m_heapColumn.resize(std::size_t(n));
        }
        m_diagonal = n > kStackSize ? m_heapDiagonal.data() : m_stackDiagonal.data();
        m_column = n > kStackSize ? m_heapColumn.data() : m_stackColumn.data();
    }
    double* diagonal() { return m_diagonal; }
    float* column() { return m_column; }

private:
    static constexpr int kStackSize = 64;
    std::array<double, kStackSize> m_stackDiagonal;
    std::array<float, kStackSize> m_stackColumn;
    std::vector<double> m_heapDiagonal;
    std::vector<float> m_heapColumn;
    double* m_diagonal;
    float* m_column;
};

// A = L * L^T in place (lower triangle), column by column: each finished column is taken out of the
// rows below it with contiguous updates, and each diagonal term is formed in double precision. The
// diagonal holds the reciprocal square roots, as the substitutions read them. False when a pivot is
// too small; A is then partly factored.
bool factorCholesky(float* a, int n)
{
    CCholeskyScratch scratch(n);
    double* diagonal = scratch.diagonal();
    float* column = scratch.column();
    for (int i = 0; i < n; ++i)
        diagonal[i] = a[std::ptrdiff_t(i) * n + i];
    for (int k = 0; k < n; ++k) {
        if (diagonal[k] < kCholeskyMinimumPivot)
            return false;
        const float reciprocal = float(1.0 / std::sqrt(diagonal[k]));
        a[std::ptrdiff_t(k) * n + k] = reciprocal;
        for (int i = k + 1; i < n; ++i) {
            float& lik = a[std::ptrdiff_t(i) * n + k];
            lik *= reciprocal;
            column[i] = lik;
        }
        for (int i = k + 1; i < n; ++i) {
            const float lik = column[i];
            diagonal[i] -= double(lik) * lik;
            solveSubtractScaled(a + std::ptrdiff_t(i) * n + k + 1, column + k + 1, lik, i - k - 1);
        }
    }
    return true;
}

// X = A^-1 X from factorCholesky's L: L y = x by rows, then L^T x = y by columns.
void substituteCholesky(const float* a, int n, float* x, int m)
{
    for (int i = 0; i < n; ++i) {
        const float* rowI = a + std::ptrdiff_t(i) * n;
        for (int c = 0; c < m; ++c) {
            float s = x[std::ptrdiff_t(i) * m + c];
            if (m == 1) {
                s -= solveDot(rowI, x, i);
            } else {
                for (int k = 0; k < i; ++k)
                    s -= rowI[k] * x[std::ptrdiff_t(k) * m + c];
            }
            x[std::ptrdiff_t(i) * m + c] = s * rowI[i];
        }
    }
    // Once x_i is final, row i of L (contiguous) takes it out of the rows above.
    for (int i = n - 1; i >= 0; --i) {
        const float* rowI = a + std::ptrdiff_t(i) * n;
        for (int c = 0; c < m; ++c) {
            float& xi = x[std::ptrdiff_t(i) * m + c];
            xi *= rowI[i];
            if (m == 1) {
                solveSubtractScaled(x, rowI, xi, i);
                continue;
            }
            for (int k = 0; k < i; ++k)
                x[std::ptrdiff_t(k) * m + c] -= rowI[k] * xi;
        }
    }
}

// The factor is left with its square roots on the diagonal.
bool solveByCholesky(float* a, int n, float* x, int m)
{
    if (!factorCholesky(a, n))
        return false;
    substituteCholesky(a, n, x, m);
    for (int i = 0; i < n; ++i) {
        float& d = a[std::ptrdiff_t(i) * n + i];
        d = 1.0f / d;
    }
    return true;
}

// Gaussian elimination with partial pivoting; the row swaps go to X as well.
bool solveByLu(float* a, int n, float* x, int m)
{
    for (int i = 0; i < n; ++i) {
        int pivot = i;
        for (int r = i + 1; r < n; ++r) {
            if (std::fabs(a[std::ptrdiff_t(r) * n + i]) > std::fabs(a[std::ptrdiff_t(pivot) * n + i]))
                pivot = r;
        }
        if (std::fabs(a[std::ptrdiff_t(pivot) * n + i]) < kLuMinimumPivot)
            return false;
        if (pivot != i) {
            for (int c = i; c < n; ++c)
                std::swap(a[std::ptrdiff_t(i) * n + c], a[std::ptrdiff_t(pivot) * n + c]);
            for (int c = 0; c < m; ++c)
                std::swap(x[std::ptrdiff_t(i) * m + c], x[std::ptrdiff_t(pivot) * m + c]);
        }
        const float reciprocal = -1.0f / a[std::ptrdiff_t(i) * n + i];
        for (int r = i + 1; r < n; ++r) {
            const float factor = a[std::ptrdiff_t(r) * n + i] * reciprocal;
            for (int c = i + 1; c < n; ++c)
                a[std::ptrdiff_t(r) * n + c] += factor * a[std::ptrdiff_t(i) * n + c];
            for (int c = 0; c < m; ++c)
                x[std::ptrdiff_t(r) * m + c] += factor * x[std::ptrdiff_t(i) * m + c];
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        for (int c = 0; c < m; ++c) {
            float s = x[std::ptrdiff_t(i) * m + c];
            for (int k = i + 1; k < n; ++k)
                s -= a[std::ptrdiff_t(i) * n + k] * x[std::ptrdiff_t(k) * m + c];
            x[std::ptrdiff_t(i) * m + c] = s / a[std::ptrdiff_t(i) * n + i];
        }
    }
    return true;
}

} // namespace

bool CVxFloatMatrix::solve(const CVxFloatMatrix& b, CVxFloatMatrix& x, int method)
{
    const int n = m_rows;
    x.create(n, b.cols(), 1);
    if (x.isEmpty() || isEmpty() || b.isEmpty())
        return false;
    if (n == 2 && b.cols() == 1)
        return solveByCramer(*this, b, x);
    std::memcpy(x.ptr(), b.ptr(), std::size_t(n) * b.cols() * sizeof(float));
    if (method == VxMatDecompositionCholesky)
        return solveByCholesky(m_data, n, x.ptr(), b.cols());
    return solveByLu(m_data, n, x.ptr(), b.cols());
}

bool CVxFloatMatrix::choleskyFactor(CVxFloatMatrix& factor) const
{
    factor = CVxFloatMatrix();
    if (m_rows <= 2 || isEmpty())
        return false;
    CVxFloatMatrix made = clone();
    if (!factorCholesky(made.m_data, m_rows))
        return false;
    factor = made;
    return true;
}

void CVxFloatMatrix::solveCholeskyFactored(const CVxFloatMatrix& b, CVxFloatMatrix& x) const
{
    x.create(m_rows, b.cols(), 1);
    std::memcpy(x.ptr(), b.ptr(), std::size_t(m_rows) * b.cols() * sizeof(float));
    substituteCholesky(m_data, m_rows, x.ptr(), b.cols());
}
