#include "CVxFloatMatrix.h"

#include <emmintrin.h>

namespace {

// out[j .. j + 3] = a-row . b-columns j .. j + 3 in single precision; four partial sums over k keep
// the additions from waiting on each other.
__m128 productFourColumns(const float* aRow, const float* b, int k, int n, int j)
{
    __m128 sums[4] = { _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps() };
    int p = 0;
    for (; p + 4 <= k; p += 4) {
        for (int lane = 0; lane < 4; ++lane) {
            const __m128 column = _mm_loadu_ps(b + std::ptrdiff_t(p + lane) * n + j);
            sums[lane] = _mm_add_ps(sums[lane], _mm_mul_ps(_mm_set1_ps(aRow[p + lane]), column));
        }
    }
    for (; p < k; ++p)
        sums[0] = _mm_add_ps(sums[0], _mm_mul_ps(_mm_set1_ps(aRow[p]), _mm_loadu_ps(b + std::ptrdiff_t(p) * n + j)));
    return _mm_add_ps(_mm_add_ps(sums[0], sums[1]), _mm_add_ps(sums[2], sums[3]));
}

// Eight columns in one pass over k, sharing each broadcast of the a-row value.
void productEightColumns(const float* aRow, const float* b, int k, int n, int j, float* out)
{
    __m128 left[2] = { _mm_setzero_ps(), _mm_setzero_ps() };
    __m128 right[2] = { _mm_setzero_ps(), _mm_setzero_ps() };
    int p = 0;
    for (; p + 2 <= k; p += 2) {
        for (int lane = 0; lane < 2; ++lane) {
            const float* bRow = b + std::ptrdiff_t(p + lane) * n + j;
            const __m128 value = _mm_set1_ps(aRow[p + lane]);
            left[lane] = _mm_add_ps(left[lane], _mm_mul_ps(value, _mm_loadu_ps(bRow)));
            right[lane] = _mm_add_ps(right[lane], _mm_mul_ps(value, _mm_loadu_ps(bRow + 4)));
        }
    }
    for (; p < k; ++p) {
        const float* bRow = b + std::ptrdiff_t(p) * n + j;
        const __m128 value = _mm_set1_ps(aRow[p]);
        left[0] = _mm_add_ps(left[0], _mm_mul_ps(value, _mm_loadu_ps(bRow)));
        right[0] = _mm_add_ps(right[0], _mm_mul_ps(value, _mm_loadu_ps(bRow + 4)));
    }
    _mm_storeu_ps(out, _mm_add_ps(left[0], left[1]));
    _mm_storeu_ps(out + 4, _mm_add_ps(right[0], right[1]));
}

// Two columns: single-precision products summed as doubles, two partial sums over k.
__m128d productTwoColumnsDouble(const float* aRow, const float* b, int k, int n, int j)
{
    __m128d sums[2] = { _mm_setzero_pd(), _mm_setzero_pd() };
    int p = 0;
    for (; p + 2 <= k; p += 2) {
        for (int lane = 0; lane < 2; ++lane) {
            const __m128 pair
                = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(b + std::ptrdiff_t(p + lane) * n + j)));
            sums[lane] = _mm_add_pd(sums[lane], _mm_cvtps_pd(_mm_mul_ps(_mm_set1_ps(aRow[p + lane]), pair)));
        }
    }
    for (; p < k; ++p) {
        const __m128 pair = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(b + std::ptrdiff_t(p) * n + j)));
        sums[0] = _mm_add_pd(sums[0], _mm_cvtps_pd(_mm_mul_ps(_mm_set1_ps(aRow[p]), pair)));
    }
    return _mm_add_pd(sums[0], sums[1]);
}

// A single-column b is contiguous: four products at a time, summed as doubles in two pairs.
float productColumnVectorDouble(const float* aRow, const float* b, int k)
{
    if (k < 4) {
        double sum = 0;
        for (int p = 0; p < k; ++p)
            sum += double(aRow[p] * b[p]);
        return float(sum);
    }
    __m128d low = _mm_setzero_pd();
    __m128d high = _mm_setzero_pd();
    int p = 0;
    for (; p + 4 <= k; p += 4) {
        const __m128 products = _mm_mul_ps(_mm_loadu_ps(aRow + p), _mm_loadu_ps(b + p));
        low = _mm_add_pd(low, _mm_cvtps_pd(products));
        high = _mm_add_pd(high, _mm_cvtps_pd(_mm_movehl_ps(products, products)));
    }
    double lanes[2];
    _mm_storeu_pd(lanes, _mm_add_pd(low, high));
    double sum = lanes[0] + lanes[1];
    for (; p < k; ++p)
        sum += double(aRow[p] * b[p]);
    return float(sum);
}

float productOneColumnDouble(const float* aRow, const float* b, int k, int n, int j)
{
    double sums[2] = { 0, 0 };
    int p = 0;
    for (; p + 2 <= k; p += 2) {
        sums[0] += double(aRow[p] * b[std::ptrdiff_t(p) * n + j]);
        sums[1] += double(aRow[p + 1] * b[std::ptrdiff_t(p + 1) * n + j]);
    }
    for (; p < k; ++p)
        sums[0] += double(aRow[p] * b[std::ptrdiff_t(p) * n + j]);
    return float(sums[0] + sums[1]);
}

} // namespace

// Four output columns at a time in single precision; the last n mod 4 columns sum single-precision
// products in double precision and round once at the end.
CVxFloatMatrix VxMatMultiply(CVxFloatMatrix a, CVxFloatMatrix b)
{
    const int m = a.rows();
    const int k = a.cols();
    const int n = b.cols();
    CVxFloatMatrix out;
    if (m == 0 && n == 0)
        return out;
    out.create(m, n, 1);
    if (out.isEmpty() || a.isEmpty() || b.isEmpty())
        return out;
    const float* bData = b.ptr();
    const int vectorCols = n & ~3;
    for (int i = 0; i < m; ++i) {
        const float* aRow = a.ptr() + std::ptrdiff_t(i) * k;
        float* outRow = out.ptr() + std::ptrdiff_t(i) * n;
        int j = 0;
        for (; j + 8 <= vectorCols; j += 8)
            productEightColumns(aRow, bData, k, n, j, outRow + j);
        for (; j < vectorCols; j += 4)
            _mm_storeu_ps(outRow + j, productFourColumns(aRow, bData, k, n, j));
        if (j + 2 <= n) {
            const __m128d pair = productTwoColumnsDouble(aRow, bData, k, n, j);
            _mm_store_sd(reinterpret_cast<double*>(outRow + j), _mm_castps_pd(_mm_cvtpd_ps(pair)));
            j += 2;
        }
        if (n == 1)
            outRow[0] = productColumnVectorDouble(aRow, bData, k);
        else if (j < n)
            outRow[j] = productOneColumnDouble(aRow, bData, k, n, j);
    }
    return out;
}
