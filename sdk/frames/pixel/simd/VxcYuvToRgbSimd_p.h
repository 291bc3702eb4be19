/*
 * Converts two luma rows that share one row of chroma into interleaved RGB, a block of pixels at a
 * time. yuvToRgbaRows and yuvToRgb24Rows turn the run-time layout and chroma order into template
 * arguments, so the block loop does not branch on them. convertRows steps through the whole blocks
 * and leaves the remainder to convertTail. Both go through convertBlock, which works out the
 * chroma terms once and combines them with the luma of each row before storePixels interleaves the
 * channels.
 */
#pragma once

// The vector form of the YUV to RGB rows, for a vector type V of VxcSimdSse41_p.h or
// VxcSimdAvx2_p.h. A block is V::kBytes pixels of both rows of a pair. The arithmetic runs within
// 16-byte blocks (luma and chroma widened, narrowed and interleaved there), so that only the
// stores reorder across the halves of a wide vector.

#include "VxcRowKernels_p.h"

#include <cstring>

namespace {

// The coefficients spread over all 16-bit lanes. convertRows builds them once per row pair, and
// the blocks only read them.
template <class V> struct SYuvToRgbLanes {
    using R = typename V::R;
    R lumaOffset, chromaOffset, ys, vr, ug, vg, ub;

    explicit SYuvToRgbLanes(const VxcYuvToRgbCoefficientSet& set)
        : lumaOffset(V::lane16(set.lumaOffset))
        , chromaOffset(V::lane16(set.chromaOffset))
        , ys(V::lane16(set.ys))
        , vr(V::lane16(set.vr))
        , ug(V::lane16(set.ug))
        , vg(V::lane16(set.vg))
        , ub(V::lane16(set.ub))
    {
    }
};

// Where one block reads and writes; chroma points at the block's first chroma sample (pair).
struct SYuvBlock {
    const std::uint8_t* y[2];
    // With interleaved chroma u points at the pairs, whichever of U and V comes first, and v is
    // not read.
    const std::uint8_t* u;
    const std::uint8_t* v;
    const std::uint8_t* a[2];
    std::uint8_t* rgb[2];
};

// Both pixels of a horizontal pair take the same chroma sample. Pixel 5, for example, takes byte 4
// through this pattern and byte 5 through kRepeatOdd, the two bytes of pair 2.
constexpr std::uint8_t kRepeatEven[16] = { 0, 0, 2, 2, 4, 4, 6, 6, 8, 8, 10, 10, 12, 12, 14, 14 };
constexpr std::uint8_t kRepeatOdd[16] = { 1, 1, 3, 3, 5, 5, 7, 7, 9, 9, 11, 11, 13, 13, 15, 15 };

// The U and V bytes under each pixel of the block.
template <class V, EVxcChroma Chroma> void loadChroma(const SYuvBlock& block, typename V::R& u, typename V::R& v)
{
    if constexpr (Chroma == EVxcChroma::Planar) {
        u = V::loadRepeatBytes(block.u);
        v = V::loadRepeatBytes(block.v);
        return;
    }
    const typename V::R pairs = V::load(block.u);
    const typename V::R first = V::shuffleBlocks(pairs, V::blockPattern(kRepeatEven));
    const typename V::R second = V::shuffleBlocks(pairs, V::blockPattern(kRepeatOdd));
    // VU differs from UV only in which byte of the pair counts as U, so the swap here is all that
    // later steps need.
    u = Chroma == EVxcChroma::UV ? first : second;
    v = Chroma == EVxcChroma::UV ? second : first;
}

// The chroma terms of half the pixels of each block, in 16-bit lanes.
template <class V> struct SChromaTerms {
    typename V::R red, greenFromU, greenFromV, blue;
};

// The terms are fixed point: a difference is multiplied by 32, the high multiply drops 16 bits and
// rgbOfRow shifts out 2 more. A coefficient of 8192 therefore stands for 1.0, since 32 * 8192 /
// 65536 / 4 = 1.
template <class V>
SChromaTerms<V> chromaTerms(typename V::R u8, typename V::R v8, bool high, const SYuvToRgbLanes<V>& k)
{
    const typename V::R u16 = high ? V::widenBlocksHigh8(u8) : V::widenBlocksLow8(u8);
    const typename V::R v16 = high ? V::widenBlocksHigh8(v8) : V::widenBlocksLow8(v8);
    // The shift keeps precision that the high multiply would otherwise drop. With an offset from 0
    // to 255 the difference lies within -255 to 255, so the shifted value stays within -8160 to
    // 8160 and fits a signed lane.
    const typename V::R u = V::template shiftLeft16<5>(V::sub16(u16, k.chromaOffset));
    const typename V::R v = V::template shiftLeft16<5>(V::sub16(v16, k.chromaOffset));
    return { V::mulHigh16(v, k.vr), V::mulHigh16(u, k.ug), V::mulHigh16(v, k.vg), V::mulHigh16(u, k.ub) };
}

template <class V> struct SRgb8 {
    typename V::R r, g, b;
};

// Adds the chroma terms to one row's luma. The halves must be split as in chromaTerms: terms[0]
// belongs to the low 8 pixels of each 16-byte block and terms[1] to the high 8.
template <class V> SRgb8<V> rgbOfRow(typename V::R luma, const SChromaTerms<V> (&terms)[2], const SYuvToRgbLanes<V>& k)
{
    using R = typename V::R;
    R r[2], g[2], b[2];
    for (int half = 0; half < 2; ++half) {
        const R widened = half ? V::widenBlocksHigh8(luma) : V::widenBlocksLow8(luma);
        // Luma takes the same shift and high multiply as chroma, so that both carry the same two
        // fraction bits when they are added.
        const R y = V::mulHigh16(V::template shiftLeft16<5>(V::sub16(widened, k.lumaOffset)), k.ys);
        const SChromaTerms<V>& t = terms[half];
        // The shift is arithmetic because a dark pixel with strong chroma can give a negative sum.
        // It has to stay negative for the unsigned pack below to clamp it to 0; sums above 255
        // clamp to 255.
        r[half] = V::template shiftRightArithmetic16<2>(V::addSaturate16(y, t.red));
        g[half]
            = V::template shiftRightArithmetic16<2>(V::subSaturate16(V::subSaturate16(y, t.greenFromU), t.greenFromV));
        b[half] = V::template shiftRightArithmetic16<2>(V::addSaturate16(y, t.blue));
    }
    return { V::packBlocksUnsigned8(r[0], r[1]), V::packBlocksUnsigned8(g[0], g[1]),
        V::packBlocksUnsigned8(b[0], b[1]) };
}

// Pixels of 4 bytes in the layout's order, or of 3 (R G B) for Rgb24.
enum class EOutput { RGBA, ARGB, BGRA, Rgb24 };

template <EOutput Output> constexpr int kPixelBytes = Output == EOutput::Rgb24 ? 3 : 4;

// Interleaves the four channels in two rounds, bytes and then 16-bit pairs. Rgb24 goes the same
// way with alpha in fourth place, and its store leaves that byte out.
template <class V, EOutput Output> void storePixels(std::uint8_t* out, const SRgb8<V>& rgb, typename V::R alpha)
{
    using R = typename V::R;
    // The channels in their order in memory.
    const R first = Output == EOutput::ARGB ? alpha : Output == EOutput::BGRA ? rgb.b : rgb.r;
    const R second = Output == EOutput::ARGB ? rgb.r : rgb.g;
    const R third = Output == EOutput::ARGB ? rgb.g : Output == EOutput::BGRA ? rgb.r : rgb.b;
    const R fourth = Output == EOutput::ARGB ? rgb.b : alpha;
    R pairs01[2], pairs23[2], quads[4];
    V::zipBlocks8(first, second, pairs01[0], pairs01[1]);
    V::zipBlocks8(third, fourth, pairs23[0], pairs23[1]);
    // Each quad vector holds 4 whole pixels per 16-byte block: quads[0] has pixels 0 to 3,
    // quads[1] 4 to 7, and so on. In a 32-byte vector quads[0] also holds pixels 16 to 19, which
    // is why the store has to reorder the halves.
    V::zipBlocks16(pairs01[0], pairs23[0], quads[0], quads[1]);
    V::zipBlocks16(pairs01[1], pairs23[1], quads[2], quads[3]);
    if constexpr (Output == EOutput::Rgb24)
        V::storeQuadsThreeOfFour(out, quads[0], quads[1], quads[2], quads[3]);
    else
        V::storeQuads(out, quads[0], quads[1], quads[2], quads[3]);
}

template <class V, EVxcChroma Chroma, EOutput Output, bool Alpha>
__attribute__((always_inline)) inline void convertBlock(const SYuvBlock& block, const SYuvToRgbLanes<V>& k)
{
    typename V::R u, v;
    loadChroma<V, Chroma>(block, u, v);
    // Computed before the row loop because both rows lie over the same chroma samples.
    const SChromaTerms<V> terms[2] = { chromaTerms<V>(u, v, false, k), chromaTerms<V>(u, v, true, k) };
    for (int r = 0; r < 2; ++r) {
        const SRgb8<V> rgb = rgbOfRow<V>(V::load(block.y[r]), terms, k);
        // Without an alpha plane the pixels are opaque, and block.a may be null because it is not
        // read.
        storePixels<V, Output>(block.rgb[r], rgb, Alpha ? V::load(block.a[r]) : V::set8(255));
    }
}

template <EVxcChroma Chroma> int chromaBytesOf(int pixels)
{
    // An odd count still needs the chroma sample that its last pixel shares. For 5 pixels that
    // makes 3 samples: 3 bytes per plane when planar, 6 bytes when interleaved.
    const int samples = (pixels + 1) >> 1;
    return Chroma == EVxcChroma::Planar ? samples : 2 * samples;
}

template <EVxcChroma Chroma> int chromaOffsetOf(int x)
{
    // Exact only for an even x, which holds here since x is a multiple of the block size. At x =
    // 32 the planar offset is 16 samples and the interleaved one is 32 bytes, or 16 pairs.
    return Chroma == EVxcChroma::Planar ? x >> 1 : x;
}

// The pixels after the last whole block go through the block step on a copy.
template <class V, EVxcChroma Chroma, EOutput Output, bool Alpha>
void convertTail(const SVxcYuvRowPair& rows, int x, int count, const SYuvToRgbLanes<V>& k)
{
    constexpr int kPixels = V::kBytes;
    constexpr int kBytes = kPixelBytes<Output>;
    // Loading a full block straight from the rows would read past their end. The zeros give the
    // unused lanes a defined value, and their results are not copied out. count must be below
    // kPixels; the largest, kPixels - 1, needs kPixels bytes of interleaved chroma, which just
    // fills u.
    alignas(32) std::uint8_t y[2][kPixels] = {};
    alignas(32) std::uint8_t a[2][kPixels] = {};
    alignas(32) std::uint8_t u[kPixels] = {};
    alignas(32) std::uint8_t v[kPixels] = {};
    // Holds 4 bytes a pixel even when the output has 3. It needs no initial value, since the block
    // step writes it before the copy below reads it.
    alignas(32) std::uint8_t rgb[2][4 * kPixels];
    const int chromaBytes = chromaBytesOf<Chroma>(count);
    const int chromaOffset = chromaOffsetOf<Chroma>(x);
    std::memcpy(u, rows.u + chromaOffset, std::size_t(chromaBytes));
    if constexpr (Chroma == EVxcChroma::Planar)
        std::memcpy(v, rows.v + chromaOffset, std::size_t(chromaBytes));
    for (int r = 0; r < 2; ++r) {
        std::memcpy(y[r], rows.y[r] + x, std::size_t(count));
        if constexpr (Alpha)
            std::memcpy(a[r], rows.a[r] + x, std::size_t(count));
    }
    convertBlock<V, Chroma, Output, Alpha>({ { y[0], y[1] }, u, v, { a[0], a[1] }, { rgb[0], rgb[1] } }, k);
    // Copies back only the pixels that exist, so nothing behind the row's last pixel is written.
    for (int r = 0; r < 2; ++r)
        std::memcpy(rows.rgb[r] + kBytes * x, rgb[r], std::size_t(kBytes * count));
}

template <class V, EVxcChroma Chroma, EOutput Output, bool Alpha>
void convertRows(const SVxcYuvRowPair& rows, int width, const VxcYuvToRgbCoefficientSet& set)
{
    constexpr int kPixels = V::kBytes;
    constexpr int kBytes = kPixelBytes<Output>;
    const SYuvToRgbLanes<V> k(set);
    int x = 0;
    // With 16-pixel blocks a width of 37 gives blocks at 0 and 16 and a tail of 5 pixels at 32. A
    // width below one block goes to the tail alone, and a width of 0 writes nothing.
    for (; x + kPixels <= width; x += kPixels) {
        const int chroma = chromaOffsetOf<Chroma>(x);
        const SYuvBlock block = { { rows.y[0] + x, rows.y[1] + x }, rows.u + chroma,
            Chroma == EVxcChroma::Planar ? rows.v + chroma : nullptr,
            { Alpha ? rows.a[0] + x : nullptr, Alpha ? rows.a[1] + x : nullptr },
            { rows.rgb[0] + kBytes * x, rows.rgb[1] + kBytes * x } };
        convertBlock<V, Chroma, Output, Alpha>(block, k);
    }
    if (x < width)
        convertTail<V, Chroma, Output, Alpha>(rows, x, width - x, k);
}

template <class V, EOutput Output>
void convertRowsOf(const SVxcYuvRowPair& rows, int width, EVxcChroma chroma, const VxcYuvToRgbCoefficientSet& set)
{
    // A value outside the three cases leaves the output rows untouched.
    switch (chroma) {
    case EVxcChroma::Planar:
        convertRows<V, EVxcChroma::Planar, Output, false>(rows, width, set);
        return;
    case EVxcChroma::UV:
        convertRows<V, EVxcChroma::UV, Output, false>(rows, width, set);
        return;
    case EVxcChroma::VU:
        convertRows<V, EVxcChroma::VU, Output, false>(rows, width, set);
        return;
    }
}

// Alpha rows come only with planar chroma into RGBA (YUVA420P).
template <class V>
void yuvToRgbaRows(const SVxcYuvRowPair& rows, int width, EVxcChroma chroma, EVxcRgbLayout layout,
    const VxcYuvToRgbCoefficientSet& set)
{
    // The first alpha row decides for the pair: once it is set, a[1] is read as well, and the
    // chroma and layout arguments are ignored.
    if (rows.a[0]) {
        convertRows<V, EVxcChroma::Planar, EOutput::RGBA, true>(rows, width, set);
        return;
    }
    switch (layout) {
    case EVxcRgbLayout::RGBA:
        convertRowsOf<V, EOutput::RGBA>(rows, width, chroma, set);
        return;
    case EVxcRgbLayout::ARGB:
        convertRowsOf<V, EOutput::ARGB>(rows, width, chroma, set);
        return;
    case EVxcRgbLayout::BGRA:
        convertRowsOf<V, EOutput::BGRA>(rows, width, chroma, set);
        return;
    }
}

template <class V>
void yuvToRgb24Rows(const SVxcYuvRowPair& rows, int width, EVxcChroma chroma, const VxcYuvToRgbCoefficientSet& set)
{
    convertRowsOf<V, EOutput::Rgb24>(rows, width, chroma, set);
}

} // namespace
