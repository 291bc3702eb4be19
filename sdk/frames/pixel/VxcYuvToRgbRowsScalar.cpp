// The scalar reference of the YUV to RGB rows.
#include "VxcPixelRules_p.h"
#include "VxcRowKernels_p.h"

namespace {

struct SChroma {
    int u, v;
};

// Columns 2n and 2n + 1 share one sample. Column 5 is in block 2: bytes 4 and 5 of an interleaved
// row, or byte 2 of each planar row.
SChroma chromaAt(const SVxcYuvRowPair& rows, int column, EVxcChroma chroma)
{
    const int block = column >> 1;
    switch (chroma) {
    case EVxcChroma::UV:
        return { rows.u[2 * block], rows.u[2 * block + 1] };
    case EVxcChroma::VU:
        return { rows.u[2 * block + 1], rows.u[2 * block] };
    case EVxcChroma::Planar:
        break;
    }
    return { rows.u[block], rows.v[block] };
}

// Byte offsets of R, G, B and A in a pixel.
struct SOrder {
    int r, g, b, a;
};

// For ARGB, { 1, 2, 3, 0 } puts red in byte 1 and alpha in byte 0.
SOrder orderOf(EVxcRgbLayout layout)
{
    switch (layout) {
    case EVxcRgbLayout::ARGB:
        return { 1, 2, 3, 0 };
    case EVxcRgbLayout::BGRA:
        return { 2, 1, 0, 3 };
    case EVxcRgbLayout::RGBA:
        break;
    }
    return { 0, 1, 2, 3 };
}

template <int PixelBytes>
void convertRowPair(
    const SVxcYuvRowPair& rows, int width, EVxcChroma chroma, SOrder order, const VxcYuvToRgbCoefficientSet& set)
{
    // Both rows are converted unconditionally, so y[1] and rgb[1] must point to valid rows even
    // when the image has an odd height.
    for (int r = 0; r < 2; ++r) {
        for (int x = 0; x < width; ++x) {
            const SChroma c = chromaAt(rows, x, chroma);
            const VxcPixelRules::SRgb rgb = VxcPixelRules::yuvToRgb(rows.y[r][x], c.u, c.v, set);
            std::uint8_t* const out = rows.rgb[r] + PixelBytes * x;
            out[order.r] = rgb.r;
            out[order.g] = rgb.g;
            out[order.b] = rgb.b;
            // Decided row by row: without an alpha row the pixel is opaque.
            if constexpr (PixelBytes == 4)
                out[order.a] = rows.a[r] ? rows.a[r][x] : 255;
        }
    }
}

void toRgba(const SVxcYuvRowPair& rows, int width, EVxcChroma chroma, EVxcRgbLayout layout,
    const VxcYuvToRgbCoefficientSet& set)
{
    convertRowPair<4>(rows, width, chroma, orderOf(layout), set);
}

void toRgb24(const SVxcYuvRowPair& rows, int width, EVxcChroma chroma, const VxcYuvToRgbCoefficientSet& set)
{
    // This order puts R, G and B in bytes 0 to 2. Its alpha offset, 3, would fall into the next
    // pixel, but the alpha store is compiled only for 4-byte pixels.
    convertRowPair<3>(rows, width, chroma, orderOf(EVxcRgbLayout::RGBA), set);
}

} // namespace

const SVxcYuvToRgbRows kVxcYuvToRgbRowsScalar = { toRgba, toRgb24 };
