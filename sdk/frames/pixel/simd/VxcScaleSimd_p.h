#pragma once

// The vector form of the bilinear rows of 8-bit units, for a vector type V of VxcSimdSse41_p.h or
// VxcSimdAvx2_p.h. Horizontal blocks are 16 target bytes each; V::kBlocks of them are blended at
// once.

#include "VxcBilinear_p.h"
#include "VxcRowKernels_p.h"

#include <immintrin.h>

namespace {

// The shuffle that puts the even units of 16 bytes in their low half and the odd ones in the high
// half.
inline __m128i evenUnitsFirst(int unitBytes)
{
    alignas(16) std::int8_t split[16];
    for (int i = 0; i < 16; ++i)
        split[i] = std::int8_t(i % 8 / unitBytes * 2 * unitBytes + i / 8 * unitBytes + i % unitBytes);
    return _mm_load_si128(reinterpret_cast<const __m128i*>(split));
}

// Units p and p + 1 of every target unit of a block whose units are too far apart for a window: a
// strong reduction, where few target units are made. Each pair is one load of 2 x UnitBytes bytes;
// the shuffle then leaves the first units of each register of pairs in its low half and the second
// ones in its high half.
template <int UnitBytes>
void gatherUnitsOf(const std::uint8_t* row, const SVxcHorizontalPlan& plan, int blockIndex, __m128i& a, __m128i& b)
{
    constexpr int kUnits = 16 / UnitBytes;
    constexpr int kPairBytes = 2 * UnitBytes;
    alignas(16) std::uint8_t pairs[2 * 16];
    std::uint32_t x = plan.start + std::uint32_t(blockIndex * kUnits) * plan.step;
    for (int unit = 0; unit < kUnits; ++unit, x += plan.step)
        __builtin_memcpy(pairs + unit * kPairBytes, row + (x >> 16) * UnitBytes, kPairBytes);
    const __m128i mask = evenUnitsFirst(UnitBytes);
    const __m128i low = _mm_shuffle_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(pairs)), mask);
    const __m128i high = _mm_shuffle_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(pairs + 16)), mask);
    a = _mm_unpacklo_epi64(low, high);
    b = _mm_unpackhi_epi64(low, high);
}

// Out of line, so that the windowed loop that calls it stays as tight as without it.
__attribute__((noinline)) void gatherUnits(
    const std::uint8_t* row, const SVxcHorizontalPlan& plan, int blockIndex, __m128i& a, __m128i& b)
{
    if (plan.unitBytes == 4)
        gatherUnitsOf<4>(row, plan, blockIndex, a, b);
    else if (plan.unitBytes == 2)
        gatherUnitsOf<2>(row, plan, blockIndex, a, b);
    else
        gatherUnitsOf<1>(row, plan, blockIndex, a, b);
}

// The units under V::kBlocks blocks from block first on.
template <class V>
void unitsOfBlocks(
    const std::uint8_t* row, const SVxcHorizontalPlan& plan, int first, typename V::R& a, typename V::R& b)
{
    const SVxcHorizontalBlock& firstBlock = plan.blocks[first];
    const SVxcHorizontalBlock& lastBlock = plan.blocks[first + V::kBlocks - 1];
    if (firstBlock.windowed && lastBlock.windowed) {
        const typename V::R low = V::loadBlocks(row + firstBlock.offset, row + lastBlock.offset);
        const typename V::R high = V::loadBlocks(row + firstBlock.offset + 16, row + lastBlock.offset + 16);
        a = V::pickFromWindow(low, high, V::loadBlocks(firstBlock.a, lastBlock.a));
        b = V::pickFromWindow(low, high, V::loadBlocks(firstBlock.b, lastBlock.b));
        return;
    }
    __m128i as[V::kBlocks];
    __m128i bs[V::kBlocks];
    for (int k = 0; k < V::kBlocks; ++k)
        gatherUnits(row, plan, first + k, as[k], bs[k]);
    a = V::fromBlocks(as);
    b = V::fromBlocks(bs);
}

// a + ((t + 1) >> 1) with t the high half of (b - a) x 4 x weight, which is the rounded high
// product of (b - a) and the weight.
template <class V> typename V::R blendUnits(typename V::R a, typename V::R b, typename V::R weight)
{
    return V::add16(a, V::mulHighRound16(V::sub16(b, a), weight));
}

// Whole blocks from block first on, as many as fill vectors of V; returns the next block.
template <class V>
int horizontalBlocks(const std::uint8_t* row, std::uint8_t* out, const SVxcHorizontalPlan& plan, int first)
{
    using R = typename V::R;
    int b = first;
    for (; b + V::kBlocks <= plan.blockCount; b += V::kBlocks) {
        R left, right;
        unitsOfBlocks<V>(row, plan, b, left, right);
        const SVxcHorizontalBlock& firstBlock = plan.blocks[b];
        const SVxcHorizontalBlock& lastBlock = plan.blocks[b + V::kBlocks - 1];
        const R low = blendUnits<V>(
            V::widenBlocksLow8(left), V::widenBlocksLow8(right), V::loadBlocks(firstBlock.weight, lastBlock.weight));
        const R high = blendUnits<V>(V::widenBlocksHigh8(left), V::widenBlocksHigh8(right),
            V::loadBlocks(firstBlock.weight + 8, lastBlock.weight + 8));
        V::store(out + 16 * b, V::packBlocksUnsigned8(low, high));
    }
    return b;
}

template <class V> void horizontalRow(const std::uint8_t* row, std::uint8_t* out, const SVxcHorizontalPlan& plan)
{
    int blocks = horizontalBlocks<V>(row, out, plan, 0);
    if constexpr (V::kBlocks > 1)
        blocks = horizontalBlocks<typename V::Half>(row, out, plan, blocks);
    const int unitBytes = plan.unitBytes;
    for (int i = blocks * 16 / unitBytes; i < plan.targetUnits; ++i) {
        const std::uint32_t x = plan.start + std::uint32_t(i) * plan.step;
        const std::uint8_t* const a = row + (x >> 16) * unitBytes;
        for (int c = 0; c < unitBytes; ++c)
            out[i * unitBytes + c] = std::uint8_t(VxcBlendInTail(a[c], a[unitBytes + c], x & 0xFFFF));
    }
}

// top + (((bottom - top) x weight + 128) >> 8), which is (top x (256 - weight) + bottom x weight +
// 128) >> 8: the rounded high product of (bottom - top) and weight x 128.
template <class V> typename V::R blendRows(typename V::R top, typename V::R bottom, typename V::R weight)
{
    return V::add16(top, V::mulHighRound16(V::sub16(bottom, top), weight));
}

template <class V>
void verticalRow(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int bytes, int weight)
{
    int i = 0;
    if (weight == 128) {
        for (; i + V::kBytes <= bytes; i += V::kBytes)
            V::store(out + i, V::average8(V::load(top + i), V::load(bottom + i)));
    } else {
        const typename V::R w = V::set16(std::int16_t(weight * 128));
        for (; i + V::kBytes <= bytes; i += V::kBytes) {
            const typename V::R t = V::load(top + i);
            const typename V::R b = V::load(bottom + i);
            V::store(out + i,
                V::packBlocksUnsigned8(blendRows<V>(V::widenBlocksLow8(t), V::widenBlocksLow8(b), w),
                    blendRows<V>(V::widenBlocksHigh8(t), V::widenBlocksHigh8(b), w)));
        }
    }
    for (; i < bytes; ++i)
        out[i] = std::uint8_t(VxcBlendRows(top[i], bottom[i], weight));
}

// Weight 128 is the rounded byte average, and so is fraction one half across (a + ((b - a + 1) >> 1)
// in both forms): the two averages of the two-pass form, without the intermediate row. Vector
// registers of 128 bits for both forms, which the memory traffic bounds.
inline void halveRow(
    const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int targetUnits, int unitBytes)
{
    const int bytes = targetUnits * unitBytes;
    const __m128i split = evenUnitsFirst(unitBytes);
    int i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const auto rowsAt = [&](int offset) {
            const __m128i upper = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 2 * i + offset));
            const __m128i lower = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 2 * i + offset));
            return _mm_shuffle_epi8(_mm_avg_epu8(upper, lower), split);
        };
        const __m128i low = rowsAt(0);
        const __m128i high = rowsAt(16);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
            _mm_avg_epu8(_mm_unpacklo_epi64(low, high), _mm_unpackhi_epi64(low, high)));
    }
    for (; i < bytes; ++i)
        out[i] = std::uint8_t(VxcHalvedByte(top, bottom, i, unitBytes));
}

} // namespace
