/*
 * Splits packed 4:2:2 rows into a luma plane and a plane of interleaved U and V. A small table of
 * byte offsets tells the two packed orders apart, so the row helpers serve both. All checks come
 * before the first write; then one pass copies luma for every row and a second writes one chroma
 * row for each two source rows.
 */
#include "VxcConvertPacked422.h"

#include "VxPixelFormat.h"
#include "VxcImageCheck_p.h"
#include "VxcImageRows_p.h"
#include "VxcLog.h"

#include <cstdint>

namespace {

// Byte offsets of the two lumas and the two chromas inside a packed pixel pair.
struct SPacked422Layout {
    int luma0;
    int luma1;
    int u;
    int v;
};

void packed422LumaRow(const std::uint8_t* source, std::uint8_t* luma, int width, const SPacked422Layout& layout)
{
    // Since x is even, 2 * x is the byte where the four-byte pair starts.
    for (int x = 0; x + 1 < width; x += 2) {
        luma[x] = source[2 * x + layout.luma0];
        luma[x + 1] = source[2 * x + layout.luma1];
    }
    // An odd width leaves one pixel, the first luma of the last pair: for width 5 it is read at
    // byte 8 + luma0.
    if (width % 2)
        luma[width - 1] = source[2 * (width - 1) + layout.luma0];
}

void packed422ChromaRow(const std::uint8_t* upper, const std::uint8_t* lower, std::uint8_t* chroma, int pairs,
    const SPacked422Layout& layout)
{
    for (int pair = 0; pair < pairs; ++pair) {
        const std::uint8_t* a = upper + 4 * pair;
        const std::uint8_t* b = lower + 4 * pair;
        // Chroma 10 and 13 give (10 + 13 + 1) >> 1 = 12; with the same row passed twice the value
        // comes out unchanged.
        chroma[2 * pair] = static_cast<std::uint8_t>((a[layout.u] + b[layout.u] + 1) >> 1);
        chroma[2 * pair + 1] = static_cast<std::uint8_t>((a[layout.v] + b[layout.v] + 1) >> 1);
    }
}

} // namespace

bool VxcConvertPacked422(const SVxImagePlanes* source, int sourceFormat, int width, int height,
    SVxImagePlanes* target, int variant)
{
    if (sourceFormat != VxPixelFormatYUYV422 && sourceFormat != VxPixelFormatUYVY422) {
        VxcLogf("Converting pixel format %d as packed 4:2:2 is not supported!", sourceFormat);
        return false;
    }
    if (!source || !target || !VxcAcceptSize(width, height))
        return false;
    if (!VxcAcceptImages(VxcImageAreaOf(*source, sourceFormat, width, height),
            VxcImageAreaOf(*target, VxPixelFormatNV12, width, height)))
        return false;
    const SPacked422Layout layout
        = sourceFormat == VxPixelFormatYUYV422 ? SPacked422Layout { 0, 2, 1, 3 } : SPacked422Layout { 1, 3, 0, 2 };
    // Rounds up, so an odd last pixel still gets its chroma pair.
    const int pairs = (width + 1) / 2;
    for (int row = 0; row < height; ++row)
        packed422LumaRow(VxcRowOf(*source, 0, row), VxcRowOf(*target, 0, row), width, layout);
    for (int row = 0; row < height; row += 2) {
        const std::uint8_t* upper = VxcRowOf(*source, 0, row);
        // Pointing lower at upper covers both the other variants and an unpaired last row, without
        // reading past the image.
        const std::uint8_t* lower = variant == 0 && row + 1 < height ? VxcRowOf(*source, 0, row + 1) : upper;
        packed422ChromaRow(upper, lower, VxcRowOf(*target, 1, row / 2), pairs, layout);
    }
    return true;
}
