#include "CVxFloatMatrix.h"

#include <xmmintrin.h>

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
    if (out.isEmpty())
        return out;
    const float* bData = b.ptr();
    const int vectorCols = n & ~3;
    for (int i = 0; i < m; ++i) {
        const float* aRow = a.ptr() + std::ptrdiff_t(i) * k;
        float* outRow = out.ptr() + std::ptrdiff_t(i) * n;
        for (int j = 0; j < vectorCols; j += 4) {
            __m128 sum = _mm_setzero_ps();
            for (int p = 0; p < k; ++p)
                sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(aRow[p]), _mm_loadu_ps(bData + std::ptrdiff_t(p) * n + j)));
            _mm_storeu_ps(outRow + j, sum);
        }
        for (int j = vectorCols; j < n; ++j) {
            double sum = 0;
            for (int p = 0; p < k; ++p)
                sum += double(aRow[p] * bData[std::ptrdiff_t(p) * n + j]);
            outRow[j] = float(sum);
        }
    }
    return out;
}
