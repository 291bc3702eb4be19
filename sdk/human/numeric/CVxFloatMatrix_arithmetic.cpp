/*
 * Applies arithmetic to float matrices element by element in SSE2 lanes, and reduces a matrix to a
 * determinant, mean, range or distance. The binary operations hand a four-lane function and its
 * scalar twin to forEachValue, which walks both operands as flat arrays. The left operand alone
 * sets the shape and the length, so the right one must hold at least as many values. Sums over
 * many values run in double precision and are rounded to float once, at the end.
 */
#include "CVxFloatMatrix.h"

#include <cfloat>
#include <cmath>
#include <emmintrin.h>

namespace {

// Blocks of sixteen values, then single vectors, then the last one to three values one by one.
template <typename Vector, typename Scalar>
void forEachValue(const float* a, const float* b, float* out, std::int64_t count, Vector vector, Scalar scalar)
{
    // One index runs on through all three loops: 39 values go as 32 in blocks, 4 as one vector and
    // 3 singly. Each position is loaded before it is stored, so out may be the very array a or b,
    // but not one shifted against them.
    std::int64_t i = 0;
    for (; i + 16 <= count; i += 16) {
        for (int lane = 0; lane < 16; lane += 4)
            _mm_storeu_ps(out + i + lane, vector(_mm_loadu_ps(a + i + lane), _mm_loadu_ps(b + i + lane)));
    }
    for (; i + 4 <= count; i += 4)
        _mm_storeu_ps(out + i, vector(_mm_loadu_ps(a + i), _mm_loadu_ps(b + i)));
    for (; i < count; ++i)
        out[i] = scalar(a[i], b[i]);
}

template <typename Vector, typename Scalar>
void elementWiseInto(const CVxFloatMatrix& a, const CVxFloatMatrix& b, CVxFloatMatrix& out, Vector vector, Scalar scalar)
{
    out.create(a.rows(), a.cols(), a.channels());
    // With b empty, out has been given its shape but no values are written here.
    if (!out.isEmpty() && !b.isEmpty())
        forEachValue(a.ptr(), b.ptr(), out.ptr(), a.valueCount(), vector, scalar);
}

template <typename Vector, typename Scalar>
CVxFloatMatrix elementWise(const CVxFloatMatrix& a, const CVxFloatMatrix& b, Vector vector, Scalar scalar)
{
    CVxFloatMatrix out;
    elementWiseInto(a, b, out, vector, scalar);
    return out;
}

// Each vector function needs a scalar twin doing the same operation, since the twin handles the
// tail.
const auto addVectors = [](__m128 x, __m128 y) { return _mm_add_ps(x, y); };
const auto addValues = [](float x, float y) { return x + y; };
const auto subtractVectors = [](__m128 x, __m128 y) { return _mm_sub_ps(x, y); };
const auto subtractValues = [](float x, float y) { return x - y; };

} // namespace

CVxFloatMatrix VxMatAdd(CVxFloatMatrix a, CVxFloatMatrix b)
{
    return elementWise(a, b, addVectors, addValues);
}

CVxFloatMatrix VxMatSubtract(CVxFloatMatrix a, CVxFloatMatrix b)
{
    return elementWise(a, b, subtractVectors, subtractValues);
}

void VxMatAddInto(const CVxFloatMatrix& a, const CVxFloatMatrix& b, CVxFloatMatrix& out)
{
    elementWiseInto(a, b, out, addVectors, addValues);
}

void VxMatSubtractInto(const CVxFloatMatrix& a, const CVxFloatMatrix& b, CVxFloatMatrix& out)
{
    elementWiseInto(a, b, out, subtractVectors, subtractValues);
}

void CVxFloatMatrix::multiplyElements(CVxFloatMatrix other, CVxFloatMatrix& out) const
{
    out = elementWise(
        *this, other, [](__m128 x, __m128 y) { return _mm_mul_ps(x, y); }, [](float x, float y) { return x * y; });
}

CVxFloatMatrix& CVxFloatMatrix::addInPlace(CVxFloatMatrix other)
{
    // This matrix is both left operand and output; an empty operand leaves it as it was.
    if (!isEmpty() && !other.isEmpty())
        forEachValue(m_data, other.m_data, m_data, valueCount(), addVectors, addValues);
    return *this;
}

CVxFloatMatrix VxMatScale(float x, CVxFloatMatrix m)
{
    const __m128 factor = _mm_set1_ps(x);
    // The matrix is passed twice only to fill both operand slots; the second value is ignored.
    return elementWise(
        m, m, [factor](__m128 value, __m128) { return _mm_mul_ps(value, factor); },
        [x](float value, float) { return value * x; });
}

void VxMatDivideScalar(float x, CVxFloatMatrix m, CVxFloatMatrix& out)
{
    const __m128 numerator = _mm_set1_ps(x);
    // The scalar is the numerator: x = 1 turns an element 4 into 0.25, and a zero element divides
    // by zero in floating point.
    out = elementWise(
        m, m, [numerator](__m128 value, __m128) { return _mm_div_ps(numerator, value); },
        [x](float value, float) { return x / value; });
}

float CVxFloatMatrix::determinant3x3() const
{
    return VxDeterminant3x3([this](int r, int c) { return *at(r, c); });
}

float CVxFloatMatrix::mean() const
{
    const std::int64_t count = valueCount();
    if (isEmpty() || count == 0)
        return 0;
    // A float sum of ones would stop growing at 16777216, where adding 1 no longer changes it.
    double sum = 0;
    for (std::int64_t i = 0; i < count; ++i)
        sum += m_data[i];
    return float(sum / double(count));
}

void CVxFloatMatrix::minMax(float* minimum, float* maximum) const
{
    // An empty matrix returns these starting values, so its minimum is above its maximum.
    float low = FLT_MAX;
    float high = -FLT_MAX;
    const std::int64_t count = isEmpty() ? 0 : valueCount();
    for (std::int64_t i = 0; i < count; ++i) {
        // fmin and fmax return the other operand when one is NaN, so NaN elements are passed over.
        low = std::fmin(low, m_data[i]);
        high = std::fmax(high, m_data[i]);
    }
    if (minimum)
        *minimum = low;
    if (maximum)
        *maximum = high;
}

// Four running sums of the squared differences, so that the additions do not wait on each other;
// the float result is the same as one running sum's but for rounding at the last bits of a double.
float CVxFloatMatrix::distance(const CVxFloatMatrix& other) const
{
    const std::int64_t count = isEmpty() || other.isEmpty() ? 0 : valueCount();
    __m128d low = _mm_setzero_pd();
    __m128d high = _mm_setzero_pd();
    std::int64_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128 a = _mm_loadu_ps(m_data + i);
        const __m128 b = _mm_loadu_ps(other.m_data + i);
        const __m128d dLow = _mm_sub_pd(_mm_cvtps_pd(a), _mm_cvtps_pd(b));
        // The conversion to double reads only the two lower lanes, so movehl first brings the
        // upper two down.
        const __m128d dHigh = _mm_sub_pd(_mm_cvtps_pd(_mm_movehl_ps(a, a)), _mm_cvtps_pd(_mm_movehl_ps(b, b)));
        low = _mm_add_pd(low, _mm_mul_pd(dLow, dLow));
        high = _mm_add_pd(high, _mm_mul_pd(dHigh, dHigh));
    }
    double lanes[2];
    // Differences 1, 2, 2, 4 leave (1, 4) in low and (4, 16) in high; they add to (5, 20), then
    // 25, and the distance is 5.
    _mm_storeu_pd(lanes, _mm_add_pd(low, high));
    double sum = lanes[0] + lanes[1];
    for (; i < count; ++i) {
        const double d = double(m_data[i]) - double(other.m_data[i]);
        sum += d * d;
    }
    return float(std::sqrt(sum));
}
