// The scalar reference of the RGB to YUV rows.
#include "VxcPixelRules_p.h"
#include "VxcRowKernels_p.h"

namespace {

using VxcPixelRules::average;

struct SPixel {
    int r, g, b;
};

SPixel pixelAt(const std::uint8_t* row, int x, EVxcRgbLayout layout)
{
    // In ARGB the alpha byte comes first, so the colour starts one byte later.
    const std::uint8_t* const p = row + 4 * x + (layout == EVxcRgbLayout::ARGB ? 1 : 0);
    return { p[0], p[1], p[2] };
}

// The block colour: the rows averaged first, then the two columns; an odd last column is averaged
// with itself.
SPixel blockColour(const SVxcRgbRowPair& rows, int block, int width, EVxcRgbLayout layout)
{
    const int left = 2 * block;
    const int right = left + 1 < width ? left + 1 : left;
    const SPixel a = pixelAt(rows.rgb[0], left, layout);
    const SPixel b = pixelAt(rows.rgb[1], left, layout);
    const SPixel c = pixelAt(rows.rgb[0], right, layout);
    const SPixel d = pixelAt(rows.rgb[1], right, layout);
    // Every average rounds up, so the order of averaging affects the result and must stay the
    // same. Left column 0 and 1 gives 1, right column 0 and 0 gives 0, and together they give 1,
    // where a single rounded mean of the four would give 0.
    return { average(average(a.r, b.r), average(c.r, d.r)), average(average(a.g, b.g), average(c.g, d.g)),
        average(average(a.b, b.b), average(c.b, d.b)) };
}

void toYuv(const SVxcRgbRowPair& rows, int width, EVxcRgbLayout layout, EVxcChroma chroma,
    const VxcRgbToYuvCoefficientSet& set)
{
    for (int r = 0; r < 2; ++r) {
        for (int x = 0; x < width; ++x) {
            const SPixel p = pixelAt(rows.rgb[r], x, layout);
            rows.y[r][x] = VxcPixelRules::rgbToLuma(p.r, p.g, p.b, set);
        }
    }
    // An odd width still gets a block for its last column: width 5 writes 3 chroma samples per
    // plane, or 6 bytes in an interleaved row.
    for (int block = 0; 2 * block < width; ++block) {
        const SPixel c = blockColour(rows, block, width, layout);
        const std::uint8_t u = VxcPixelRules::rgbToU(c.r, c.g, c.b, set);
        const std::uint8_t v = VxcPixelRules::rgbToV(c.r, c.g, c.b, set);
        // The interleaved forms write both samples through rows.u and must leave rows.v alone,
        // because the caller sets it for planar chroma only.
        switch (chroma) {
        case EVxcChroma::Planar:
            rows.u[block] = u;
            rows.v[block] = v;
            break;
        case EVxcChroma::UV:
            rows.u[2 * block] = u;
            rows.u[2 * block + 1] = v;
            break;
        case EVxcChroma::VU:
            rows.u[2 * block] = v;
            rows.u[2 * block + 1] = u;
            break;
        }
    }
}

} // namespace

// Other code reaches the row function through this table, as toYuv itself is local to the file.
const SVxcRgbToYuvRows kVxcRgbToYuvRowsScalar = { toYuv };
