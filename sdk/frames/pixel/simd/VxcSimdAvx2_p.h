/*
 * Gives the row templates a 32-byte form of the operations VSse41 has for 16 bytes, as static
 * functions without state. AVX2 packs, unpacks, byte shuffles and byte shifts act on each 16-byte
 * half alone, so the functions that keep memory order add a permute across the halves. The
 * "Blocks" ones save that permute, and their results are in order again only after the matching
 * step: widenBlocksLow8 and widenBlocksHigh8 with packBlocksUnsigned8, zipBlocks8 and zipBlocks16
 * with storeQuads. A template can finish on 16-byte blocks through Half, as horizontalRow does.
 */
#pragma once

// 32-byte vectors for the row templates; only for files compiled with AVX2 enabled. Operations
// keep the order of bytes as it is in memory (crossing the two 16-byte halves where the
// instructions work within halves), except the "Blocks" ones, which work within each half.

#ifndef __AVX2__
#error "compile this file with AVX2 enabled"
#endif

#include "VxcSimdSse41_p.h"

namespace {

// Templates reach this type and VSse41 through the same parameter V, so names, argument order and
// the meaning of results must agree between the two.
struct VAvx2 {
    using R = __m256i;
    using Half = VSse41;
    static constexpr int kBytes = 32;
    static constexpr int kBlocks = 2;

    // Needs no alignment but reads all 32 bytes, so a loop must stop while a full vector is left.
    static R load(const void* p) { return _mm256_loadu_si256(static_cast<const R*>(p)); }
    static void store(void* p, R v) { _mm256_storeu_si256(static_cast<R*>(p), v); }
    static void storeLowHalf(void* p, R v) { _mm_storeu_si128(static_cast<__m128i*>(p), _mm256_castsi256_si128(v)); }
    static void storeHighHalf(void* p, R v)
    {
        _mm_storeu_si128(static_cast<__m128i*>(p), _mm256_extracti128_si256(v, 1));
    }
    // A half is a whole block at this width, so 16 bytes are read from each address; VSse41 reads
    // 8.
    static R loadHalves(const void* low, const void* high) { return loadBlocks(low, high); }
    static R loadBlocks(const void* first, const void* second)
    {
        // The intrinsic takes the address of the upper half first, hence the swapped arguments.
        return _mm256_loadu2_m128i(static_cast<const __m128i*>(second), static_cast<const __m128i*>(first));
    }

    static R fromBlocks(const __m128i (&blocks)[kBlocks]) { return _mm256_set_m128i(blocks[1], blocks[0]); }

    static R zero() { return _mm256_setzero_si256(); }
    static R set8(std::uint8_t value) { return _mm256_set1_epi8(char(value)); }
    static R set16(std::int16_t value) { return _mm256_set1_epi16(value); }
    // The array must be 16-byte aligned, because VSse41::lane16 uses an aligned load; the same
    // holds for lane8. Both halves receive the same lane.
    static R lane16(const std::int16_t (&lane)[8]) { return _mm256_broadcastsi128_si256(VSse41::lane16(lane)); }
    static R lane8(const std::uint8_t (&lane)[16]) { return _mm256_broadcastsi128_si256(VSse41::lane8(lane)); }

    static R loadWiden8(const void* p) { return _mm256_cvtepu8_epi16(VSse41::load(p)); }
    static R loadRepeat8(const void* p)
    {
        // Eight bytes become 32-bit values, and the shifted copy fills the upper 16 bits of each:
        // 5 becomes 0x00050005.
        const R dwords = _mm256_cvtepu8_epi32(_mm_loadl_epi64(static_cast<const __m128i*>(p)));
        return _mm256_or_si256(dwords, _mm256_slli_epi32(dwords, 16));
    }
    static R loadRepeat16(const void* p)
    {
        const R dwords = _mm256_cvtepu16_epi32(VSse41::load(p));
        return _mm256_or_si256(dwords, _mm256_slli_epi32(dwords, 16));
    }
    static R widenLow8(R v) { return _mm256_cvtepu8_epi16(_mm256_castsi256_si128(v)); }
    static R widenHigh8(R v) { return _mm256_cvtepu8_epi16(_mm256_extracti128_si256(v, 1)); }
    static R loadRepeatBytes(const void* p)
    {
        // 0x50 picks quadwords 0, 0, 1, 1, which puts bytes 0-7 in the first half and 8-15 in the
        // second, where the unpack within halves can double them. The undefined upper part left by
        // the cast is not picked.
        const R halves = _mm256_permute4x64_epi64(_mm256_castsi128_si256(VSse41::load(p)), 0x50);
        return _mm256_unpacklo_epi8(halves, halves);
    }
    // Takes bytes 0-7 and 16-23; widenBlocksHigh8 takes 8-15 and 24-31.
    static R widenBlocksLow8(R v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
    static R widenBlocksHigh8(R v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }

    // The pack leaves a0-7 b0-7 | a8-15 b8-15; 0xD8 swaps the two middle quadwords, so that all of
    // a precedes all of b.
    static R packUnsigned8(R a, R b) { return _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8); }
    static R packSigned8(R a, R b) { return _mm256_permute4x64_epi64(_mm256_packs_epi16(a, b), 0xD8); }
    static R packBlocksUnsigned8(R a, R b) { return _mm256_packus_epi16(a, b); }

    static void zip8(R a, R b, R& low, R& high)
    {
        // x holds pairs 0-7 and 16-23, y pairs 8-15 and 24-31. Selector 0x20 joins the first
        // halves into pairs 0-15, 0x31 the second halves into 16-31.
        const R x = _mm256_unpacklo_epi8(a, b);
        const R y = _mm256_unpackhi_epi8(a, b);
        low = _mm256_permute2x128_si256(x, y, 0x20);
        high = _mm256_permute2x128_si256(x, y, 0x31);
    }
    static void zip16(R a, R b, R& low, R& high)
    {
        const R x = _mm256_unpacklo_epi16(a, b);
        const R y = _mm256_unpackhi_epi16(a, b);
        low = _mm256_permute2x128_si256(x, y, 0x20);
        high = _mm256_permute2x128_si256(x, y, 0x31);
    }
    static void zipBlocks8(R a, R b, R& low, R& high)
    {
        low = _mm256_unpacklo_epi8(a, b);
        high = _mm256_unpackhi_epi8(a, b);
    }
    static void zipBlocks16(R a, R b, R& low, R& high)
    {
        low = _mm256_unpacklo_epi16(a, b);
        high = _mm256_unpackhi_epi16(a, b);
    }
    // The first halves hold units 0-15 of each 32, the second halves units 16-31.
    static void storeQuads(std::uint8_t* out, R q0, R q1, R q2, R q3)
    {
        store(out, _mm256_permute2x128_si256(q0, q1, 0x20));
        store(out + 32, _mm256_permute2x128_si256(q2, q3, 0x20));
        store(out + 64, _mm256_permute2x128_si256(q0, q1, 0x31));
        store(out + 96, _mm256_permute2x128_si256(q2, q3, 0x31));
    }
    static void storeQuadsThreeOfFour(std::uint8_t* out, R q0, R q1, R q2, R q3)
    {
        // The -1 entries zero the last four bytes of each half, so the shifted neighbours can be
        // merged by OR.
        const R pack
            = _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
        const R a = _mm256_shuffle_epi8(q0, pack);
        const R b = _mm256_shuffle_epi8(q1, pack);
        const R c = _mm256_shuffle_epi8(q2, pack);
        const R d = _mm256_shuffle_epi8(q3, pack);
        // Bytes 0-15, 16-31 and 32-47 of units 0-15 in the first halves, of units 16-31 in the second.
        const R r0 = _mm256_or_si256(a, _mm256_slli_si256(b, 12));
        const R r1 = _mm256_or_si256(_mm256_srli_si256(b, 4), _mm256_slli_si256(c, 8));
        const R r2 = _mm256_or_si256(_mm256_srli_si256(c, 8), _mm256_slli_si256(d, 4));
        store(out, _mm256_permute2x128_si256(r0, r1, 0x20));
        // 0x30 joins the first half of r2 (bytes 32-47) with the second half of r0, where units
        // 16-31 start at byte 48. The three stores write exactly 96 bytes.
        store(out + 32, _mm256_permute2x128_si256(r2, r0, 0x30));
        store(out + 64, _mm256_permute2x128_si256(r1, r2, 0x31));
    }
    static void unzip8(R a, R b, R& even, R& odd)
    {
        const R split
            = _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15));
        // Each vector becomes its even bytes, then its odd ones.
        const R x = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(a, split), 0xD8);
        // Evens are now in the first half and odds in the second, so the permutes below only join
        // like halves.
        const R y = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(b, split), 0xD8);
        even = _mm256_permute2x128_si256(x, y, 0x20);
        odd = _mm256_permute2x128_si256(x, y, 0x31);
    }
    static R interleaveHalves(R v)
    {
        const R pattern
            = _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15));
        // The permute must come first: it brings a0-7 and b0-7 into one half, where the shuffle
        // can pair them. splitHalves undoes both steps in the opposite order.
        return _mm256_shuffle_epi8(_mm256_permute4x64_epi64(v, 0xD8), pattern);
    }
    static R splitHalves(R v)
    {
        const R pattern
            = _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15));
        return _mm256_permute4x64_epi64(_mm256_shuffle_epi8(v, pattern), 0xD8);
    }
    static void split4(R v0, R v1, R v2, R v3, R& c0, R& c1, R& c2, R& c3)
    {
        const R gather
            = _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15));
        // Each half now holds its four bytes 0, then its bytes 1, 2 and 3, as 32-bit groups that
        // the unpacks can move whole.
        const R t0 = _mm256_shuffle_epi8(v0, gather);
        const R t1 = _mm256_shuffle_epi8(v1, gather);
        const R t2 = _mm256_shuffle_epi8(v2, gather);
        const R t3 = _mm256_shuffle_epi8(v3, gather);
        const R c01Low = _mm256_unpacklo_epi32(t0, t1);
        const R c23Low = _mm256_unpackhi_epi32(t0, t1);
        const R c01High = _mm256_unpacklo_epi32(t2, t3);
        const R c23High = _mm256_unpackhi_epi32(t2, t3);
        // Within halves the groups of four come out as 0, 2, 4, 6 | 1, 3, 5, 7.
        const R order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
        // Position 1 takes group 1 from index 4, position 2 takes group 2 from index 1, and so on.
        c0 = _mm256_permutevar8x32_epi32(_mm256_unpacklo_epi64(c01Low, c01High), order);
        c1 = _mm256_permutevar8x32_epi32(_mm256_unpackhi_epi64(c01Low, c01High), order);
        c2 = _mm256_permutevar8x32_epi32(_mm256_unpacklo_epi64(c23Low, c23High), order);
        c3 = _mm256_permutevar8x32_epi32(_mm256_unpackhi_epi64(c23Low, c23High), order);
    }
    static R shuffleBlocks(R v, R pattern) { return _mm256_shuffle_epi8(v, pattern); }
    static R blockPattern(const std::uint8_t (&pattern)[16]) { return lane8(pattern); }
    // Swaps the halves. After a reversal within blocks, 15..0 | 31..16 becomes 31..0, as mirrorRow
    // needs.
    static R reverseBlocks(R v) { return _mm256_permute4x64_epi64(v, 0x4E); }
    static void storeThreeOfFour(std::uint8_t* out, R v)
    {
        VSse41::storeThreeOfFour(out, _mm256_castsi256_si128(v));
        // Each call writes 12 bytes and no more, so the second starts right behind the first and
        // 24 bytes are touched in all.
        VSse41::storeThreeOfFour(out + 12, _mm256_extracti128_si256(v, 1));
    }

    static R add16(R a, R b) { return _mm256_add_epi16(a, b); }
    static R sub16(R a, R b) { return _mm256_sub_epi16(a, b); }
    static R addSaturate16(R a, R b) { return _mm256_adds_epi16(a, b); }
    static R subSaturate16(R a, R b) { return _mm256_subs_epi16(a, b); }
    static R addSaturateUnsigned16(R a, R b) { return _mm256_adds_epu16(a, b); }
    static R mulHigh16(R a, R b) { return _mm256_mulhi_epi16(a, b); }
    static R mulHighUnsigned16(R a, R b) { return _mm256_mulhi_epu16(a, b); }
    static R mulLow16(R a, R b) { return _mm256_mullo_epi16(a, b); }
    // With a difference of 10 and weight 64 x 128 = 8192, (81920 + 16384) >> 15 gives 3.
    static R mulHighRound16(R a, R b) { return _mm256_mulhrs_epi16(a, b); }
    static R pickFromWindow(R low, R high, R index)
    {
        // The shuffles use only the low four bits of an index, so 20 picks byte 4 of both
        // registers; being above 15, it takes the one from high. Each half picks from its own
        // window.
        const R fromHigh = _mm256_cmpgt_epi8(index, _mm256_set1_epi8(15));
        return _mm256_blendv_epi8(_mm256_shuffle_epi8(low, index), _mm256_shuffle_epi8(high, index), fromHigh);
    }
    // Rounds halves up: 3 and 4 give 4, the same as (3 x 128 + 4 x 128 + 128) >> 8, which lets
    // verticalRow use it for weight 128.
    static R average8(R a, R b) { return _mm256_avg_epu8(a, b); }
    static R average16(R a, R b) { return _mm256_avg_epu16(a, b); }
    // Keeps the sign, so -5 shifted by 1 gives -3; shiftRight16 shifts in zeros and would give
    // 32765.
    template <int N> static R shiftRightArithmetic16(R v) { return _mm256_srai_epi16(v, N); }
    template <int N> static R shiftRight16(R v) { return _mm256_srli_epi16(v, N); }
    template <int N> static R shiftLeft16(R v) { return _mm256_slli_epi16(v, N); }
    static R bitAnd(R a, R b) { return _mm256_and_si256(a, b); }
    static R bitXor(R a, R b) { return _mm256_xor_si256(a, b); }
};

} // namespace
