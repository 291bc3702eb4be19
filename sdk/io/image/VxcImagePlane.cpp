/*
 * Serves plane geometry, layout and copying by delegating the arithmetic to the shared plane
 * shapes. The geometry, layout and size functions first pass the format through one reporting
 * helper, which writes a message when it has no planes, and then carry on with the normal
 * calculation. The copy and the flipped view loop over the planes instead, so such a format
 * silently does nothing there.
 */
#include "VxcImagePlane.h"

#include "VxDebugOutput.h"
#include "VxPlaneShapes_p.h"

#include <climits>
#include <cstddef>
#include <cstring>

namespace {

void copyPlane(
    const std::uint8_t* source, int sourceLineSize, std::uint8_t* target, int targetLineSize, int rowBytes, int rows)
{
    if (!source || !target || rowBytes == 0)
        return;
    // Without padding on either side the rows are contiguous and one copy covers them. A negative
    // line size never equals the row bytes, so bottom-up images take the loop below.
    if (sourceLineSize == rowBytes && targetLineSize == rowBytes) {
        std::memcpy(target, source, std::size_t(rowBytes) * std::size_t(rows));
        return;
    }
    // The signed, pointer-sized index keeps the offset of a negative line size correct and avoids
    // an int overflow in large planes.
    for (std::ptrdiff_t row = 0; row < rows; ++row)
        std::memcpy(target + row * targetLineSize, source + row * sourceLineSize, std::size_t(rowBytes));
}

// The plane count; a format without planes is reported with the calling routine's own message.
int planeCountOrReport(int format, const char* message)
{
    const int planeCount = VxPlaneShapes::planeCount(format);
    if (planeCount == 0)
        VxPlatformDebugOutput(message);
    return planeCount;
}

} // namespace

int VxcPlaneCountOfPixFmt(int format)
{
    return planeCountOrReport(format, "VxcPlaneCountOfPixFmt(): Invalid pixel format!");
}

void VxcGetLineInfoForImagePlane(int format, int width, int plane, int* rowBytes, int* alignedLineSize, int alignment)
{
    if (!rowBytes && !alignedLineSize)
        return;
    const int planeCount = planeCountOrReport(format, "VxcGetLineInfoForImagePlane(): Invalid pixel format!");
    // A single-plane format uses plane 0 whatever index was asked for; otherwise an index past the
    // planes gives 0 bytes.
    const int bytes = VxPlaneShapes::rowBytes(format, width, planeCount == 1 ? 0 : plane);
    if (rowBytes)
        *rowBytes = bytes;
    if (alignedLineSize)
        *alignedLineSize = VxPlaneShapes::alignedRowSize(bytes, alignment);
}

int VxcGetActualHeightForImagePlane(int format, int height, int plane)
{
    // Called for its report alone; the row count below does not depend on it.
    planeCountOrReport(format, "VxcGetActualHeightForImagePlane(): Invalid pixel format!");
    return VxPlaneShapes::rows(format, height, plane);
}

void VxcCopyImage(const SVxImagePlanes* source, SVxImagePlanes* target, int format, int width, int height)
{
    if (!source || !target)
        return;
    for (int plane = 0; plane < VxPlaneShapes::planeCount(format); ++plane) {
        copyPlane(source->data[plane], source->lineSize[plane], target->data[plane], target->lineSize[plane],
            VxPlaneShapes::rowBytes(format, width, plane), VxPlaneShapes::rows(format, height, plane));
    }
}

void VxcLayoutImagePlanes(
    SVxImagePlanes* planes, std::uint8_t* buffer, int format, int width, int height, int alignment)
{
    if (!planes)
        return;
    VxcPlaneCountOfPixFmt(format);
    VxFillImagePlanes(planes, buffer, format, width, height, alignment);
}

std::uint32_t VxcImageBufferSize(int format, int width, int height, int alignment)
{
    VxcPlaneCountOfPixFmt(format);
    return VxImageBufferSize(format, width, height, alignment);
}

void VxcFlipImageVertically(const SVxImagePlanes* source, int format, int height, SVxImagePlanes* target)
{
    if (!source || !target)
        return;
    for (int plane = 0; plane < VxPlaneShapes::planeCount(format); ++plane) {
        std::uint8_t* const data = source->data[plane];
        const int lineSize = source->lineSize[plane];
        const int rows = VxPlaneShapes::rows(format, height, plane);
        // Negating INT_MIN overflows an int, so this plane is emptied instead.
        if (lineSize == INT_MIN) {
            target->data[plane] = nullptr;
            target->lineSize[plane] = 0;
            continue;
        }
        // With a line size of 64 and 3 rows, the pointer moves 128 bytes on and the step becomes
        // -64. Flipping that view again moves back 128 and restores the original.
        target->data[plane] = data && rows > 0 ? data + std::ptrdiff_t(lineSize) * (rows - 1) : data;
        target->lineSize[plane] = -lineSize;
    }
}
