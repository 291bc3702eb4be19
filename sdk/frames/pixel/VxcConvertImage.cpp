#include "VxcConvertImage_p.h"

#include "VxcConversionKernels_p.h"
#include "VxcConversionPathTable.h"
#include "VxcImageCheck_p.h"
#include "VxcImagePlane.h"
#include "VxcLog.h"

namespace {

constexpr int kScratchLineAlignment = 64;

// Lays out an intermediate image in a slot of the context, growing the slot when it is too small.
bool layoutIntermediate(VxcConvertContext& context, int slot, int format, int width, int height, SVxImagePlanes& planes)
{
    const std::uint32_t size = VxcImageBufferSize(format, width, height, kScratchLineAlignment);
    // A size of 0 means no pixels or an image too large to lay out: nothing a step could write.
    CVxAlignedBuffer& buffer = context.scratch[slot];
    if (size == 0 || !buffer.reserve(size))
        return false;
    VxcLayoutImagePlanes(&planes, buffer.data(), format, width, height, kScratchLineAlignment);
    return true;
}

// Paths through intermediate formats run band by band, so that each intermediate band is still in
// the cache when the next step reads it. Bands start on even rows: every kernel works on row pairs.
constexpr int kBandBytes = 128 * 1024;

int bandRowsOf(int width)
{
    const int rows = kBandBytes / (4 * (width > 0 ? width : 1));
    return rows > 2 ? rows & ~1 : 2;
}

// A path that ends in RGBA to ARGB or BGRA runs its last two steps as one kernel, which writes the
// same bytes without the RGBA image between them.
struct SRoute {
    int beforeRgba; // the format converted to RGBA
    VxcConversionKernel throughRgba; // null for a path walked step by step
};

SRoute routeOf(const SVxcConversionPath& path)
{
    const int count = VxcIntermediateCount(path);
    if (path.via[count - 1] != VxPixelFormatRGBA)
        return { VxPixelFormatNone, nullptr };
    const int before = count == 2 ? path.via[0] : path.source;
    return { before, VxcKernelThroughRgba(before, path.target) };
}

bool convertBand(VxcConvertContext& context, const SVxcConversionPath& path, const SRoute& route,
    const SVxImagePlanes& source, int width, int height, SVxImagePlanes& target, int colorMatrix, int range)
{
    if (!route.throughRgba) {
        return VxcConvertAlongPath(&context, &source, path.source, width, height, &target, path.target, colorMatrix,
            range, VxcConvertImageDirect);
    }
    SVxImagePlanes intermediate;
    const SVxImagePlanes* current = &source;
    if (route.beforeRgba != path.source) {
        if (!layoutIntermediate(context, 0, route.beforeRgba, width, height, intermediate)
            || !VxcConvertImageDirect(
                &source, path.source, width, height, &intermediate, route.beforeRgba, colorMatrix, range))
            return false;
        current = &intermediate;
    }
    route.throughRgba(*current, width, height, target, colorMatrix, range);
    return true;
}

bool convertInBands(VxcConvertContext& context, const SVxcConversionPath& path, const SVxImagePlanes& source, int width,
    int height, const SVxImagePlanes& target, int colorMatrix, int range)
{
    // Bands are checked one by one as they are converted; a target that overlaps a later band of
    // the source would be written before that band is read.
    if (!VxcAcceptSize(width, height)
        || !VxcAcceptImages(
            VxcImageAreaOf(source, path.source, width, height), VxcImageAreaOf(target, path.target, width, height)))
        return false;
    if (width == 0 || height == 0)
        return true;
    const SRoute route = routeOf(path);
    const int bandRows = bandRowsOf(width);
    for (int top = 0; top < height; top += bandRows) {
        SVxImagePlanes sourceBand;
        SVxImagePlanes targetBand;
        VxOffsetImagePlanes(&source, path.source, top, &sourceBand);
        VxOffsetImagePlanes(&target, path.target, top, &targetBand);
        const int rows = height - top < bandRows ? height - top : bandRows;
        if (!convertBand(context, path, route, sourceBand, width, rows, targetBand, colorMatrix, range))
            return false;
    }
    return true;
}

} // namespace

void VxcReleaseConvertContext(VxcConvertContext* context)
{
    if (!context)
        return;
    for (CVxAlignedBuffer& buffer : context->scratch)
        buffer.release();
}

bool VxcConvertAlongPath(VxcConvertContext* context, const SVxImagePlanes* source, int sourceFormat, int width,
    int height, SVxImagePlanes* target, int targetFormat, int colorMatrix, int range, VxcConversionStep step)
{
    if (sourceFormat == targetFormat) {
        VxcCopyImage(source, target, sourceFormat, width, height);
        return true;
    }
    const SVxcConversionPath* path = VxcFindConversionPath(sourceFormat, targetFormat);
    if (!path) {
        VxcLogf("Pixel format conversion from %d to %d is not supported!", sourceFormat, targetFormat);
        return false;
    }
    const int intermediateCount = VxcIntermediateCount(*path);
    if (intermediateCount > 0 && !context)
        return false;

    SVxImagePlanes intermediates[2];
    const SVxImagePlanes* current = source;
    int currentFormat = sourceFormat;
    for (int j = 0; j < intermediateCount; ++j) {
        const int format = path->via[j];
        SVxImagePlanes& intermediate = intermediates[j % 2];
        if (!layoutIntermediate(*context, j % 2, format, width, height, intermediate))
            return false;
        if (!step(current, currentFormat, width, height, &intermediate, format, colorMatrix, range))
            return false;
        current = &intermediate;
        currentFormat = format;
    }
    return step(current, currentFormat, width, height, target, targetFormat, colorMatrix, range);
}

bool VxcConvertImage(VxcConvertContext* context, const SVxImagePlanes* source, int sourceFormat, int width, int height,
    SVxImagePlanes* target, int targetFormat, int colorMatrix, int range)
{
    const SVxcConversionPath* path = VxcFindConversionPath(sourceFormat, targetFormat);
    if (path && VxcIntermediateCount(*path) > 0 && context && source && target)
        return convertInBands(*context, *path, *source, width, height, *target, colorMatrix, range);
    return VxcConvertAlongPath(
        context, source, sourceFormat, width, height, target, targetFormat, colorMatrix, range, VxcConvertImageDirect);
}

bool VxcConvertImageDirect(const SVxImagePlanes* source, int sourceFormat, int width, int height,
    SVxImagePlanes* target, int targetFormat, int colorMatrix, int range)
{
    const SVxcConversionPath* path = VxcFindConversionPath(sourceFormat, targetFormat);
    const VxcConversionKernel kernel
        = path && VxcIntermediateCount(*path) == 0 ? VxcFindConversionKernel(sourceFormat, targetFormat) : nullptr;
    if (!kernel) {
        VxcLogf("Direct pixel format conversion from %d to %d is not supported!", sourceFormat, targetFormat);
        return false;
    }
    if (!source || !target || !VxcAcceptSize(width, height))
        return false;
    if (!VxcAcceptImages(
            VxcImageAreaOf(*source, sourceFormat, width, height), VxcImageAreaOf(*target, targetFormat, width, height)))
        return false;
    kernel(*source, width, height, *target, colorMatrix, range);
    return true;
}
