// YUV420P, NV12, NV21 and YUVA420P to RGBA and RGB24: every pixel of a 2 x 2 block takes the
// block's chroma as it is (no interpolation).
#include "VxPixelFormat.h"
#include "VxcConversionKernels_p.h"
#include "VxcImageRows_p.h"
#include "VxcRowKernels_p.h"

namespace {

// 3-byte R G B pixels, or 4-byte ones in a layout.
enum class EOutput { Rgb24, FourBytes };

// One body for every entry of both tables. The template arguments fix the chroma arrangement, the
// pixel size, the alpha plane and the byte order at compile time; Layout has no effect when Output
// is Rgb24.
template <EVxcChroma Chroma, EOutput Output, bool Alpha, EVxcRgbLayout Layout = EVxcRgbLayout::RGBA>
void convertToRgb(
    const SVxImagePlanes& source, int width, int height, const SVxImagePlanes& target, int colorMatrix, int range)
{
    // The coefficients depend only on the matrix and the range, so one set serves all row pairs of
    // the image.
    VxcYuvToRgbCoefficientSet set;
    VxcYuvToRgbCoefficients(colorMatrix, range, &set);
    const SVxcYuvToRgbRows& rows = *VxcRowKernels().yuvToRgb;
    VxcForEachRowPair(height, [&](int top, int bottom, int chromaRow) {
        // Zeroed so that whatever the source lacks stays null: v when the chroma is interleaved, a
        // when there is no alpha plane. The scalar rows take a null a as opaque and store 255.
        SVxcYuvRowPair pair {};
        pair.y[0] = VxcRowOf(source, 0, top);
        pair.y[1] = VxcRowOf(source, 0, bottom);
        // For NV12 and NV21 this row holds both chroma samples, and Chroma tells the row function
        // which one comes first.
        pair.u = VxcRowOf(source, 1, chromaRow);
        if constexpr (Chroma == EVxcChroma::Planar)
            pair.v = VxcRowOf(source, 2, chromaRow);
        if constexpr (Alpha) {
            // Alpha has full height, so it follows the luma rows and not chromaRow.
            pair.a[0] = VxcRowOf(source, 3, top);
            pair.a[1] = VxcRowOf(source, 3, bottom);
        }
        pair.rgb[0] = VxcRowOf(target, 0, top);
        pair.rgb[1] = VxcRowOf(target, 0, bottom);
        if constexpr (Output == EOutput::Rgb24)
            rows.toRgb24(pair, width, Chroma, set);
        else
            rows.toRgba(pair, width, Chroma, Layout, set);
    });
}

constexpr SVxcKernelEntry kYuvToRgbKernels[] = {
    { VxPixelFormatYUV420P, VxPixelFormatRGB24, convertToRgb<EVxcChroma::Planar, EOutput::Rgb24, false> },
    { VxPixelFormatYUV420P, VxPixelFormatRGBA, convertToRgb<EVxcChroma::Planar, EOutput::FourBytes, false> },
    { VxPixelFormatNV12, VxPixelFormatRGB24, convertToRgb<EVxcChroma::UV, EOutput::Rgb24, false> },
    { VxPixelFormatNV12, VxPixelFormatRGBA, convertToRgb<EVxcChroma::UV, EOutput::FourBytes, false> },
    { VxPixelFormatNV21, VxPixelFormatRGB24, convertToRgb<EVxcChroma::VU, EOutput::Rgb24, false> },
    { VxPixelFormatNV21, VxPixelFormatRGBA, convertToRgb<EVxcChroma::VU, EOutput::FourBytes, false> },
    { VxPixelFormatYUVA420P, VxPixelFormatRGBA, convertToRgb<EVxcChroma::Planar, EOutput::FourBytes, true> },
};

// Alpha is false here, so a source with an alpha plane would lose it; the table below lists only
// sources without one.
template <EVxcChroma Chroma, EVxcRgbLayout Layout>
constexpr VxcConversionKernel kFourBytes = convertToRgb<Chroma, EOutput::FourBytes, false, Layout>;

// What the paths through RGBA make of these sources: the RGBA kernel storing in another order.
constexpr SVxcKernelEntry kThroughRgba[] = {
    { VxPixelFormatYUV420P, VxPixelFormatARGB, kFourBytes<EVxcChroma::Planar, EVxcRgbLayout::ARGB> },
    { VxPixelFormatYUV420P, VxPixelFormatBGRA, kFourBytes<EVxcChroma::Planar, EVxcRgbLayout::BGRA> },
    { VxPixelFormatNV12, VxPixelFormatARGB, kFourBytes<EVxcChroma::UV, EVxcRgbLayout::ARGB> },
    { VxPixelFormatNV12, VxPixelFormatBGRA, kFourBytes<EVxcChroma::UV, EVxcRgbLayout::BGRA> },
    { VxPixelFormatNV21, VxPixelFormatARGB, kFourBytes<EVxcChroma::VU, EVxcRgbLayout::ARGB> },
    { VxPixelFormatNV21, VxPixelFormatBGRA, kFourBytes<EVxcChroma::VU, EVxcRgbLayout::BGRA> },
};

} // namespace

VxcConversionKernel VxcYuvToRgbKernel(int sourceFormat, int targetFormat)
{
    return VxcKernelIn(kYuvToRgbKernels, sourceFormat, targetFormat);
}

// Answers for ARGB and BGRA targets, which the table behind VxcYuvToRgbKernel does not contain.
VxcConversionKernel VxcKernelThroughRgba(int sourceFormat, int targetFormat)
{
    return VxcKernelIn(kThroughRgba, sourceFormat, targetFormat);
}
