/*
 * Moves plane pointers to a rectangle, adjusts rectangles to even sizes and copies rows with
 * padding. Cropping copies no pixels: the result points into the source image and shares its line
 * sizes, so it lives only as long as that image's memory.
 */
#include "VxcImageRects.h"

#include "VxPixelFormat.h"

#include <cstddef>
#include <cstring>

namespace {

// A missing plane stays null instead of turning into a small invalid address.
std::uint8_t* offsetPlane(std::uint8_t* plane, int row, int lineSize, int byteColumn)
{
    if (!plane)
        return nullptr;
    return plane + static_cast<std::ptrdiff_t>(row) * lineSize + byteColumn;
}

int evenLowered(int value)
{
    return value & ~1;
}

// Right and bottom are inclusive, so beside an even left an odd right gives an even width: 4 to 10
// becomes 4 to 9, six pixels.
SVxcRect withOddEnds(SVxcRect rect)
{
    if (rect.right % 2 == 0)
        --rect.right;
    if (rect.bottom % 2 == 0)
        --rect.bottom;
    return rect;
}

} // namespace

void cropPlanes(const SVxImagePlanes& image, const SVxcRect& rect, int format, SVxImagePlanes* result)
{
    const bool semiPlanar = format == VxPixelFormatNV12 || format == VxPixelFormatNV21;
    const bool planar = format == VxPixelFormatYUV420P;
    const int lumaBytesPerPixel = semiPlanar || planar ? 1 : 4;
    result->data[0] = offsetPlane(image.data[0], rect.top, image.lineSize[0], rect.left * lumaBytesPerPixel);
    result->lineSize[0] = image.lineSize[0];
    if (semiPlanar) {
        // Interleaved chroma has two bytes for two columns, so the byte offset equals left;
        // separate planes below need half. Left 10 and top 6 give row 3 with byte 10 here, byte 5
        // there.
        result->data[1] = offsetPlane(image.data[1], rect.top / 2, image.lineSize[1], rect.left);
        result->lineSize[1] = image.lineSize[1];
    }
    if (planar) {
        for (int plane = 1; plane <= 2; ++plane) {
            result->data[plane] = offsetPlane(image.data[plane], rect.top / 2, image.lineSize[plane], rect.left / 2);
            result->lineSize[plane] = image.lineSize[plane];
        }
    }
}

// Left 5 and right 10 become 6 to 9 here, but 4 to 9 in evenRect.
SVxcRect evenRectInward(SVxcRect rect)
{
    rect.left = rect.left < 0 ? 0 : rect.left + (rect.left & 1);
    rect.top = rect.top < 0 ? 0 : rect.top + (rect.top & 1);
    return withOddEnds(rect);
}

SVxcRect evenRect(SVxcRect rect)
{
    rect.left = rect.left < 0 ? 0 : evenLowered(rect.left);
    rect.top = rect.top < 0 ? 0 : evenLowered(rect.top);
    return withOddEnds(rect);
}

void copyRowsWithFill(std::uint8_t* destination, int destinationRows, int destinationLineSize,
    const std::uint8_t* source, int sourceWidth, int sourceRows, int sourceLineSize, std::uint8_t fill,
    int bytesPerPixel)
{
    const std::size_t rowBytes = static_cast<std::size_t>(sourceWidth) * bytesPerPixel;
    for (int row = 0; row < destinationRows; ++row) {
        std::uint8_t* out = destination + static_cast<std::ptrdiff_t>(row) * destinationLineSize;
        std::size_t copied = 0;
        if (row < sourceRows) {
            std::memcpy(out, source + static_cast<std::ptrdiff_t>(row) * sourceLineSize, rowBytes);
            copied = rowBytes;
        }
        // The pixel row must not be longer than the destination line, or this unsigned difference
        // would wrap.
        std::memset(out + copied, fill, static_cast<std::size_t>(destinationLineSize) - copied);
    }
}
