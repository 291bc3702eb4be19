// The YUV conversions that only move samples (and GRAY8, which only scales them): chroma split,
// joined, swapped or dropped, packed 4:2:2 unpacked.
#include "VxPixelFormat.h"
#include "VxcConversionKernels_p.h"
#include "VxcDirectKernels.h"
#include "VxcImageCheck_p.h"
#include "VxcImageRows_p.h"
#include "VxcRowKernels_p.h"

#include <cstring>

namespace {

// Rounds up, so the last column or row of an odd size keeps a chroma sample: 5 gives 3.
int rearrangedChromaSize(int size)
{
    return (size + 1) >> 1;
}

void copyRows(const SVxImagePlanes& source, int sourcePlane, const SVxImagePlanes& target, int targetPlane,
    int rowBytes, int rows)
{
    // The lambda copies the length it is handed rather than rowBytes, since VxcForEachRun decides
    // how long a run is.
    VxcForEachRun(source, sourcePlane, 1, target, targetPlane, 1, rowBytes, rows,
        [](const std::uint8_t* in, std::uint8_t* out, int bytes) { std::memcpy(out, in, std::size_t(bytes)); });
}

const SVxcRearrangeRows& rearrangeRows()
{
    return *VxcRowKernels().rearrange;
}

template <bool VFirst>
void planarToInterleaved(const SVxImagePlanes& source, int width, int height, const SVxImagePlanes& target, int, int)
{
    copyRows(source, 0, target, 0, width, height);
    // Plane 1 holds U and plane 2 holds V. NV12 stores U first in each pair and NV21 stores V
    // first; nothing else differs between the two.
    const int first = VFirst ? 2 : 1;
    const int second = VFirst ? 1 : 2;
    for (int k = 0; k < rearrangedChromaSize(height); ++k) {
        // The count is in pairs, not bytes: a width of 5 gives 3 pairs, which fill 6 bytes of the
        // target row.
        rearrangeRows().interleave(VxcRowOf(source, first, k), VxcRowOf(source, second, k), VxcRowOf(target, 1, k),
            rearrangedChromaSize(width));
    }
}

// The inverse of planarToInterleaved. VFirst describes the source here: with it set, the first
// byte of each pair goes to plane 2.
template <bool VFirst>
void interleavedToPlanar(const SVxImagePlanes& source, int width, int height, const SVxImagePlanes& target, int, int)
{
    copyRows(source, 0, target, 0, width, height);
    const int first = VFirst ? 2 : 1;
    const int second = VFirst ? 1 : 2;
    const auto deinterleave = rearrangeRows().deinterleave;
    for (int k = 0; k < rearrangedChromaSize(height); ++k)
        deinterleave(VxcRowOf(source, 1, k), VxcRowOf(target, first, k), VxcRowOf(target, second, k),
            rearrangedChromaSize(width));
}

// Swapping the bytes of each pair undoes itself, so one kernel serves NV12 to NV21 and NV21 to
// NV12.
void swapChroma(const SVxImagePlanes& source, int width, int height, const SVxImagePlanes& target, int, int)
{
    copyRows(source, 0, target, 0, width, height);
    const auto swapPairs = rearrangeRows().swapPairs;
    // The unit is 2 bytes, so the run length reaches swapPairs in pairs.
    VxcForEachRun(source, 1, 2, target, 1, 2, rearrangedChromaSize(width), rearrangedChromaSize(height),
        [swapPairs](const std::uint8_t* in, std::uint8_t* out, int pairs) { swapPairs(in, out, pairs); });
}

// The chroma of each row pair comes from its first row.
template <bool Uyvy>
void packedToPlanar(const SVxImagePlanes& source, int width, int height, const SVxImagePlanes& target, int, int)
{
    VxcForEachRowPair(height, [&](int top, int bottom, int chromaRow) {
        rearrangeRows().packed422ToPlanar(VxcRowOf(source, 0, top), VxcRowOf(target, 0, top),
            VxcRowOf(target, 1, chromaRow), VxcRowOf(target, 2, chromaRow), width, Uyvy);
        // The lower row gives only its luma; its own chroma samples are dropped.
        rearrangeRows().packed422Luma(VxcRowOf(source, 0, bottom), VxcRowOf(target, 0, bottom), width, Uyvy);
    });
}

// VFirst sets the order of the target's pairs. The source is read as YUYV, since both calls pass
// false for uyvy.
template <bool VFirst>
void packedToInterleaved(const SVxImagePlanes& source, int width, int height, const SVxImagePlanes& target, int, int)
{
    VxcForEachRowPair(height, [&](int top, int bottom, int chromaRow) {
        rearrangeRows().packed422ToInterleaved(
            VxcRowOf(source, 0, top), VxcRowOf(target, 0, top), VxcRowOf(target, 1, chromaRow), width, false, VFirst);
        rearrangeRows().packed422Luma(VxcRowOf(source, 0, bottom), VxcRowOf(target, 0, bottom), width, false);
    });
}

// Chroma row k is source chroma row 2k, not an average.
void planar422To420(const SVxImagePlanes& source, int width, int height, const SVxImagePlanes& target, int, int)
{
    // YUV422P has a chroma row for each luma row, so 2 * k stays inside the plane: at height 5, k
    // ends at 2 and reads row 4, the last one.
    copyRows(source, 0, target, 0, width, height);
    for (int plane = 1; plane <= 2; ++plane) {
        for (int k = 0; k < rearrangedChromaSize(height); ++k)
            std::memcpy(
                VxcRowOf(target, plane, k), VxcRowOf(source, plane, 2 * k), std::size_t(rearrangedChromaSize(width)));
    }
}

void grayToYuv420p(const SVxImagePlanes& source, int width, int height, const SVxImagePlanes& target, int, int range)
{
    // Gray already spans 0 to 255, so full-range luma is a plain copy. Any other range value takes
    // the scaling to video luma.
    if (range == VxcColorRangeFull)
        copyRows(source, 0, target, 0, width, height);
    else {
        for (int r = 0; r < height; ++r)
            rearrangeRows().grayToVideoLuma(VxcRowOf(source, 0, r), VxcRowOf(target, 0, r), width);
    }
    for (int plane = 1; plane <= 2; ++plane) {
        // 128 is the zero point of chroma in both ranges, so the picture stays gray.
        for (int k = 0; k < rearrangedChromaSize(height); ++k)
            std::memset(VxcRowOf(target, plane, k), 128, std::size_t(rearrangedChromaSize(width)));
    }
}

// The template argument is what tells the formats apart inside a shared kernel, so it must match
// the row: the target's pair order for planarToInterleaved, the source's for interleavedToPlanar,
// the source's byte order for packedToPlanar.
constexpr SVxcKernelEntry kYuvRearrangeKernels[] = {
    { VxPixelFormatYUV420P, VxPixelFormatNV12, planarToInterleaved<false> },
    { VxPixelFormatYUV420P, VxPixelFormatNV21, planarToInterleaved<true> },
    { VxPixelFormatYUYV422, VxPixelFormatYUV420P, packedToPlanar<false> },
    { VxPixelFormatYUYV422, VxPixelFormatNV12, packedToInterleaved<false> },
    { VxPixelFormatYUYV422, VxPixelFormatNV21, packedToInterleaved<true> },
    { VxPixelFormatYUV422P, VxPixelFormatYUV420P, planar422To420 },
    { VxPixelFormatUYVY422, VxPixelFormatYUV420P, packedToPlanar<true> },
    { VxPixelFormatNV12, VxPixelFormatYUV420P, interleavedToPlanar<false> },
    { VxPixelFormatNV12, VxPixelFormatNV21, swapChroma },
    { VxPixelFormatNV21, VxPixelFormatYUV420P, interleavedToPlanar<true> },
    { VxPixelFormatNV21, VxPixelFormatNV12, swapChroma },
    { VxPixelFormatGRAY8, VxPixelFormatYUV420P, grayToYuv420p },
};

} // namespace

VxcConversionKernel VxcYuvRearrangeKernel(int sourceFormat, int targetFormat)
{
    return VxcKernelIn(kYuvRearrangeKernels, sourceFormat, targetFormat);
}

// Takes chroma from every row, where packedToPlanar takes it from one row of two: 4:2:2 halves
// only the width. It checks its pointers, size and images itself, which the kernels in the table
// do not do, so those need images that were checked before.
bool VxcConvertYuyv422ToYuv422p(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height)
{
    if (!source || !target || !VxcAcceptSize(width, height))
        return false;
    if (!VxcAcceptImages(VxcImageAreaOf(*source, VxPixelFormatYUYV422, width, height),
            VxcImageAreaOf(*target, VxPixelFormatYUV422P, width, height)))
        return false;
    for (int r = 0; r < height; ++r) {
        rearrangeRows().packed422ToPlanar(VxcRowOf(*source, 0, r), VxcRowOf(*target, 0, r), VxcRowOf(*target, 1, r),
            VxcRowOf(*target, 2, r), width, false);
    }
    return true;
}
