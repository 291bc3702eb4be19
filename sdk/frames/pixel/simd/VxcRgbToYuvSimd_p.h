/*
 * Converts two rows of 4-byte pixels at once into two luma rows and one chroma row averaged over 2
 * x 2 blocks. rgbToYuvRows turns the run-time layout and chroma order into template arguments;
 * convertRows loads the coefficients once and walks the whole blocks; convertTail pads the
 * remaining pixels into a local block for the same convertBlock. Both rows of the pair are read
 * and written in every case, so all their pointers must be valid.
 */
#pragma once

// The vector form of the RGB to YUV rows, for a vector type V of VxcSimdSse41_p.h or
// VxcSimdAvx2_p.h. A block is V::kBytes pixels of both rows of a pair.

#include "VxcRowKernels_p.h"

#include <cstring>

namespace {

// The coefficients spread over whole vectors, built once for a row pair. ug, ur, vg and vb are
// subtracted in convertBlock, so their signs must suit that.
template <class V> struct SRgbToYuvLanes {
    using R = typename V::R;
    R lumaOffset, kr, kg, kb, ur, ug, ub, vr, vg, vb;

    explicit SRgbToYuvLanes(const VxcRgbToYuvCoefficientSet& set)
        : lumaOffset(V::set16(set.lumaOffset[0]))
        , kr(V::lane16(set.kr))
        , kg(V::lane16(set.kg))
        , kb(V::lane16(set.kb))
        , ur(V::lane16(set.ur))
        , ug(V::lane16(set.ug))
        , ub(V::lane16(set.ub))
        , vr(V::lane16(set.vr))
        , vg(V::lane16(set.vg))
        , vb(V::lane16(set.vb))
    {
    }
};

template <class V> struct SChannels {
    typename V::R r, g, b;
};

template <class V, EVxcRgbLayout Layout> SChannels<V> channelsOf(const std::uint8_t* pixels)
{
    typename V::R c[4];
    V::split4(V::load(pixels), V::load(pixels + V::kBytes), V::load(pixels + 2 * V::kBytes),
        V::load(pixels + 3 * V::kBytes), c[0], c[1], c[2], c[3]);
    // ARGB has alpha first, so its colours start at channel 1. Any other layout is read as R G B
    // A, and the alpha channel is not used.
    constexpr int first = Layout == EVxcRgbLayout::ARGB ? 1 : 0;
    return { c[first], c[first + 1], c[first + 2] };
}

// Luma of 8-bit channels widened to 16-bit lanes.
template <class V> typename V::R lumaOf(typename V::R r, typename V::R g, typename V::R b, const SRgbToYuvLanes<V>& k)
{
    // A sum past 65535 stays at 65535; wrapping around would turn a very bright pixel dark. The
    // shift below then drops the 8 fraction bits.
    const typename V::R sum = V::addSaturateUnsigned16(
        V::addSaturateUnsigned16(V::mulLow16(r, k.kr), V::mulLow16(g, k.kg)), V::mulLow16(b, k.kb));
    return V::add16(V::template shiftRight16<8>(sum), k.lumaOffset);
}

template <class V> typename V::R lumaRow(const SChannels<V>& c, const SRgbToYuvLanes<V>& k)
{
    return V::packUnsigned8(lumaOf<V>(V::widenLow8(c.r), V::widenLow8(c.g), V::widenLow8(c.b), k),
        lumaOf<V>(V::widenHigh8(c.r), V::widenHigh8(c.g), V::widenHigh8(c.b), k));
}

// Each 16-bit lane becomes the rounded-up average of its two bytes: neighbouring pixels.
template <class V> typename V::R pairAverage(typename V::R bytes)
{
    // The mask leaves the even byte and the shift the odd one: bytes 10 and 13 give (10 + 13 + 1)
    // >> 1 = 12.
    return V::average16(V::bitAnd(bytes, V::set16(0xFF)), V::template shiftRight16<8>(bytes));
}

// Signed 16-bit chroma, clamped and offset into bytes: first's lanes, then second's.
template <class V> typename V::R chromaBytes(typename V::R first, typename V::R second)
{
    // Packing clamps to -128..127, and flipping the top bit then adds 128: -128 becomes 0, 0
    // becomes 128 and 127 becomes 255.
    return V::bitXor(V::packSigned8(first, second), V::set8(0x80));
}

// With interleaved chroma, u receives a full vector and v is not touched, so it may be null. With
// planar chroma each receives half a vector.
template <class V, EVxcRgbLayout Layout, EVxcChroma Chroma>
__attribute__((always_inline)) inline void convertBlock(const std::uint8_t* const rgb[2], std::uint8_t* const y[2],
    std::uint8_t* u, std::uint8_t* v, const SRgbToYuvLanes<V>& k)
{
    using R = typename V::R;
    const SChannels<V> top = channelsOf<V, Layout>(rgb[0]);
    const SChannels<V> bottom = channelsOf<V, Layout>(rgb[1]);
    V::store(y[0], lumaRow<V>(top, k));
    V::store(y[1], lumaRow<V>(bottom, k));

    // Averages down each column, then across the two columns, rounding up both times. Columns (0,
    // 1) and (0, 0) give 1 and 0, then 1, although the exact mean is 0.25; a single rounded
    // division by 4 would give other bytes.
    const R r = pairAverage<V>(V::average8(top.r, bottom.r));
    const R g = pairAverage<V>(V::average8(top.g, bottom.g));
    const R b = pairAverage<V>(V::average8(top.b, bottom.b));
    // The 16-bit lanes wrap, so a product may pass the signed range as long as the final
    // difference fits it. The arithmetic shift keeps the sign and rounds down: -300 becomes -2.
    const R u16 = V::template shiftRightArithmetic16<8>(
        V::sub16(V::sub16(V::mulLow16(b, k.ub), V::mulLow16(g, k.ug)), V::mulLow16(r, k.ur)));
    const R v16 = V::template shiftRightArithmetic16<8>(
        V::sub16(V::sub16(V::mulLow16(r, k.vr), V::mulLow16(g, k.vg)), V::mulLow16(b, k.vb)));
    if constexpr (Chroma == EVxcChroma::Planar) {
        const R both = chromaBytes<V>(u16, v16);
        V::storeLowHalf(u, both);
        V::storeHighHalf(v, both);
    } else if constexpr (Chroma == EVxcChroma::UV) {
        V::store(u, V::interleaveHalves(chromaBytes<V>(u16, v16)));
    } else {
        // Passing V before U is all that sets this order apart from the one above.
        V::store(u, V::interleaveHalves(chromaBytes<V>(v16, u16)));
    }
}

// The pixels after the last whole block go through the block step on a copy, an odd last pixel
// repeated next to itself so that its chroma averages it with itself.
template <class V, EVxcRgbLayout Layout, EVxcChroma Chroma>
void convertTail(const SVxcRgbRowPair& rows, int x, int count, const SRgbToYuvLanes<V>& k)
{
    constexpr int kPixels = V::kBytes;
    // Zero-filled because the block step reads all kPixels pixels; the results for the padding
    // stay in the local arrays.
    alignas(32) std::uint8_t rgb[2][4 * kPixels] = {};
    alignas(32) std::uint8_t y[2][kPixels];
    alignas(32) std::uint8_t u[kPixels];
    alignas(32) std::uint8_t v[kPixels / 2];
    for (int r = 0; r < 2; ++r) {
        std::memcpy(rgb[r], rows.rgb[r] + 4 * x, std::size_t(4 * count));
        // The count is below kPixels, which is even, so an odd count always leaves room for the
        // repeated pixel.
        if (count & 1)
            std::memcpy(rgb[r] + 4 * count, rgb[r] + 4 * (count - 1), 4);
    }
    const std::uint8_t* const in[2] = { rgb[0], rgb[1] };
    std::uint8_t* const luma[2] = { y[0], y[1] };
    convertBlock<V, Layout, Chroma>(in, luma, u, v, k);
    // Only count bytes go out: a full vector store could run past the end of the row.
    for (int r = 0; r < 2; ++r)
        std::memcpy(rows.y[r] + x, y[r], std::size_t(count));
    const int samples = (count + 1) >> 1;
    if constexpr (Chroma == EVxcChroma::Planar) {
        std::memcpy(rows.u + (x >> 1), u, std::size_t(samples));
        std::memcpy(rows.v + (x >> 1), v, std::size_t(samples));
    } else {
        // For width 21 and 16-byte vectors, x is 16 and count is 5: 3 pairs, 6 bytes, go to u +
        // 16.
        std::memcpy(rows.u + x, u, std::size_t(2 * samples));
    }
}

template <class V, EVxcRgbLayout Layout, EVxcChroma Chroma>
void convertRows(const SVxcRgbRowPair& rows, int width, const VxcRgbToYuvCoefficientSet& set)
{
    constexpr int kPixels = V::kBytes;
    const SRgbToYuvLanes<V> k(set);
    int x = 0;
    for (; x + kPixels <= width; x += kPixels) {
        const std::uint8_t* const in[2] = { rows.rgb[0] + 4 * x, rows.rgb[1] + 4 * x };
        std::uint8_t* const y[2] = { rows.y[0] + x, rows.y[1] + x };
        if constexpr (Chroma == EVxcChroma::Planar)
            convertBlock<V, Layout, Chroma>(in, y, rows.u + (x >> 1), rows.v + (x >> 1), k);
        else
            convertBlock<V, Layout, Chroma>(in, y, rows.u + x, nullptr, k);
    }
    if (x < width)
        convertTail<V, Layout, Chroma>(rows, x, width - x, k);
}

template <class V>
void rgbToYuvRows(const SVxcRgbRowPair& rows, int width, EVxcRgbLayout layout, EVxcChroma chroma,
    const VxcRgbToYuvCoefficientSet& set)
{
    // For ARGB the chroma argument is not consulted: the output is planar, so rows.v must be set.
    if (layout == EVxcRgbLayout::ARGB) {
        convertRows<V, EVxcRgbLayout::ARGB, EVxcChroma::Planar>(rows, width, set);
        return;
    }
    switch (chroma) {
    case EVxcChroma::Planar:
        convertRows<V, EVxcRgbLayout::RGBA, EVxcChroma::Planar>(rows, width, set);
        return;
    case EVxcChroma::UV:
        convertRows<V, EVxcRgbLayout::RGBA, EVxcChroma::UV>(rows, width, set);
        return;
    case EVxcChroma::VU:
        convertRows<V, EVxcRgbLayout::RGBA, EVxcChroma::VU>(rows, width, set);
        return;
    }
}

} // namespace
