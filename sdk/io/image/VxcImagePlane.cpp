#include "VxcImagePlane.h"

#include "CVxMessageLogger.h"
#include "VxPlaneShapes_p.h"

#include <cstddef>
#include <cstring>

namespace {

void copyPlane(
    const std::uint8_t* source, int sourceLineSize, std::uint8_t* target, int targetLineSize, int rowBytes, int rows)
{
    if (!source || !target || rowBytes == 0)
        return;
    if (sourceLineSize == rowBytes && targetLineSize == rowBytes) {
        std::memcpy(target, source, std::size_t(rowBytes) * std::size_t(rows));
        return;
    }
    for (std::ptrdiff_t row = 0; row < rows; ++row)
        std::memcpy(target + row * targetLineSize, source + row * sourceLineSize, std::size_t(rowBytes));
}

} // namespace

void VxcGetLineInfoForImagePlane(int format, int width, int plane, int* rowBytes, int* alignedLineSize, int alignment)
{
    if (!rowBytes && !alignedLineSize)
        return;
    const int planeCount = VxPlaneShapes::planeCount(format);
    if (planeCount == 0)
        CVxMessageLogger().error("VxcGetLineInfoForImagePlane(): Invalid pixel format!");
    const int bytes = VxPlaneShapes::rowBytes(format, width, planeCount == 1 ? 0 : plane);
    if (rowBytes)
        *rowBytes = bytes;
    if (alignedLineSize)
        *alignedLineSize = VxPlaneShapes::alignedRowSize(bytes, alignment);
}

int VxcGetActualHeightForImagePlane(int format, int height, int plane)
{
    if (VxPlaneShapes::planeCount(format) == 0)
        CVxMessageLogger().error("VxcGetActualHeightForImagePlane(): Invalid pixel format!");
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
