#include "CVxFloatMatrix.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr float kCholeskyMinimumPivot = 1.1920929e-07f; // 2^-23
constexpr float kLuMinimumPivot = 1.1920929e-06f;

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

// A = L * L^T in place (lower triangle). The diagonal holds the reciprocal square roots during the
// substitutions and the square roots again at the end.
bool solveByCholesky(float* a, int n, float* x, int m)
{
    for (int i = 0; i < n; ++i) {
        float* rowI = a + std::ptrdiff_t(i) * n;
        for (int j = 0; j < i; ++j) {
            const float* rowJ = a + std::ptrdiff_t(j) * n;
            float s = rowI[j];
            for (int k = 0; k < j; ++k)
                s -= rowI[k] * rowJ[k];
            rowI[j] = s * rowJ[j];
        }
        double diagonal = rowI[i];
        for (int k = 0; k < i; ++k)
            diagonal -= double(rowI[k]) * rowI[k];
        if (diagonal < kCholeskyMinimumPivot)
            return false;
        rowI[i] = float(1.0 / std::sqrt(diagonal));
    }
    for (int i = 0; i < n; ++i) {
        const float* rowI = a + std::ptrdiff_t(i) * n;
        for (int c = 0; c < m; ++c) {
            float s = x[std::ptrdiff_t(i) * m + c];
            for (int k = 0; k < i; ++k)
                s -= rowI[k] * x[std::ptrdiff_t(k) * m + c];
            x[std::ptrdiff_t(i) * m + c] = s * rowI[i];
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        for (int c = 0; c < m; ++c) {
            float s = x[std::ptrdiff_t(i) * m + c];
            for (int k = i + 1; k < n; ++k)
                s -= a[std::ptrdiff_t(k) * n + i] * x[std::ptrdiff_t(k) * m + c];
            x[std::ptrdiff_t(i) * m + c] = s * a[std::ptrdiff_t(i) * n + i];
        }
    }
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
