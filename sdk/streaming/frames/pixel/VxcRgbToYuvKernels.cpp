// RGBA and ARGB to YUV420P, NV12 and NV21: luma per pixel, chroma from the average colour of each
// 2 x 2 block.
#include "VxPixelFormat.h"
#include "VxcConversionKernels_p.h"
#include "VxcImageRows_p.h"
#include "VxcRowKernels_p.h"

namespace {

template <EVxcRgbLayout Layout, EVxcChroma Chroma>
void convert(
    const SVxImagePlanes& source, int width, int height, const SVxImagePlanes& target, int colorMatrix, int range)
{
    VxcRgbToYuvCoefficientSet set;
    VxcRgbToYuvCoefficients(colorMatrix, range, &set);
    const SVxcRgbToYuvRows& rows = *VxcRowKernels().rgbToYuv;
    VxcForEachRowPair(height, [&](int top, int bottom, int chromaRow) {
        SVxcRgbRowPair pair {};
        pair.rgb[0] = VxcRowOf(source, 0, top);
        pair.rgb[1] = VxcRowOf(source, 0, bottom);
        pair.y[0] = VxcRowOf(target, 0, top);
        pair.y[1] = VxcRowOf(target, 0, bottom);
        pair.u = VxcRowOf(target, 1, chromaRow);
        if constexpr (Chroma == EVxcChroma::Planar)
            pair.v = VxcRowOf(target, 2, chromaRow);
        rows.toYuv(pair, width, Layout, Chroma, set);
    });
}

constexpr SVxcKernelEntry kKernels[] = {
    { VxPixelFormatARGB, VxPixelFormatYUV420P, convert<EVxcRgbLayout::ARGB, EVxcChroma::Planar> },
    { VxPixelFormatRGBA, VxPixelFormatYUV420P, convert<EVxcRgbLayout::RGBA, EVxcChroma::Planar> },
    { VxPixelFormatRGBA, VxPixelFormatNV12, convert<EVxcRgbLayout::RGBA, EVxcChroma::UV> },
    { VxPixelFormatRGBA, VxPixelFormatNV21, convert<EVxcRgbLayout::RGBA, EVxcChroma::VU> },
};

} // namespace

VxcConversionKernel VxcRgbToYuvKernel(int sourceFormat, int targetFormat)
{
    return VxcKernelIn(kKernels, sourceFormat, targetFormat);
}
