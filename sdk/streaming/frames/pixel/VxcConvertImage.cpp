#include "VxcConvertImage_p.h"

#include "VxcConversionKernels_p.h"
#include "VxcConversionPathTable.h"
#include "VxcImagePlane.h"
#include "VxcLog.h"

namespace {

constexpr int kScratchLineAlignment = 64;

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
        const std::uint32_t size = VxcImageBufferSize(format, width, height, kScratchLineAlignment);
        // A size of 0 means no pixels or an image too large to lay out: nothing a step could write.
        CVxAlignedBuffer& buffer = context->scratch[j % 2];
        if (size == 0 || !buffer.reserve(size))
            return false;
        SVxImagePlanes& intermediate = intermediates[j % 2];
        VxcLayoutImagePlanes(&intermediate, buffer.data(), format, width, height, kScratchLineAlignment);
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
    if (!source || !target)
        return false;
    return kernel(source, width, height, target, colorMatrix, range);
}
