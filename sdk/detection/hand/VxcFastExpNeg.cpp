#include "VxcFastExpNeg.h"

#include <smmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

struct SFastExpConstants {
    float ln2;
    float inverseLn2;
};

const SFastExpConstants& fastExpConstants()
{
    static SFastExpConstants constants;
    static std::once_flag once;
    std::call_once(once, [] {
        constants.ln2 = std::log(2.0f);
        constants.inverseLn2 = 1.0f / constants.ln2;
    });
    return constants;
}

float fastExpPolynomial(float t)
{
    return ((((t / 120.0f + 1.0f / 24.0f) * t + 1.0f / 6.0f) * t + 0.5f) * t + 1.0f) * t + 1.0f;
}

} // namespace

void VxcFastExpNeg(float* out, const float* in, int n)
{
    const SFastExpConstants& constants = fastExpConstants();
    const __m128 lowest = _mm_set1_ps(-87.0f);
    const __m128 highest = _mm_set1_ps(87.0f);
    const __m128 ln2 = _mm_set1_ps(constants.ln2);
    const __m128 inverseLn2 = _mm_set1_ps(constants.inverseLn2);
    const __m128 one = _mm_set1_ps(1.0f);
    int index = 0;
    for (; index + 4 <= n; index += 4) {
        const __m128 x
            = _mm_min_ps(_mm_max_ps(_mm_sub_ps(_mm_setzero_ps(), _mm_loadu_ps(in + index)), lowest), highest);
        const __m128i k = _mm_cvtps_epi32(_mm_mul_ps(x, inverseLn2));
        const __m128 t = _mm_sub_ps(x, _mm_mul_ps(_mm_cvtepi32_ps(k), ln2));
        __m128 p = _mm_add_ps(_mm_div_ps(t, _mm_set1_ps(120.0f)), _mm_set1_ps(1.0f / 24.0f));
        p = _mm_add_ps(_mm_mul_ps(p, t), _mm_set1_ps(1.0f / 6.0f));
        p = _mm_add_ps(_mm_mul_ps(p, t), _mm_set1_ps(0.5f));
        p = _mm_add_ps(_mm_mul_ps(p, t), one);
        p = _mm_add_ps(_mm_mul_ps(p, t), one);
        const __m128i scaled = _mm_add_epi32(_mm_castps_si128(p), _mm_slli_epi32(k, 23));
        _mm_storeu_ps(out + index, _mm_castsi128_ps(scaled));
    }
    for (; index < n; ++index) {
        float x = -in[index];
        // As the vector steps, a NaN counts as the lowest value.
        x = !(x >= -87.0f) ? -87.0f : (x > 87.0f ? 87.0f : x);
        const auto k = static_cast<std::int32_t>(x * constants.inverseLn2);
        const float p = fastExpPolynomial(x - static_cast<float>(k) * constants.ln2);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &p, sizeof bits);
        bits += static_cast<std::uint32_t>(k) << 23;
        std::memcpy(out + index, &bits, sizeof bits);
    }
}
