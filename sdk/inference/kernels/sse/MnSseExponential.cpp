#include "MnSseFloatKernels_p.h"

#include "MnPortableKernels_p.h"
#include "MnSseVector_p.h"

#include <cstring>

namespace {

constexpr float kSseExpLimit = 87.0f;

// e^x for x in [-87, 87] within 1 unit in the last place of the rounded exponential, for N vectors
// in place: x = n ln 2 + r with n rounded to the nearest integer and ln 2 split in two, so that the
// reduction loses almost nothing; e^r = 1 + r + r^2 q(r) with a fitted q of fifth order, the small
// terms summed first; 2^n added to the exponent bits (the result stays a normal float there). Each
// step runs over all N vectors before the next, so that N chains of dependent products overlap.
// Inlined, so that the vectors stay in registers rather than pass through memory to a call.
template <int N> __attribute__((always_inline)) inline void sseExpOfClamped(__m128 (&x)[N])
{
    __m128i n[N];
    __m128 r[N];
    for (int k = 0; k < N; ++k) {
        n[k] = _mm_cvtps_epi32(_mm_mul_ps(x[k], _mm_set1_ps(1.44269504f)));
        const __m128 nf = _mm_cvtepi32_ps(n[k]);
        // The high part has 9 significant bits, so n times it is exact.
        r[k] = _mm_sub_ps(x[k], _mm_mul_ps(nf, _mm_set1_ps(0.693359375f)));
        r[k] = _mm_sub_ps(r[k], _mm_mul_ps(nf, _mm_set1_ps(-2.12194440e-4f)));
    }
    constexpr float kCoefficients[]
        = { 1.3981999507e-3f, 8.3334519073e-3f, 4.1665795894e-2f, 1.6666665459e-1f, 5.0000001201e-1f };
    __m128 q[N];
    for (int k = 0; k < N; ++k)
        q[k] = _mm_set1_ps(1.9875691500e-4f);
    for (const float coefficient : kCoefficients) {
        for (int k = 0; k < N; ++k)
            q[k] = _mm_add_ps(_mm_mul_ps(q[k], r[k]), _mm_set1_ps(coefficient));
    }
    for (int k = 0; k < N; ++k) {
        const __m128 p = _mm_add_ps(_mm_add_ps(_mm_mul_ps(q[k], _mm_mul_ps(r[k], r[k])), r[k]), _mm_set1_ps(1.0f));
        x[k] = _mm_castsi128_ps(_mm_add_epi32(_mm_castps_si128(p), _mm_slli_epi32(n[k], 23)));
    }
}

__m128 sseClampExpArgument(__m128 x)
{
    return sseClamp(x, _mm_set1_ps(-kSseExpLimit), _mm_set1_ps(kSseExpLimit));
}

float clampExpArgument(float x)
{
    return x < -kSseExpLimit ? -kSseExpLimit : (x > kSseExpLimit ? kSseExpLimit : x);
}

// A trailing softmax value: the same rule in double precision, n truncated toward zero.
float softmaxTrailingExp(float x)
{
    constexpr double ln2 = 0.6931471805599453;
    const int n = static_cast<int>(x / ln2);
    const double r = x - n * ln2;
    const double p = ((((r * 0.008333334 + 0.041666668) * r + 0.16666667) * r + 0.5) * r + 1.0) * r + 1.0;
    const std::uint32_t bits = static_cast<std::uint32_t>(n + 127) << 23;
    float power;
    std::memcpy(&power, &bits, sizeof power);
    return static_cast<float>(p * power);
}

// N whole vectors of e^(src - m) to dst, added to the lane sum in order, so that the sum does not
// depend on how many vectors a step takes.
template <int N> __m128 softmaxExpVectors(float* dst, const float* src, __m128 m, __m128 lanes)
{
    __m128 value[N];
    for (int k = 0; k < N; ++k)
        value[k] = sseClampExpArgument(_mm_sub_ps(_mm_loadu_ps(src + 4 * k), m));
    sseExpOfClamped(value);
    for (int k = 0; k < N; ++k) {
        _mm_storeu_ps(dst + 4 * k, value[k]);
        lanes = _mm_add_ps(lanes, value[k]);
    }
    return lanes;
}

__m128 softmaxExpOfVectors(float* dst, const float* src, std::size_t vectors, __m128 m)
{
    __m128 lanes = _mm_setzero_ps();
    std::size_t i = 0;
    // Eight vectors a step: at four, the polynomial's chains still waited on each other.
    for (; i + 8 <= vectors; i += 8)
        lanes = softmaxExpVectors<8>(dst + 4 * i, src + 4 * i, m, lanes);
    for (; i + 4 <= vectors; i += 4)
        lanes = softmaxExpVectors<4>(dst + 4 * i, src + 4 * i, m, lanes);
    for (; i < vectors; ++i)
        lanes = softmaxExpVectors<1>(dst + 4 * i, src + 4 * i, m, lanes);
    return lanes;
}

float softmaxMaximum(const float* src, std::size_t count)
{
    const std::size_t vectors = count / 4;
    float m = src[0];
    if (vectors > 0) {
        __m128 lanes = _mm_loadu_ps(src);
        for (std::size_t i = 1; i < vectors; ++i)
            lanes = sseStdMax(lanes, _mm_loadu_ps(src + 4 * i));
        float l[4];
        _mm_storeu_ps(l, lanes);
        m = l[0] < l[1] ? l[1] : l[0];
        m = m < l[2] ? l[2] : m;
        m = m < l[3] ? l[3] : m;
    }
    for (std::size_t i = 4 * vectors; i < count; ++i) {
        if (!(src[i] < m))
            m = src[i];
    }
    return m;
}

} // namespace

namespace MnSse {

void expNegative(float* dst, const float* src, std::size_t count)
{
    const std::size_t vectors = count / 4;
    std::size_t i = 0;
    for (; i + 4 <= vectors; i += 4) {
        __m128 x[4];
        for (std::size_t k = 0; k < 4; ++k)
            x[k] = sseClampExpArgument(_mm_sub_ps(_mm_setzero_ps(), _mm_loadu_ps(src + 4 * (i + k))));
        sseExpOfClamped(x);
        for (std::size_t k = 0; k < 4; ++k)
            _mm_storeu_ps(dst + 4 * (i + k), x[k]);
    }
    for (; i < vectors; ++i) {
        __m128 x[] = { sseClampExpArgument(_mm_sub_ps(_mm_setzero_ps(), _mm_loadu_ps(src + 4 * i))) };
        sseExpOfClamped(x);
        _mm_storeu_ps(dst + 4 * i, x[0]);
    }
    for (std::size_t j = 4 * vectors; j < count; ++j)
        dst[j] = engineExp(-src[j]);
}

// The row's maximum starts at its first value, so that a short row of large negative values keeps
// its peak.
void softmax(float* dst, const float* src, std::size_t count)
{
    if (count == 0)
        return;
    const float maximum = softmaxMaximum(src, count);
    const std::size_t vectors = count / 4;
    const __m128 m = _mm_set1_ps(maximum);
    const __m128 lanes = softmaxExpOfVectors(dst, src, vectors, m);
    float l[4];
    _mm_storeu_ps(l, lanes);
    float sum = ((l[1] + l[0]) + l[2]) + l[3];
    for (std::size_t i = 4 * vectors; i < count; ++i) {
        dst[i] = softmaxTrailingExp(clampExpArgument(src[i] - maximum));
        sum += dst[i];
    }
    // Whole vectors divide through two reciprocal approximations; the trailing values by one exact
    // reciprocal.
    const __m128 s = _mm_set1_ps(sum);
    for (std::size_t i = 0; i < vectors; ++i)
        _mm_storeu_ps(dst + 4 * i, _mm_rcp_ps(_mm_mul_ps(_mm_rcp_ps(_mm_loadu_ps(dst + 4 * i)), s)));
    const float reciprocal = 1.0f / sum;
    for (std::size_t i = 4 * vectors; i < count; ++i)
        dst[i] *= reciprocal;
}

} // namespace MnSse
