/*
 * Rearranges rows of bytes a whole vector at a time: load, permute, store, then pass the rest to
 * the scalar row with each pointer moved past the finished part. The rows hold no state and take
 * their vector width and operations from V. The packed 4:2:2 rows share one split into luma and
 * chroma, and the gray row is the only one that computes new values. The unnamed namespace gives
 * each including source file its own copies, so builds for different instruction sets are not
 * merged.
 */
#pragma once

// The vector form of the rows that move bytes, for a vector type V of VxcSimdSse41_p.h or
// VxcSimdAvx2_p.h. What is left after the last whole vector goes through the scalar reference,
// which moves the same bytes.

#include "VxcRowKernels_p.h"

namespace {

const SVxcRearrangeRows& scalarRearrange()
{
    return kVxcRearrangeRowsScalar;
}

template <class V> void interleaveRow(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, int count)
{
    int i = 0;
    // count is in pairs: a step reads one vector from each input and writes two.
    for (; i + V::kBytes <= count; i += V::kBytes) {
        typename V::R low, high;
        V::zip8(V::load(a + i), V::load(b + i), low, high);
        V::store(out + 2 * i, low);
        V::store(out + 2 * i + V::kBytes, high);
    }
    // With 16-byte vectors and a count of 37, i stops at 32 and the scalar row gets 5 pairs,
    // written from out + 32 * 2. After an exact fit it gets a count of 0.
    scalarRearrange().interleave(a + i, b + i, out + 2 * i, count - i);
}

template <class V> void deinterleaveRow(const std::uint8_t* in, std::uint8_t* a, std::uint8_t* b, int count)
{
    int i = 0;
    for (; i + V::kBytes <= count; i += V::kBytes) {
        typename V::R even, odd;
        V::unzip8(V::load(in + 2 * i), V::load(in + 2 * i + V::kBytes), even, odd);
        V::store(a + i, even);
        V::store(b + i, odd);
    }
    scalarRearrange().deinterleave(in + 2 * i, a + i, b + i, count - i);
}

// Entry n is the index, within a 16-byte block, of the byte that moves to place n.
constexpr std::uint8_t kSwapPairs[16] = { 1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14 };

template <class V> void swapPairsRow(const std::uint8_t* in, std::uint8_t* out, int count)
{
    const typename V::R pattern = V::blockPattern(kSwapPairs);
    int i = 0;
    // A pair is 2 bytes, so one vector holds V::kBytes / 2 of them.
    for (; i + V::kBytes / 2 <= count; i += V::kBytes / 2)
        V::store(out + 2 * i, V::shuffleBlocks(V::load(in + 2 * i), pattern));
    scalarRearrange().swapPairs(in + 2 * i, out + 2 * i, count - i);
}

// The luma and the chroma bytes (U V U V ...) of V::kBytes pixels of a packed 4:2:2 row.
template <class V> void splitPacked422(const std::uint8_t* in, bool uyvy, typename V::R& luma, typename V::R& chroma)
{
    typename V::R even, odd;
    // Luma sits in the even bytes of YUYV and the odd bytes of UYVY. What remains is in U V order
    // in both cases.
    V::unzip8(V::load(in), V::load(in + V::kBytes), even, odd);
    luma = uyvy ? odd : even;
    chroma = uyvy ? even : odd;
}

template <class V> void packed422LumaRow(const std::uint8_t* in, std::uint8_t* y, int width, bool uyvy)
{
    int x = 0;
    for (; x + V::kBytes <= width; x += V::kBytes) {
        typename V::R luma, chroma;
        splitPacked422<V>(in + 2 * x, uyvy, luma, chroma);
        V::store(y + x, luma);
    }
    scalarRearrange().packed422Luma(in + 2 * x, y + x, width - x, uyvy);
}

template <class V>
void packed422ToPlanarRow(
    const std::uint8_t* in, std::uint8_t* y, std::uint8_t* u, std::uint8_t* v, int width, bool uyvy)
{
    int x = 0;
    for (; x + V::kBytes <= width; x += V::kBytes) {
        typename V::R luma, chroma;
        splitPacked422<V>(in + 2 * x, uyvy, luma, chroma);
        V::store(y + x, luma);
        // Gathers the U bytes in one half and the V bytes in the other, each V::kBytes / 2 samples
        // long.
        const typename V::R split = V::splitHalves(chroma);
        V::storeLowHalf(u + x / 2, split);
        V::storeHighHalf(v + x / 2, split);
    }
    // x is a multiple of V::kBytes and so even: x / 2 is exact and the scalar row starts on a
    // whole U V pair. An odd width reaches only the scalar row.
    scalarRearrange().packed422ToPlanar(in + 2 * x, y + x, u + x / 2, v + x / 2, width - x, uyvy);
}

template <class V>
void packed422ToInterleavedRow(
    const std::uint8_t* in, std::uint8_t* y, std::uint8_t* uv, int width, bool uyvy, bool vFirst)
{
    const typename V::R swap = V::blockPattern(kSwapPairs);
    int x = 0;
    for (; x + V::kBytes <= width; x += V::kBytes) {
        typename V::R luma, chroma;
        splitPacked422<V>(in + 2 * x, uyvy, luma, chroma);
        V::store(y + x, luma);
        // Two pixels share one 2-byte pair, so the chroma row advances by x and not by x / 2.
        V::store(uv + x, vFirst ? V::shuffleBlocks(chroma, swap) : chroma);
    }
    scalarRearrange().packed422ToInterleaved(in + 2 * x, y + x, uv + x, width - x, uyvy, vFirst);
}

constexpr std::uint8_t kSwapRedBlue[16] = { 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15 };
// Brings the fourth byte of each pixel to the front: R G B A becomes A R G B.
constexpr std::uint8_t kRgbaToArgb[16] = { 3, 0, 1, 2, 7, 4, 5, 6, 11, 8, 9, 10, 15, 12, 13, 14 };

template <class V> void reorderRow(const std::uint8_t* in, std::uint8_t* out, int pixels, EVxcReorder order)
{
    // Any order other than SwapRedBlue gets the RGBA to ARGB pattern, so a new EVxcReorder value
    // needs its own choice here.
    const typename V::R pattern = V::blockPattern(order == EVxcReorder::SwapRedBlue ? kSwapRedBlue : kRgbaToArgb);
    constexpr int kPixels = V::kBytes / 4;
    int i = 0;
    // Four vectors a step keep more loads in flight: this kernel waits on memory.
    for (; i + 4 * kPixels <= pixels; i += 4 * kPixels) {
        const typename V::R v0 = V::load(in + 4 * i);
        const typename V::R v1 = V::load(in + 4 * i + V::kBytes);
        const typename V::R v2 = V::load(in + 4 * i + 2 * V::kBytes);
        const typename V::R v3 = V::load(in + 4 * i + 3 * V::kBytes);
        V::store(out + 4 * i, V::shuffleBlocks(v0, pattern));
        V::store(out + 4 * i + V::kBytes, V::shuffleBlocks(v1, pattern));
        V::store(out + 4 * i + 2 * V::kBytes, V::shuffleBlocks(v2, pattern));
        V::store(out + 4 * i + 3 * V::kBytes, V::shuffleBlocks(v3, pattern));
    }
    // Takes the whole vectors that the loop above leaves, at most three, before the scalar row
    // takes single pixels.
    for (; i + kPixels <= pixels; i += kPixels)
        V::store(out + 4 * i, V::shuffleBlocks(V::load(in + 4 * i), pattern));
    scalarRearrange().reorder(in + 4 * i, out + 4 * i, pixels - i, order);
}

template <class V> void dropFourthByteRow(const std::uint8_t* in, std::uint8_t* out, int pixels)
{
    constexpr int kPixels = V::kBytes / 4;
    int i = 0;
    // Input advances 4 bytes a pixel and output 3, so a 16-byte vector yields 12 bytes.
    for (; i + kPixels <= pixels; i += kPixels)
        V::storeThreeOfFour(out + 3 * i, V::load(in + 4 * i));
    scalarRearrange().dropFourthByte(in + 4 * i, out + 3 * i, pixels - i);
}

// ((g x 56283 + 32768) >> 16) + 16: the high half of the product, plus one when its low half
// reaches 32768.
template <class V> typename V::R videoLuma(typename V::R gray)
{
    // 56283 does not fit a signed 16-bit value. Subtracting 65536 gives -9253, which has the same
    // bits, and the unsigned multiply reads them as 56283.
    const typename V::R scale = V::set16(std::int16_t(56283 - 65536));
    const typename V::R high = V::mulHighUnsigned16(gray, scale);
    // Bit 15 of the low half is the carry that adding 32768 would cause. For gray 255 the product
    // is 14352165: high half 218, low half 65317, so 1 is added and the result is 219 + 16 = 235.
    const typename V::R roundUp = V::template shiftRight16<15>(V::mulLow16(gray, scale));
    return V::add16(V::add16(high, roundUp), V::set16(16));
}

template <class V> void grayToVideoLumaRow(const std::uint8_t* in, std::uint8_t* out, int count)
{
    int i = 0;
    for (; i + V::kBytes <= count; i += V::kBytes) {
        const typename V::R gray = V::load(in + i);
        // The lanes hold 16 to 235, so packing them to bytes never clamps.
        V::store(out + i, V::packUnsigned8(videoLuma<V>(V::widenLow8(gray)), videoLuma<V>(V::widenHigh8(gray))));
    }
    scalarRearrange().grayToVideoLuma(in + i, out + i, count - i);
}

} // namespace
