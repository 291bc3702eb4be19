// RGBA and ARGB to YUV420P, NV12 and NV21: luma per pixel, chroma from the average colour of each
// 2 x 2 block.
#include "VxPixelFormat.h"
#include "VxcConversionKernels_p.h"
#include "VxcImageRows_p.h"
#include "VxcRowKernels_p.h"

namespace {

// Layout and chroma order are fixed per instantiation, so one body serves all the table entries
// below.
template <EVxcRgbLayout Layout, EVxcChroma Chroma>
void convertToYuv(
    const SVxImagePlanes& source, int width, int height, const SVxImagePlanes& target, int colorMatrix, int range)
{
    VxcRgbToYuvCoefficientSet set;
    // The coefficients depend only on matrix and range, so they are worked out once per image and
    // shared by all row pairs.
    VxcRgbToYuvCoefficients(colorMatrix, range, &set);
    const SVxcRgbToYuvRows& rows = *VxcRowKernels().rgbToYuv;
    // Height 5 gives the pairs (0, 1), (2, 3) and (4, 4) with chroma rows 0, 1 and 2. In the last
    // pair both luma pointers name the same row, which the scalar row code simply writes twice
    // with equal values.
    VxcForEachRowPair(height, [&](int top, int bottom, int chromaRow) {
        SVxcRgbRowPair pair {};
        pair.rgb[0] = VxcRowOf(source, 0, top);
        pair.rgb[1] = VxcRowOf(source, 0, bottom);
        pair.y[0] = VxcRowOf(target, 0, top);
        pair.y[1] = VxcRowOf(target, 0, bottom);
        pair.u = VxcRowOf(target, 1, chromaRow);
        // Only the planar form has a third plane. For NV12 and NV21 v stays null, and u points to
        // the row that takes both chroma samples.
        if constexpr (Chroma == EVxcChroma::Planar)
            pair.v = VxcRowOf(target, 2, chromaRow);
        rows.toYuv(pair, width, Layout, Chroma, set);
    });
}

constexpr SVxcKernelEntry kRgbToYuvKernels[] = {
    { VxPixelFormatARGB, VxPixelFormatYUV420P, convertToYuv<EVxcRgbLayout::ARGB, EVxcChroma::Planar> },
    { VxPixelFormatRGBA, VxPixelFormatYUV420P, convertToYuv<EVxcRgbLayout::RGBA, EVxcChroma::Planar> },
    { VxPixelFormatRGBA, VxPixelFormatNV12, convertToYuv<EVxcRgbLayout::RGBA, EVxcChroma::UV> },
    { VxPixelFormatRGBA, VxPixelFormatNV21, convertToYuv<EVxcRgbLayout::RGBA, EVxcChroma::VU> },
};

} // namespace

VxcConversionKernel VxcRgbToYuvKernel(int sourceFormat, int targetFormat)
{
    return VxcKernelIn(kRgbToYuvKernels, sourceFormat, targetFormat);
}
