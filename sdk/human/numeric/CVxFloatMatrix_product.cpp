#include "CVxFloatMatrix.h"

#include <emmintrin.h>

namespace {

// out[r][j .. j + 3] = a-row r . b-columns j .. j + 3 in single precision for Rows rows of a at once,
// which share each load of b; four partial sums over k a row keep the additions from waiting on
// each other.
template <int Rows>
void productFourColumns(
    const float* const (&aRows)[Rows], const float* b, int k, int n, int j, float* const (&out)[Rows])
{
    __m128 sums[Rows][4];
    for (int r = 0; r < Rows; ++r)
        for (int lane = 0; lane < 4; ++lane)
            sums[r][lane] = _mm_setzero_ps();
    int p = 0;
    for (; p + 4 <= k; p += 4) {
        for (int lane = 0; lane < 4; ++lane) {
            const __m128 column = _mm_loadu_ps(b + std::ptrdiff_t(p + lane) * n + j);
            for (int r = 0; r < Rows; ++r)
                sums[r][lane] = _mm_add_ps(sums[r][lane], _mm_mul_ps(_mm_set1_ps(aRows[r][p + lane]), column));
        }
    }
    for (; p < k; ++p) {
        const __m128 column = _mm_loadu_ps(b + std::ptrdiff_t(p) * n + j);
        for (int r = 0; r < Rows; ++r)
            sums[r][0] = _mm_add_ps(sums[r][0], _mm_mul_ps(_mm_set1_ps(aRows[r][p]), column));
    }
    for (int r = 0; r < Rows; ++r)
        _mm_storeu_ps(out[r] + j, _mm_add_ps(_mm_add_ps(sums[r][0], sums[r][1]), _mm_add_ps(sums[r][2], sums[r][3])));
}

// Blocks x 8 columns in one pass over k for Rows rows of a, sharing each load of b and each
// broadcast of an a value; every 8-column block keeps its own two partial sums over k a row.
template <int Rows, int Blocks>
void productEightColumns(
    const float* const (&aRows)[Rows], const float* b, int k, int n, int j, float* const (&out)[Rows])
{
    __m128 left[Rows][Blocks][2];
    __m128 right[Rows][Blocks][2];
    for (int r = 0; r < Rows; ++r)
        for (int block = 0; block < Blocks; ++block)
            left[r][block][0] = left[r][block][1] = right[r][block][0] = right[r][block][1] = _mm_setzero_ps();
    const auto accumulate = [&](int p, int lane) {
        const float* bRow = b + std::ptrdiff_t(p) * n + j;
        for (int block = 0; block < Blocks; ++block) {
            const __m128 low = _mm_loadu_ps(bRow + 8 * block);
            const __m128 high = _mm_loadu_ps(bRow + 8 * block + 4);
            for (int r = 0; r < Rows; ++r) {
                const __m128 value = _mm_set1_ps(aRows[r][p]);
                left[r][block][lane] = _mm_add_ps(left[r][block][lane], _mm_mul_ps(value, low));
                right[r][block][lane] = _mm_add_ps(right[r][block][lane], _mm_mul_ps(value, high));
            }
        }
    };
    int p = 0;
    for (; p + 2 <= k; p += 2) {
        accumulate(p, 0);
        accumulate(p + 1, 1);
    }
    for (; p < k; ++p)
        accumulate(p, 0);
    for (int r = 0; r < Rows; ++r) {
        for (int block = 0; block < Blocks; ++block) {
            _mm_storeu_ps(out[r] + j + 8 * block, _mm_add_ps(left[r][block][0], left[r][block][1]));
            _mm_storeu_ps(out[r] + j + 8 * block + 4, _mm_add_ps(right[r][block][0], right[r][block][1]));
        }
    }
}

// The single-precision columns of Rows rows of the product.
template <int Rows>
void productVectorColumns(
    const float* const (&aRows)[Rows], const float* b, int k, int n, int vectorCols, float* const (&out)[Rows])
{
    int j = 0;
    // A lone row takes 24 or 16 columns a pass, so that it too has many sums in flight.
    if (Rows == 1) {
        for (; j + 24 <= vectorCols; j += 24)
            productEightColumns<Rows, 3>(aRows, b, k, n, j, out);
        for (; j + 16 <= vectorCols; j += 16)
            productEightColumns<Rows, 2>(aRows, b, k, n, j, out);
    }
    for (; j + 8 <= vectorCols; j += 8)
        productEightColumns<Rows, 1>(aRows, b, k, n, j, out);
    for (; j < vectorCols; j += 4)
        productFourColumns<Rows>(aRows, b, k, n, j, out);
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

// Columns j to j + 5 of a row in one pass over k: the first four summed as productFourColumns sums
// them, the last two as productTwoColumnsDouble does, sharing each row of b, so that the double sums
// do not wait alone through a pass of their own.
void productSixColumns(const float* aRow, const float* b, int k, int n, int j, float* out)
{
    __m128 sums[4] = { _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps() };
    __m128d doubles[2] = { _mm_setzero_pd(), _mm_setzero_pd() };
    // The four-column sums follow p modulo 4 (the tail in the first), the double pairs its parity.
    const auto accumulate = [&](int p, int lane) {
        const float* bRow = b + std::ptrdiff_t(p) * n + j;
        const __m128 value = _mm_set1_ps(aRow[p]);
        sums[lane] = _mm_add_ps(sums[lane], _mm_mul_ps(value, _mm_loadu_ps(bRow)));
        const __m128 pair = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(bRow + 4)));
        doubles[p & 1] = _mm_add_pd(doubles[p & 1], _mm_cvtps_pd(_mm_mul_ps(value, pair)));
    };
    int p = 0;
    for (; p + 4 <= k; p += 4) {
        for (int lane = 0; lane < 4; ++lane)
            accumulate(p + lane, lane);
    }
    for (; p < k; ++p)
        accumulate(p, 0);
    _mm_storeu_ps(out + j, _mm_add_ps(_mm_add_ps(sums[0], sums[1]), _mm_add_ps(sums[2], sums[3])));
    _mm_store_sd(
        reinterpret_cast<double*>(out + j + 4), _mm_castps_pd(_mm_cvtpd_ps(_mm_add_pd(doubles[0], doubles[1]))));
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

// The last n mod 4 columns of a row.
void productDoubleColumns(const float* aRow, const float* b, int k, int n, float* outRow)
{
    int j = n & ~3;
    if (j + 2 <= n) {
        const __m128d pair = productTwoColumnsDouble(aRow, b, k, n, j);
        _mm_store_sd(reinterpret_cast<double*>(outRow + j), _mm_castps_pd(_mm_cvtpd_ps(pair)));
        j += 2;
    }
    if (n == 1)
        outRow[0] = productColumnVectorDouble(aRow, b, k);
    else if (j < n)
        outRow[j] = productOneColumnDouble(aRow, b, k, n, j);
}

// Row i of a six-row Gram matrix from column First on, in one pass over k with every sum in flight:
// columns below 4 summed as productSixColumns sums its four single columns (by p modulo 4, the tail
// in the first, added in pairs), columns 4 and 5 as its two double ones (by the parity of p).
template <int First> void gramRowFrom(const float* rows, int k, int i, float* out)
{
    constexpr int kSingle = 4;
    constexpr int kColumns = 6;
    const float* a = rows + std::ptrdiff_t(i) * k;
    const auto row = [&](int j) { return rows + std::ptrdiff_t(j) * k; };
    __m128 singles[kSingle];
    __m128d doubles[kColumns - kSingle];
    for (int j = 0; j < kSingle; ++j)
        singles[j] = _mm_setzero_ps();
    for (int j = 0; j < kColumns - kSingle; ++j)
        doubles[j] = _mm_setzero_pd();
    int p = 0;
    for (; p + 4 <= k; p += 4) {
        const __m128 left = _mm_loadu_ps(a + p);
        for (int j = First; j < kColumns; ++j) {
            const __m128 products = _mm_mul_ps(left, _mm_loadu_ps(row(j) + p));
            if (j < kSingle) {
                singles[j] = _mm_add_ps(singles[j], products);
            } else {
                doubles[j - kSingle] = _mm_add_pd(doubles[j - kSingle], _mm_cvtps_pd(products));
                doubles[j - kSingle]
                    = _mm_add_pd(doubles[j - kSingle], _mm_cvtps_pd(_mm_movehl_ps(products, products)));
            }
        }
    }
    for (int j = First; j < kColumns; ++j) {
        const float* b = row(j);
        if (j < kSingle) {
            float lanes[4];
            _mm_storeu_ps(lanes, singles[j]);
            for (int q = p; q < k; ++q)
                lanes[0] += a[q] * b[q];
            out[j] = (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
        } else {
            double lanes[2];
            _mm_storeu_pd(lanes, doubles[j - kSingle]);
            for (int q = p; q < k; ++q)
                lanes[q & 1] += double(a[q] * b[q]);
            out[j] = float(lanes[0] + lanes[1]);
        }
    }
}

} // namespace

// Four output columns at a time in single precision; the last n mod 4 columns sum single-precision
// products in double precision and round once at the end.
CVxFloatMatrix VxMatMultiply(CVxFloatMatrix a, CVxFloatMatrix b)
{
    CVxFloatMatrix out;
    VxMatMultiplyInto(a, b, out);
    return out;
}

void VxMatMultiplyInto(const CVxFloatMatrix& a, const CVxFloatMatrix& b, CVxFloatMatrix& out)
{
    const int m = a.rows();
    const int k = a.cols();
    const int n = b.cols();
    if (m == 0 && n == 0) {
        out = CVxFloatMatrix();
        return;
    }
    out.create(m, n, 1);
    if (out.isEmpty() || a.isEmpty() || b.isEmpty())
        return;
    const float* bData = b.ptr();
    const int vectorCols = n & ~3;
    int i = 0;
    // Two rows at a time where eight columns or more share each b load between them; narrower
    // products run faster a row at a time.
    for (; i + 2 <= m && n >= 8; i += 2) {
        const float* const aRows[2] = { a.ptr() + std::ptrdiff_t(i) * k, a.ptr() + std::ptrdiff_t(i + 1) * k };
        float* const outRows[2] = { out.ptr() + std::ptrdiff_t(i) * n, out.ptr() + std::ptrdiff_t(i + 1) * n };
        productVectorColumns<2>(aRows, bData, k, n, vectorCols, outRows);
        for (int r = 0; r < 2; ++r)
            productDoubleColumns(aRows[r], bData, k, n, outRows[r]);
    }
    // A lone row ending in four single and two double columns (the rigid fit's Hessian among them)
    // takes those six in one pass.
    const bool sixLast = n % 8 == 6;
    for (; i < m; ++i) {
        const float* const aRows[1] = { a.ptr() + std::ptrdiff_t(i) * k };
        float* const outRows[1] = { out.ptr() + std::ptrdiff_t(i) * n };
        productVectorColumns<1>(aRows, bData, k, n, sixLast ? n - 6 : vectorCols, outRows);
        if (sixLast)
            productSixColumns(aRows[0], bData, k, n, n - 6, outRows[0]);
        else
            productDoubleColumns(aRows[0], bData, k, n, outRows[0]);
    }
}

// Six output columns are one lone row's pass (productSixColumns): the first four summed in single
// precision, the last two as doubles. A product of two rows is the same whichever is on the left,
// so of the first four rows each sums only from the diagonal on, and the entries before it are
// their mirrors; the last two rows' first four columns are summed otherwise than their mirrors.
void VxMatGramInto(const CVxFloatMatrix& rows, CVxFloatMatrix& out)
{
    constexpr int kSix = 6;
    if (rows.rows() != kSix) {
        VxMatMultiplyInto(rows, rows.transposed(), out);
        return;
    }
    out.create(kSix, kSix, 1);
    if (out.isEmpty() || rows.isEmpty())
        return;
    const int k = rows.cols();
    const float* data = rows.ptr();
    gramRowFrom<0>(data, k, 0, out.at(0, 0));
    gramRowFrom<1>(data, k, 1, out.at(1, 0));
    gramRowFrom<2>(data, k, 2, out.at(2, 0));
    gramRowFrom<3>(data, k, 3, out.at(3, 0));
    gramRowFrom<0>(data, k, 4, out.at(4, 0));
    gramRowFrom<0>(data, k, 5, out.at(5, 0));
    for (int i = 1; i < 4; ++i) {
        for (int j = 0; j < i; ++j)
            *out.at(i, j) = *out.at(j, i);
    }
}
