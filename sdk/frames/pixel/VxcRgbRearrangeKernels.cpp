// The conversions between 4-byte pixel orders and to 3-byte pixels: bytes moved, none computed.
#include "VxPixelFormat.h"
#include "VxcConversionKernels_p.h"
#include "VxcImageRows_p.h"
#include "VxcRowKernels_p.h"

namespace {

// The two unnamed arguments are the colour matrix and range of the common kernel signature; moving
// bytes needs neither.
void dropFourthByte(const SVxImagePlanes& source, int width, int height, const SVxImagePlanes& target, int, int)
{
    const auto drop = VxcRowKernels().rearrange->dropFourthByte;
    // Pixels are 4 bytes in and 3 out. At width 640, line sizes of 2560 and 1920 mean no padding,
    // so the rows can go through as one run.
    VxcForEachRun(source, 0, 4, target, 0, 3, width, height,
        [drop](const std::uint8_t* in, std::uint8_t* out, int pixels) { drop(in, out, pixels); });
}

// The order is a template argument, so each instantiation is a plain function with the signature
// that the table expects.
template <EVxcReorder Order>
void reorder(const SVxImagePlanes& source, int width, int height, const SVxImagePlanes& target, int, int)
{
    const auto reorderRow = VxcRowKernels().rearrange->reorder;
    VxcForEachRun(source, 0, 4, target, 0, 4, width, height,
        [reorderRow](const std::uint8_t* in, std::uint8_t* out, int pixels) { reorderRow(in, out, pixels, Order); });
}

// Dropping the fourth byte keeps the order of the other three, which is why RGBA pairs with RGB24
// and BGRA with BGR24.
constexpr SVxcKernelEntry kRgbRearrangeKernels[] = {
    { VxPixelFormatRGBA, VxPixelFormatRGB24, dropFourthByte },
    { VxPixelFormatRGBA, VxPixelFormatARGB, reorder<EVxcReorder::RgbaToArgb> },
    { VxPixelFormatRGBA, VxPixelFormatBGRA, reorder<EVxcReorder::SwapRedBlue> },
    { VxPixelFormatBGRA, VxPixelFormatBGR24, dropFourthByte },
    { VxPixelFormatBGRA, VxPixelFormatRGBA, reorder<EVxcReorder::SwapRedBlue> },
};

} // namespace

VxcConversionKernel VxcRgbRearrangeKernel(int sourceFormat, int targetFormat)
{
    return VxcKernelIn(kRgbRearrangeKernels, sourceFormat, targetFormat);
}
