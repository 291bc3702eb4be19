#pragma once

#include <smmintrin.h>

// Small vector helpers shared by the SSE kernels (SSE4.1 at most, 128-bit registers only).

// std::max(a, b) and std::min(a, b) lane by lane, with the same choice for equal values and NaN
// (the second operand of maxps and minps wins when the comparison fails).
inline __m128 sseStdMax(__m128 a, __m128 b)
{
    return _mm_max_ps(b, a);
}

inline __m128 sseStdMin(__m128 a, __m128 b)
{
    return _mm_min_ps(b, a);
}

inline __m128 sseClamp(__m128 x, __m128 low, __m128 high)
{
    return sseStdMin(sseStdMax(x, low), high);
}

// Rows r0..r3 of a 4 x 4 block become its columns.
inline void sseTranspose(__m128& r0, __m128& r1, __m128& r2, __m128& r3)
{
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
}
