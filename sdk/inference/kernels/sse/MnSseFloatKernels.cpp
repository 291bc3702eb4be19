#include "MnSseFloatKernels_p.h"

#include "MnSseVector_p.h"

namespace {

template <typename Activation>
void addBiasThen(float* dst, const float* bias, std::size_t planeSize, std::size_t planeCount, Activation activation)
{
    for (std::size_t plane = 0; plane < planeCount; ++plane) {
        const __m128 b = _mm_loadu_ps(bias + 4 * plane);
        float* unit = dst + 4 * planeSize * plane;
        for (std::size_t j = 0; j < planeSize; ++j, unit += 4)
            _mm_storeu_ps(unit, activation(_mm_add_ps(_mm_loadu_ps(unit), b)));
    }
}

template <typename Pick> void reduce8(const float* src, float* dst4, std::size_t count, Pick pick)
{
    __m128 acc = _mm_loadu_ps(dst4);
    for (std::size_t i = 0; i < count; ++i, src += 8)
        acc = pick(pick(acc, _mm_loadu_ps(src)), _mm_loadu_ps(src + 4));
    _mm_storeu_ps(dst4, acc);
}

// x < 0 gives x * slope.
__m128 sseLeaky(__m128 x, __m128 slope)
{
    return _mm_blendv_ps(x, _mm_mul_ps(x, slope), _mm_cmplt_ps(x, _mm_setzero_ps()));
}

__m128 sseRelu6(__m128 x)
{
    return sseClamp(x, _mm_setzero_ps(), _mm_set1_ps(6.0f));
}

} // namespace

namespace MnSse {

void addBias(float* dst, const float* bias, std::size_t planeSize, std::size_t planeCount)
{
    addBiasThen(dst, bias, planeSize, planeCount, [](__m128 x) { return x; });
}

void addBiasRelu(float* dst, const float* bias, std::size_t planeSize, std::size_t planeCount)
{
    addBiasThen(dst, bias, planeSize, planeCount, [](__m128 x) { return sseStdMax(x, _mm_setzero_ps()); });
}

void addBiasRelu6(float* dst, const float* bias, std::size_t planeSize, std::size_t planeCount)
{
    addBiasThen(dst, bias, planeSize, planeCount, sseRelu6);
}

void unpackC4(float* dst, const float* src, std::size_t planeSize, std::size_t channels)
{
    const std::size_t fullBlocks = channels / 4;
    for (std::size_t z = 0; z < fullBlocks; ++z) {
        const float* units = src + 4 * z * planeSize;
        float* p0 = dst + 4 * z * planeSize;
        float* p1 = p0 + planeSize;
        float* p2 = p1 + planeSize;
        float* p3 = p2 + planeSize;
        std::size_t i = 0;
        for (; i + 4 <= planeSize; i += 4) {
            __m128 r0 = _mm_loadu_ps(units + 4 * i);
            __m128 r1 = _mm_loadu_ps(units + 4 * i + 4);
            __m128 r2 = _mm_loadu_ps(units + 4 * i + 8);
            __m128 r3 = _mm_loadu_ps(units + 4 * i + 12);
            sseTranspose(r0, r1, r2, r3);
            _mm_storeu_ps(p0 + i, r0);
            _mm_storeu_ps(p1 + i, r1);
            _mm_storeu_ps(p2 + i, r2);
            _mm_storeu_ps(p3 + i, r3);
        }
        for (; i < planeSize; ++i) {
            p0[i] = units[4 * i];
            p1[i] = units[4 * i + 1];
            p2[i] = units[4 * i + 2];
            p3[i] = units[4 * i + 3];
        }
    }
    const std::size_t lastLanes = channels % 4;
    const float* units = src + 4 * fullBlocks * planeSize;
    for (std::size_t lane = 0; lane < lastLanes; ++lane) {
        float* plane = dst + (4 * fullBlocks + lane) * planeSize;
        for (std::size_t i = 0; i < planeSize; ++i)
            plane[i] = units[4 * i + lane];
    }
}

void copyC4(const float* src, float* dst, std::size_t srcStride, std::size_t dstStride, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i, src += srcStride, dst += dstStride)
        _mm_storeu_ps(dst, _mm_loadu_ps(src));
}

void reduceMin8(const float* src, float* dst4, std::size_t count)
{
    reduce8(src, dst4, count, sseStdMin);
}

void reduceMax8(const float* src, float* dst4, std::size_t count)
{
    reduce8(src, dst4, count, sseStdMax);
}

void leakyRelu(float* dst, const float* src, std::size_t count4, float slope)
{
    const __m128 s = _mm_set1_ps(slope);
    for (std::size_t i = 0; i < count4; ++i)
        _mm_storeu_ps(dst + 4 * i, sseLeaky(_mm_loadu_ps(src + 4 * i), s));
}

void preluC4(float* dst, const float* src, const float* slopes, std::size_t planeSize, std::size_t planeCount)
{
    for (std::size_t plane = 0; plane < planeCount; ++plane) {
        const __m128 s = _mm_loadu_ps(slopes + 4 * plane);
        const std::size_t first = 4 * planeSize * plane;
        for (std::size_t j = 0; j < planeSize; ++j)
            _mm_storeu_ps(dst + first + 4 * j, sseLeaky(_mm_loadu_ps(src + first + 4 * j), s));
    }
}

void relu6(float* dst, const float* src, std::size_t count4)
{
    for (std::size_t i = 0; i < count4; ++i)
        _mm_storeu_ps(dst + 4 * i, sseRelu6(_mm_loadu_ps(src + 4 * i)));
}

} // namespace MnSse
