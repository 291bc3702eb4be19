#include "VxcHandCropCut.h"

#include "VxPixelFormat.h"
#include "VxcImagePlane.h"
#include "VxcLog.h"

#include <algorithm>
#include <cstring>

namespace {

bool isPlanarHandFormat(int format)
{
    return format == VxPixelFormatYUV420P || format == VxPixelFormatNV12 || format == VxPixelFormatNV21;
}

// How many bytes of a plane's row x pixels of the picture take, and which row a picture row is in.
struct SHandPlaneScale {
    int bytesOf(int pixels) const { return halfColumns ? (pixels / 2) * bytesPerSample : pixels * bytesPerSample; }
    int rowOf(int row) const { return halfRows ? row / 2 : row; }

    int bytesPerSample;
    bool halfColumns;
    bool halfRows;
    std::uint8_t fill;
};

SHandPlaneScale handPlaneScale(int format, int plane)
{
    if (!isPlanarHandFormat(format))
        return { 4, false, false, 0 };
    if (plane == 0)
        return { 1, false, false, 0 };
    // Black: the chroma of zero luma.
    return { format == VxPixelFormatYUV420P ? 1 : 2, true, true, 128 };
}

void copyPlaneIntoBorder(const SHandPlaneScale& scale, std::uint8_t* destination, int destinationLineSize,
    int destinationRows, const std::uint8_t* source, int sourceLineSize, int width, int height, int borderLeft,
    int borderTop)
{
    std::memset(destination, scale.fill, static_cast<std::size_t>(destinationLineSize) * destinationRows);
    const int rows = scale.rowOf(height);
    const int rowBytes = scale.bytesOf(width);
    std::uint8_t* target = destination + static_cast<std::ptrdiff_t>(scale.rowOf(borderTop)) * destinationLineSize
        + scale.bytesOf(borderLeft);
    for (int row = 0; row < rows; ++row)
        std::memcpy(target + static_cast<std::ptrdiff_t>(row) * destinationLineSize,
            source + static_cast<std::ptrdiff_t>(row) * sourceLineSize, static_cast<std::size_t>(rowBytes));
}

} // namespace

bool VxcCutHandCrop(const SVxImagePlanes& image, int width, int height, int pixelFormat,
    const VxcHandCropRegion& region, VxcImageBuffer* borderBuffer, VxcCropImage* picture)
{
    const bool planar = isPlanarHandFormat(pixelFormat);
    const int bytesPerPixel = planar ? 1 : 4;
    SVxcRect clipped { std::min(std::max(region.crop.left, 0), width - 1),
        std::min(std::max(region.crop.top, 0), height - 1), std::max(std::min(region.crop.right, width - 1), 0),
        std::max(std::min(region.crop.bottom, height - 1), 0) };
    if (planar) {
        clipped.left &= ~1;
        clipped.top &= ~1;
        clipped.right = (clipped.right - 1) | 1;
        clipped.bottom = (clipped.bottom - 1) | 1;
    }
    picture->valid = false;
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom)
        return true;
    SVxImagePlanes view = image;
    cropPlanes(image, clipped, pixelFormat, &view);
    const int w = clipped.right - clipped.left + 1;
    const int h = clipped.bottom - clipped.top + 1;
    if (!region.needsBorder) {
        *picture = { view, w, h, pixelFormat, clipped.left, clipped.top, true };
        return true;
    }
    VxcImageBuffer& buffer = *borderBuffer;
    if (!buffer.ensureCapacity(region.borderedWidth + 5, region.borderedHeight + 5, { pixelFormat })) {
        VxcLogLine* line = nullptr;
        VxcLogLineAppend(VxcLogLineError(&line), "alloc edge buffer failed.");
        VxcReleaseLogLine(&line);
        return false;
    }
    if (!buffer.setGeometry(pixelFormat, region.borderedWidth, region.borderedHeight))
        return true;
    if (region.borderedWidth < w || region.borderedHeight < h
        || buffer.planes.lineSize[0] < region.borderedWidth * bytesPerPixel
        || image.lineSize[0] < w * bytesPerPixel || region.borderedWidth - w < region.borderLeft
        || region.borderedHeight - h < region.borderTop)
        return true;
    // The chroma planes too: a colour network must not see what the buffer held before.
    for (int plane = 0; plane < VxcPlaneCountOfPixFmt(pixelFormat); ++plane) {
        copyPlaneIntoBorder(handPlaneScale(pixelFormat, plane), buffer.planes.data[plane], buffer.planes.lineSize[plane],
            VxcGetActualHeightForImagePlane(pixelFormat, region.borderedHeight, plane), view.data[plane],
            view.lineSize[plane], w, h, region.borderLeft, region.borderTop);
    }
    *picture = { buffer.planes, region.borderedWidth, region.borderedHeight, pixelFormat, clipped.left - region.borderLeft,
        clipped.top - region.borderTop, true };
    return true;
}

