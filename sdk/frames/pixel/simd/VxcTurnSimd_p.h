#pragma once

// The vector form of the mirrored row (for a vector type V of VxcSimdSse41_p.h or
// VxcSimdAvx2_p.h) and of the transposed plane, which works in 16-byte tiles: 8 x 8 bytes,
// 8 x 8 two-byte units or 4 x 4 four-byte units. Edges go through the scalar reference, which
// moves the same bytes.

#include "VxcRowKernels_p.h"

#include <immintrin.h>

namespace {

// Reverses the units within a 16-byte block, by unit size 1, 2 and 4.
constexpr std::uint8_t kReverseUnits[3][16] = {
    { 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 },
    { 14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1 },
    { 12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3 },
};

// Vectors are taken from the end of the source row; its first units, fewer than a vector, are
// placed at the end of the target row.
template <class V> void mirrorRow(const std::uint8_t* in, std::uint8_t* out, int units, int unitBytes)
{
    const typename V::R reverse = V::blockPattern(kReverseUnits[unitBytes == 4 ? 2 : unitBytes - 1]);
    const int rowBytes = units * unitBytes;
    int done = 0;
    for (; done + V::kBytes <= rowBytes; done += V::kBytes) {
        const typename V::R v = V::load(in + rowBytes - done - V::kBytes);
        V::store(out + done, V::reverseBlocks(V::shuffleBlocks(v, reverse)));
    }
    kVxcTurnRowsScalar.mirror(in, out + done, (rowBytes - done) / unitBytes, unitBytes);
}

inline __m128i loadTileRow8(const std::uint8_t* p)
{
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

inline __m128i loadTileRow16(const std::uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void storeTileRows8(std::uint8_t* first, std::uint8_t* second, __m128i rows)
{
    _mm_storel_epi64(reinterpret_cast<__m128i*>(first), rows);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(second), _mm_unpackhi_epi64(rows, rows));
}

inline void storeTileRow16(std::uint8_t* p, __m128i row)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), row);
}

inline void transposeTile1(const std::uint8_t* in, int inLineSize, std::uint8_t* out, int outLineSize)
{
    __m128i r[8];
    for (int i = 0; i < 8; ++i)
        r[i] = loadTileRow8(in + std::ptrdiff_t(i) * inLineSize);
    const __m128i a0 = _mm_unpacklo_epi8(r[0], r[1]);
    const __m128i a1 = _mm_unpacklo_epi8(r[2], r[3]);
    const __m128i a2 = _mm_unpacklo_epi8(r[4], r[5]);
    const __m128i a3 = _mm_unpacklo_epi8(r[6], r[7]);
    const __m128i b0 = _mm_unpacklo_epi16(a0, a1);
    const __m128i b1 = _mm_unpackhi_epi16(a0, a1);
    const __m128i b2 = _mm_unpacklo_epi16(a2, a3);
    const __m128i b3 = _mm_unpackhi_epi16(a2, a3);
    const __m128i columns[4] = { _mm_unpacklo_epi32(b0, b2), _mm_unpackhi_epi32(b0, b2), _mm_unpacklo_epi32(b1, b3),
        _mm_unpackhi_epi32(b1, b3) };
    for (int i = 0; i < 4; ++i) {
        storeTileRows8(
            out + std::ptrdiff_t(2 * i) * outLineSize, out + std::ptrdiff_t(2 * i + 1) * outLineSize, columns[i]);
    }
}

inline void transposeTile2(const std::uint8_t* in, int inLineSize, std::uint8_t* out, int outLineSize)
{
    __m128i a[8];
    for (int i = 0; i < 8; i += 2) {
        const __m128i top = loadTileRow16(in + std::ptrdiff_t(i) * inLineSize);
        const __m128i bottom = loadTileRow16(in + std::ptrdiff_t(i + 1) * inLineSize);
        a[i] = _mm_unpacklo_epi16(top, bottom);
        a[i + 1] = _mm_unpackhi_epi16(top, bottom);
    }
    // b[4h], b[4h + 1]: units 4h .. 4h + 3 of rows 0-3, two to a vector; b[4h + 2], b[4h + 3]: of rows 4-7.
    __m128i b[8];
    for (int half = 0; half < 2; ++half) {
        b[4 * half] = _mm_unpacklo_epi32(a[half], a[2 + half]);
        b[4 * half + 1] = _mm_unpackhi_epi32(a[half], a[2 + half]);
        b[4 * half + 2] = _mm_unpacklo_epi32(a[4 + half], a[6 + half]);
        b[4 * half + 3] = _mm_unpackhi_epi32(a[4 + half], a[6 + half]);
    }
    for (int k = 0; k < 4; ++k) {
        const __m128i upper = b[(k >> 1) * 4 + (k & 1)];
        const __m128i lower = b[(k >> 1) * 4 + (k & 1) + 2];
        storeTileRow16(out + std::ptrdiff_t(2 * k) * outLineSize, _mm_unpacklo_epi64(upper, lower));
        storeTileRow16(out + std::ptrdiff_t(2 * k + 1) * outLineSize, _mm_unpackhi_epi64(upper, lower));
    }
}

inline void transposeTile4(const std::uint8_t* in, int inLineSize, std::uint8_t* out, int outLineSize)
{
    __m128i r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = loadTileRow16(in + std::ptrdiff_t(i) * inLineSize);
    const __m128i a0 = _mm_unpacklo_epi32(r[0], r[1]);
    const __m128i a1 = _mm_unpackhi_epi32(r[0], r[1]);
    const __m128i a2 = _mm_unpacklo_epi32(r[2], r[3]);
    const __m128i a3 = _mm_unpackhi_epi32(r[2], r[3]);
    const __m128i columns[4] = { _mm_unpacklo_epi64(a0, a2), _mm_unpackhi_epi64(a0, a2), _mm_unpacklo_epi64(a1, a3),
        _mm_unpackhi_epi64(a1, a3) };
    for (int i = 0; i < 4; ++i)
        storeTileRow16(out + std::ptrdiff_t(i) * outLineSize, columns[i]);
}

inline void transposePlane(
    const std::uint8_t* in, int inLineSize, std::uint8_t* out, int outLineSize, int width, int height, int unitBytes)
{
    const int tile = unitBytes == 4 ? 4 : 8;
    const auto transposeTile = unitBytes == 1 ? transposeTile1 : unitBytes == 2 ? transposeTile2 : transposeTile4;
    const int tiledWidth = width - width % tile;
    const int tiledHeight = height - height % tile;
    for (int y = 0; y < tiledHeight; y += tile) {
        for (int x = 0; x < tiledWidth; x += tile) {
            transposeTile(in + std::ptrdiff_t(y) * inLineSize + x * unitBytes, inLineSize,
                out + std::ptrdiff_t(x) * outLineSize + y * unitBytes, outLineSize);
        }
    }
    const SVxcTurnRows& scalar = kVxcTurnRowsScalar;
    // The columns right of the tiles, then the rows below them.
    scalar.transpose(in + tiledWidth * unitBytes, inLineSize, out + std::ptrdiff_t(tiledWidth) * outLineSize,
        outLineSize, width - tiledWidth, height, unitBytes);
    scalar.transpose(in + std::ptrdiff_t(tiledHeight) * inLineSize, inLineSize, out + tiledHeight * unitBytes,
        outLineSize, tiledWidth, height - tiledHeight, unitBytes);
}

} // namespace
