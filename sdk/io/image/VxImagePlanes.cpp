/*
 * Turns the per-format plane shapes into buffer sizes, plane pointers and row offsets. The size
 * query and the fill share one extent calculation, so a buffer of the reported size fits the
 * planes that the fill lays out one after another. Moving to a row needs no buffer size, just the
 * line sizes already in the record.
 */
#include "SVxImagePlanes.h"

#include "VxPlaneShapes_p.h"

#include <climits>
#include <cstddef>

namespace {

struct SPlaneExtent {
    std::int64_t lineSize; // exact, so that a line too long for the record is seen
    int rows;
};

SPlaneExtent planeExtent(int format, int width, int height, int alignment, int plane)
{
    const std::int64_t bytes = VxPlaneShapes::exactRowBytes(format, width, plane);
    return { VxPlaneShapes::exactAlignedRowSize(bytes, alignment), VxPlaneShapes::rows(format, height, plane) };
}

// Slots past a format's planes move like its plane 1, so a format with halved chroma moves them
// by half rows too.
bool movesByHalfRows(int format, int plane)
{
    const int shapePlane = VxPlaneShapes::isPlane(format, plane) ? plane : 1;
    return VxPlaneShapes::isPlane(format, shapePlane) && VxPlaneShapes::shape(format, shapePlane).halvedHeight;
}

} // namespace

int VxPlaneCountOfPixelFormat(int format)
{
    return VxPlaneShapes::planeCount(format);
}

int VxPlaneHeightOfPixelFormat(int format, int height, int plane)
{
    return VxPlaneShapes::rows(format, height, plane);
}

int VxPlaneWidthOfPixelFormat(int format, int width, int plane)
{
    return VxPlaneShapes::samples(format, width, plane);
}

std::uint32_t VxImageBufferSize(int format, int width, int height, int alignment)
{
    std::uint64_t total = 0;
    for (int plane = 0; plane < VxPlaneShapes::planeCount(format); ++plane) {
        const SPlaneExtent extent = planeExtent(format, width, height, alignment, plane);
        // A line that does not fit the record's int would be laid out as 0 bytes.
        if (extent.lineSize > INT_MAX)
            return 0;
        // The sum cannot wrap: four planes at most, each with a line size and a row count that fit
        // an int, stay below 64 bits.
        total += std::uint64_t(extent.lineSize) * std::uint64_t(extent.rows);
    }
    return total <= UINT32_MAX ? std::uint32_t(total) : 0;
}

void VxFillImagePlanes(SVxImagePlanes* planes, std::uint8_t* buffer, int format, int width, int height, int alignment)
{
    if (!planes)
        return;
    *planes = SVxImagePlanes();
    std::size_t offset = 0;
    for (int plane = 0; plane < VxPlaneShapes::planeCount(format); ++plane) {
        const SPlaneExtent extent = planeExtent(format, width, height, alignment, plane);
        // A line too long for an int becomes 0, so its plane takes no space and the next one
        // starts at the same offset.
        const int lineSize = VxPlaneShapes::fitsIntOrZero(extent.lineSize);
        planes->lineSize[plane] = lineSize;
        if (buffer)
            planes->data[plane] = buffer + offset;
        // For YUV420P at 5 by 3 with alignment 4, the lines are 8, 4 and 4 bytes and the planes
        // start at 0, 24 and 32.
        offset += std::size_t(lineSize) * std::size_t(extent.rows);
    }
}

void VxOffsetImagePlanes(const SVxImagePlanes* source, int format, int row, SVxImagePlanes* target)
{
    if (!source || !target)
        return;
    for (int plane = 0; plane < 4; ++plane) {
        const int lineSize = source->lineSize[plane];
        // An odd row rounds down: in YUV420P, rows 4 and 5 both lead to chroma row 2.
        const int planeRow = movesByHalfRows(format, plane) ? row >> 1 : row;
        // Both fields are read before the target is written, so source and target may be one
        // record.
        std::uint8_t* data = source->data[plane];
        target->lineSize[plane] = lineSize;
        target->data[plane] = data ? data + std::ptrdiff_t(planeRow) * lineSize : nullptr;
    }
}
