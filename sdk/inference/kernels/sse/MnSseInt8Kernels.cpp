#include "MnSseInt8Kernels_p.h"

#include "MnSseVector_p.h"

#include <tmmintrin.h>

#include <cstring>

namespace {

__m128i loadInt8Unit(const std::int8_t* src)
{
    std::int32_t word;
    std::memcpy(&word, src, sizeof word);
    return _mm_cvtsi32_si128(word);
}

void storeInt8Unit(std::int8_t* dst, __m128i bytes)
{
    const std::int32_t word = _mm_cvtsi128_si32(bytes);
    std::memcpy(dst, &word, sizeof word);
}

__m128i loadBytes(const std::int8_t* src)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
}

void storeBytes(std::int8_t* dst, __m128i bytes)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), bytes);
}

// x + 0.5 with the sign of x, truncated toward zero. The argument is first kept within the 16-bit
// range, which the saturation keeps anyway, so that a value past the 32-bit range cannot convert to
// the most negative integer.
__m128i roundHalfAway(__m128 x)
{
    x = sseClamp(x, _mm_set1_ps(-32768.0f), _mm_set1_ps(32767.0f));
    const __m128 half = _mm_or_ps(_mm_and_ps(x, _mm_set1_ps(-0.0f)), _mm_set1_ps(0.5f));
    return _mm_cvttps_epi32(_mm_add_ps(x, half));
}

// Four 32-bit vectors to 16 bytes, saturated to int16 and then to int8.
__m128i saturateToInt8(__m128i v0, __m128i v1, __m128i v2, __m128i v3)
{
    return _mm_packs_epi16(_mm_packs_epi32(v0, v1), _mm_packs_epi32(v2, v3));
}

// The int8 output rule over 16 lanes: scaled sums rounded, saturated, and kept above -128.
__m128i int8FromScaled(__m128 v0, __m128 v1, __m128 v2, __m128 v3)
{
    const __m128i bytes = saturateToInt8(roundHalfAway(v0), roundHalfAway(v1), roundHalfAway(v2), roundHalfAway(v3));
    return _mm_max_epi8(bytes, _mm_set1_epi8(-127));
}

__m128i int8FromScaled(__m128 v)
{
    return int8FromScaled(v, v, v, v);
}

__m128 scaledSum(__m128i acc, __m128 scale)
{
    return _mm_mul_ps(_mm_cvtepi32_ps(acc), scale);
}

__m128 floatsOfInt8Unit(__m128i bytes)
{
    return _mm_cvtepi32_ps(_mm_cvtepi8_epi32(bytes));
}

// Positions consecutive output units of a depthwise line, each weight unit loaded once for all of
// them; every accumulator starts at the bias and adds exact products.
template <std::size_t Positions>
void depthwiseUnits(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight, __m128i bias,
    std::size_t srcStride, std::size_t kernelW, std::size_t kernelH, std::size_t weightRowStride,
    std::size_t dilateXStride, std::size_t dilateYStride, __m128 scale)
{
    __m128i acc[Positions];
    for (std::size_t p = 0; p < Positions; ++p)
        acc[p] = bias;
    for (std::size_t y = 0; y < kernelH; ++y) {
        for (std::size_t x = 0; x < kernelW; ++x) {
            const __m128i w = _mm_cvtepi8_epi32(loadInt8Unit(weight + y * weightRowStride + 4 * x));
            const std::int8_t* s = src + y * dilateYStride + x * dilateXStride;
            for (std::size_t p = 0; p < Positions; ++p)
                acc[p] = _mm_add_epi32(acc[p], _mm_mullo_epi32(_mm_cvtepi8_epi32(loadInt8Unit(s + p * srcStride)), w));
        }
    }
    for (std::size_t p = 0; p < Positions; ++p)
        storeInt8Unit(dst + 4 * p, int8FromScaled(scaledSum(acc[p], scale)));
}

// A line of width units: 8 at a time, then 4 when width has bit 2 set, then one at a time.
void depthwiseLine(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight, const std::int32_t* bias,
    std::size_t width, std::size_t srcStride, std::size_t kernelW, std::size_t kernelH, std::size_t dilateXStride,
    std::size_t dilateYStride, const float* scales)
{
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bias));
    const __m128 scale = _mm_loadu_ps(scales);
    const std::size_t weightRowStride = 4 * kernelW;
    std::size_t x = 0;
    for (; x + 8 <= width; x += 8)
        depthwiseUnits<8>(dst + 4 * x, src + x * srcStride, weight, b, srcStride, kernelW, kernelH, weightRowStride,
            dilateXStride, dilateYStride, scale);
    if (width - x >= 4) {
        depthwiseUnits<4>(dst + 4 * x, src + x * srcStride, weight, b, srcStride, kernelW, kernelH, weightRowStride,
            dilateXStride, dilateYStride, scale);
        x += 4;
    }
    for (; x < width; ++x)
        depthwiseUnits<1>(dst + 4 * x, src + x * srcStride, weight, b, srcStride, kernelW, kernelH, weightRowStride,
            dilateXStride, dilateYStride, scale);
}

// 8 bytes of 8 channels as 16-bit values, sign-extended as they are loaded.
__m128i loadWidenedHalfUnit(const std::int8_t* src)
{
    return _mm_cvtepi8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src)));
}

// The 4 lanes of each of a, b, c, d summed: (sum a, sum b, sum c, sum d).
__m128i sumLanes(__m128i a, __m128i b, __m128i c, __m128i d)
{
    return _mm_hadd_epi32(_mm_hadd_epi32(a, b), _mm_hadd_epi32(c, d));
}

// Two positions of the tile against one output group over the whole depth, as the lane sums of
// (position, channel) plus the bias. Eight accumulators and one half unit of weights fit the 16
// registers together, where the whole tile's sixteen would be kept in memory.
void gemmInt8PositionPair(__m128i sums[2], const std::int8_t* src, const std::int8_t* group,
    std::size_t srcDepthUnits, __m128i bias)
{
    __m128i acc[2][4];
    for (auto& position : acc) {
        for (__m128i& channel : position)
            channel = _mm_setzero_si128();
    }
    for (std::size_t u = 0; u < srcDepthUnits; ++u) {
        for (std::size_t half = 0; half < 16; half += 8) {
            __m128i w[4];
            for (std::size_t c = 0; c < 4; ++c)
                w[c] = loadWidenedHalfUnit(group + 64 * u + 16 * c + half);
            for (std::size_t p = 0; p < 2; ++p) {
                const __m128i s = loadWidenedHalfUnit(src + 64 * u + 16 * p + half);
                for (std::size_t c = 0; c < 4; ++c)
                    acc[p][c] = _mm_add_epi32(acc[p][c], _mm_madd_epi16(s, w[c]));
            }
        }
    }
    for (std::size_t p = 0; p < 2; ++p)
        sums[p] = _mm_add_epi32(sumLanes(acc[p][0], acc[p][1], acc[p][2], acc[p][3]), bias);
}

} // namespace

namespace MnSse {

void floatToInt8C4(const float* src, std::int8_t* dst, std::size_t unitCount, const float* scales,
    std::int8_t minValue, std::int8_t maxValue)
{
    const __m128 scale = _mm_loadu_ps(scales);
    const __m128i low = _mm_set1_epi8(minValue);
    const __m128i high = _mm_set1_epi8(maxValue);
    const auto limit = [&](__m128i bytes) { return _mm_min_epi8(_mm_max_epi8(bytes, low), high); };
    std::size_t i = 0;
    for (; i + 4 <= unitCount; i += 4) {
        const float* s = src + 4 * i;
        const __m128i bytes = saturateToInt8(roundHalfAway(_mm_mul_ps(_mm_loadu_ps(s), scale)),
            roundHalfAway(_mm_mul_ps(_mm_loadu_ps(s + 4), scale)), roundHalfAway(_mm_mul_ps(_mm_loadu_ps(s + 8), scale)),
            roundHalfAway(_mm_mul_ps(_mm_loadu_ps(s + 12), scale)));
        storeBytes(dst + 4 * i, limit(bytes));
    }
    for (; i < unitCount; ++i) {
        const __m128i v = roundHalfAway(_mm_mul_ps(_mm_loadu_ps(src + 4 * i), scale));
        storeInt8Unit(dst + 4 * i, limit(saturateToInt8(v, v, v, v)));
    }
}

// 16 bytes at a time, then 8 and 4 as the count's bits say; bytes past a multiple of 4 are left.
void reluInt8(std::int8_t* dst, const std::int8_t* src, std::size_t byteCount)
{
    const __m128i zero = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 16 <= byteCount; i += 16)
        storeBytes(dst + i, _mm_max_epi8(loadBytes(src + i), zero));
    if (byteCount & 8) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), _mm_max_epi8(bytes, zero));
        i += 8;
    }
    if (byteCount & 4)
        storeInt8Unit(dst + i, _mm_max_epi8(loadInt8Unit(src + i), zero));
}

// Clamped to [-127, 127] in float and truncated: this entry does not round.
void addInt8C4(std::int8_t* dst, const std::int8_t* src0, const std::int8_t* src1, const float* scale0,
    const float* scale1, const float* outScale, std::size_t unitCount)
{
    const __m128 s0 = _mm_loadu_ps(scale0);
    const __m128 s1 = _mm_loadu_ps(scale1);
    const __m128 out = _mm_loadu_ps(outScale);
    const auto sum = [&](const std::int8_t* a, const std::int8_t* b) {
        const __m128 value = _mm_add_ps(_mm_mul_ps(floatsOfInt8Unit(loadInt8Unit(b)), s1),
            _mm_mul_ps(floatsOfInt8Unit(loadInt8Unit(a)), s0));
        return _mm_cvttps_epi32(sseClamp(_mm_mul_ps(value, out), _mm_set1_ps(-127.0f), _mm_set1_ps(127.0f)));
    };
    std::size_t i = 0;
    for (; i + 4 <= unitCount; i += 4) {
        const std::size_t at = 4 * i;
        storeBytes(dst + at,
            saturateToInt8(sum(src0 + at, src1 + at), sum(src0 + at + 4, src1 + at + 4),
                sum(src0 + at + 8, src1 + at + 8), sum(src0 + at + 12, src1 + at + 12)));
    }
    for (; i < unitCount; ++i) {
        const __m128i v = sum(src0 + 4 * i, src1 + 4 * i);
        storeInt8Unit(dst + 4 * i, saturateToInt8(v, v, v, v));
    }
}

void depthwiseInt8Unit(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight, const std::int32_t* bias,
    std::size_t kernelW, std::size_t kernelH, std::size_t weightRowStride, std::size_t dilateXStride,
    std::size_t dilateYStride, const float* scales)
{
    depthwiseUnits<1>(dst, src, weight, _mm_loadu_si128(reinterpret_cast<const __m128i*>(bias)), 0, kernelW, kernelH,
        weightRowStride, dilateXStride, dilateYStride, _mm_loadu_ps(scales));
}

void depthwiseInt8Line(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight, const std::int32_t* bias,
    std::size_t width, std::size_t srcStride, std::size_t kernelW, std::size_t kernelH, std::size_t dilateXStride,
    std::size_t dilateYStride, const float* scales)
{
    depthwiseLine(dst, src, weight, bias, width, srcStride, kernelW, kernelH, dilateXStride, dilateYStride, scales);
}

void depthwiseInt8Line3x3(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight,
    const std::int32_t* bias, std::size_t width, std::size_t dilateYStride, const float* scales)
{
    depthwiseLine(dst, src, weight, bias, width, 4, 3, 3, 4, dilateYStride, scales);
}

void int8ToFloatC4(float* dst, const std::int8_t* src, const float* scales, std::size_t unitCount)
{
    const __m128 scale = _mm_loadu_ps(scales);
    std::size_t i = 0;
    for (; i + 4 <= unitCount; i += 4) {
        const __m128i bytes = loadBytes(src + 4 * i);
        float* out = dst + 4 * i;
        _mm_storeu_ps(out, _mm_mul_ps(floatsOfInt8Unit(bytes), scale));
        _mm_storeu_ps(out + 4, _mm_mul_ps(floatsOfInt8Unit(_mm_srli_si128(bytes, 4)), scale));
        _mm_storeu_ps(out + 8, _mm_mul_ps(floatsOfInt8Unit(_mm_srli_si128(bytes, 8)), scale));
        _mm_storeu_ps(out + 12, _mm_mul_ps(floatsOfInt8Unit(_mm_srli_si128(bytes, 12)), scale));
    }
    for (; i < unitCount; ++i)
        _mm_storeu_ps(dst + 4 * i, _mm_mul_ps(floatsOfInt8Unit(loadInt8Unit(src + 4 * i)), scale));
}

// 4 positions x 4 output channels per output group, two positions at a time; each 16-bit
// multiply-add sums two adjacent products, and the lanes are summed once per output group.
void gemmInt8Tile(std::int8_t* dst, const std::int8_t* src, const std::int8_t* weight, const std::int32_t* bias,
    const float* scales, std::size_t srcDepthUnits, std::size_t dstStride, std::size_t dstDepthUnits)
{
    for (std::size_t o = 0; o < dstDepthUnits; ++o) {
        const std::int8_t* group = weight + 64 * srcDepthUnits * o;
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bias + 4 * o));
        __m128i sums[4];
        gemmInt8PositionPair(sums, src, group, srcDepthUnits, b);
        gemmInt8PositionPair(sums + 2, src + 32, group, srcDepthUnits, b);
        const __m128 scale = _mm_loadu_ps(scales + 4 * o);
        storeBytes(dst + dstStride * o, int8FromScaled(scaledSum(sums[0], scale), scaledSum(sums[1], scale),
            scaledSum(sums[2], scale), scaledSum(sums[3], scale)));
    }
}

} // namespace MnSse
