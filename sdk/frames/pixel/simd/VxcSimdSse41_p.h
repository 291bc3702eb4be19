#pragma once

// 16-byte vectors for the row templates; only for files compiled with SSE4.1 enabled. Every
// operation keeps the order of bytes as it is in memory, so that one template serves both vector
// widths; the "Blocks" operations instead work within each 16-byte block, which is the same here.

#ifndef __SSE4_1__
#error "compile this file with SSE4.1 enabled"
#endif

#include <immintrin.h>

#include <cstdint>

namespace {

struct VSse41 {
    using R = __m128i;
    static constexpr int kBytes = 16;
    static constexpr int kBlocks = 1;

    static R load(const void* p) { return _mm_loadu_si128(static_cast<const R*>(p)); }
    static void store(void* p, R v) { _mm_storeu_si128(static_cast<R*>(p), v); }
    static void storeLowHalf(void* p, R v) { _mm_storel_epi64(static_cast<R*>(p), v); }
    static void storeHighHalf(void* p, R v) { _mm_storel_epi64(static_cast<R*>(p), _mm_unpackhi_epi64(v, v)); }
    // kBytes / 2 bytes from each address.
    static R loadHalves(const void* low, const void* high)
    {
        return _mm_unpacklo_epi64(
            _mm_loadl_epi64(static_cast<const R*>(low)), _mm_loadl_epi64(static_cast<const R*>(high)));
    }
    // One 16-byte block from the first address (the vector holds one block).
    static R loadBlocks(const void* first, const void*) { return load(first); }
    static R fromBlocks(const __m128i (&blocks)[kBlocks]) { return blocks[0]; }

    static R zero() { return _mm_setzero_si128(); }
    static R set8(std::uint8_t value) { return _mm_set1_epi8(char(value)); }
    static R set16(std::int16_t value) { return _mm_set1_epi16(value); }
    static R lane16(const std::int16_t (&lane)[8]) { return _mm_load_si128(reinterpret_cast<const R*>(lane)); }
    static R lane8(const std::uint8_t (&lane)[16]) { return _mm_load_si128(reinterpret_cast<const R*>(lane)); }

    // kBytes / 2 bytes widened to 16-bit lanes.
    static R loadWiden8(const void* p) { return _mm_cvtepu8_epi16(_mm_loadl_epi64(static_cast<const R*>(p))); }
    // kBytes / 4 bytes, each widened and repeated in two neighbouring 16-bit lanes.
    static R loadRepeat8(const void* p)
    {
        const R bytes = _mm_loadu_si32(p);
        return _mm_cvtepu8_epi16(_mm_unpacklo_epi8(bytes, bytes));
    }
    // kBytes / 4 16-bit words, each repeated in two neighbouring lanes.
    static R loadRepeat16(const void* p)
    {
        const R words = _mm_loadl_epi64(static_cast<const R*>(p));
        return _mm_unpacklo_epi16(words, words);
    }
    static R widenLow8(R v) { return _mm_cvtepu8_epi16(v); }
    static R widenHigh8(R v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
    // kBytes / 2 bytes, each repeated in two neighbouring bytes.
    static R loadRepeatBytes(const void* p)
    {
        const R bytes = _mm_loadl_epi64(static_cast<const R*>(p));
        return _mm_unpacklo_epi8(bytes, bytes);
    }
    static R widenBlocksLow8(R v) { return widenLow8(v); }
    static R widenBlocksHigh8(R v) { return widenHigh8(v); }

    // 16-bit lanes of a, then of b, narrowed with unsigned or signed saturation.
    static R packUnsigned8(R a, R b) { return _mm_packus_epi16(a, b); }
    static R packSigned8(R a, R b) { return _mm_packs_epi16(a, b); }
    static R packBlocksUnsigned8(R a, R b) { return _mm_packus_epi16(a, b); }

    static void zip8(R a, R b, R& low, R& high)
    {
        low = _mm_unpacklo_epi8(a, b);
        high = _mm_unpackhi_epi8(a, b);
    }
    static void zip16(R a, R b, R& low, R& high)
    {
        low = _mm_unpacklo_epi16(a, b);
        high = _mm_unpackhi_epi16(a, b);
    }
    static void zipBlocks8(R a, R b, R& low, R& high) { zip8(a, b, low, high); }
    static void zipBlocks16(R a, R b, R& low, R& high) { zip16(a, b, low, high); }
    // Stores vectors whose blocks hold the units 0-3, 4-7, 8-11 and 12-15 of each 16 units of 4
    // bytes: the blocks of zipBlocks16 over zipBlocks8.
    static void storeQuads(std::uint8_t* out, R q0, R q1, R q2, R q3)
    {
        store(out, q0);
        store(out + 16, q1);
        store(out + 32, q2);
        store(out + 48, q3);
    }
    // As storeQuads, keeping the first three bytes of each unit.
    static void storeQuadsThreeOfFour(std::uint8_t* out, R q0, R q1, R q2, R q3)
    {
        const R pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
        const R a = _mm_shuffle_epi8(q0, pack);
        const R b = _mm_shuffle_epi8(q1, pack);
        const R c = _mm_shuffle_epi8(q2, pack);
        const R d = _mm_shuffle_epi8(q3, pack);
        store(out, _mm_or_si128(a, _mm_slli_si128(b, 12)));
        store(out + 16, _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
        store(out + 32, _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
    }
    // The even bytes of a then b, and the odd ones.
    static void unzip8(R a, R b, R& even, R& odd)
    {
        const R split = _mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15);
        const R x = _mm_shuffle_epi8(a, split);
        const R y = _mm_shuffle_epi8(b, split);
        even = _mm_unpacklo_epi64(x, y);
        odd = _mm_unpackhi_epi64(x, y);
    }
    // Low half a0 a1 ..., high half b0 b1 ... become a0 b0 a1 b1 ...
    static R interleaveHalves(R v)
    {
        return _mm_shuffle_epi8(v, _mm_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15));
    }
    // The reverse of interleaveHalves.
    static R splitHalves(R v)
    {
        return _mm_shuffle_epi8(v, _mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15));
    }
    // The bytes 0, 1, 2 and 3 of each 4-byte unit of four consecutive vectors, each in order.
    static void split4(R v0, R v1, R v2, R v3, R& c0, R& c1, R& c2, R& c3)
    {
        const R gather = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
        const R t0 = _mm_shuffle_epi8(v0, gather);
        const R t1 = _mm_shuffle_epi8(v1, gather);
        const R t2 = _mm_shuffle_epi8(v2, gather);
        const R t3 = _mm_shuffle_epi8(v3, gather);
        const R c01Low = _mm_unpacklo_epi32(t0, t1);
        const R c23Low = _mm_unpackhi_epi32(t0, t1);
        const R c01High = _mm_unpacklo_epi32(t2, t3);
        const R c23High = _mm_unpackhi_epi32(t2, t3);
        c0 = _mm_unpacklo_epi64(c01Low, c01High);
        c1 = _mm_unpackhi_epi64(c01Low, c01High);
        c2 = _mm_unpacklo_epi64(c23Low, c23High);
        c3 = _mm_unpackhi_epi64(c23Low, c23High);
    }
    // Bytes within each 16-byte block as the pattern's indexes pick them.
    static R shuffleBlocks(R v, R pattern) { return _mm_shuffle_epi8(v, pattern); }
    static R blockPattern(const std::uint8_t (&pattern)[16]) { return lane8(pattern); }
    // Reverses the order of the 16-byte blocks (nothing to do for one block).
    static R reverseBlocks(R v) { return v; }
    // Stores the first three bytes of each 4-byte unit: 3 * kBytes / 4 bytes.
    static void storeThreeOfFour(std::uint8_t* out, R v)
    {
        const R packed = _mm_shuffle_epi8(v, _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
        _mm_storel_epi64(reinterpret_cast<R*>(out), packed);
        _mm_storeu_si32(out + 8, _mm_srli_si128(packed, 8));
    }

    static R add16(R a, R b) { return _mm_add_epi16(a, b); }
    static R sub16(R a, R b) { return _mm_sub_epi16(a, b); }
    static R addSaturate16(R a, R b) { return _mm_adds_epi16(a, b); }
    static R subSaturate16(R a, R b) { return _mm_subs_epi16(a, b); }
    static R addSaturateUnsigned16(R a, R b) { return _mm_adds_epu16(a, b); }
    static R mulHigh16(R a, R b) { return _mm_mulhi_epi16(a, b); }
    static R mulHighUnsigned16(R a, R b) { return _mm_mulhi_epu16(a, b); }
    static R mulLow16(R a, R b) { return _mm_mullo_epi16(a, b); }
    // (a x b + 16384) >> 15, rounded towards minus infinity.
    static R mulHighRound16(R a, R b) { return _mm_mulhrs_epi16(a, b); }
    // Bytes of a 32-byte window (low, then high) picked within each block by indexes 0..31.
    static R pickFromWindow(R low, R high, R index)
    {
        const R fromHigh = _mm_cmpgt_epi8(index, _mm_set1_epi8(15));
        return _mm_blendv_epi8(_mm_shuffle_epi8(low, index), _mm_shuffle_epi8(high, index), fromHigh);
    }
    static R average8(R a, R b) { return _mm_avg_epu8(a, b); }
    static R average16(R a, R b) { return _mm_avg_epu16(a, b); }
    template <int N> static R shiftRightArithmetic16(R v) { return _mm_srai_epi16(v, N); }
    template <int N> static R shiftRight16(R v) { return _mm_srli_epi16(v, N); }
    template <int N> static R shiftLeft16(R v) { return _mm_slli_epi16(v, N); }
    static R bitAnd(R a, R b) { return _mm_and_si128(a, b); }
    static R bitXor(R a, R b) { return _mm_xor_si128(a, b); }
};

} // namespace
