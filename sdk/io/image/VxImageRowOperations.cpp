/*
 * Moves whole rows within or between images, one plane at a time. Each public function walks the
 * planes of the format, takes row bytes and row counts from the shared plane geometry and hands
 * the plane to a helper or to the copy routine. Padding after the row bytes is not moved by the
 * flip or the deinterlacer.
 */
#include "VxImageRowOperations.h"

#include "CVxMessageLogger.h"
#include "VxPlaneShapes_p.h"
#include "VxSwapBytes.h"
#include "VxcImagePlane.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

void flipPlane(std::uint8_t* data, int lineSize, int rowBytes, int rows)
{
    // Widening before abs() matters for INT_MIN, whose magnitude does not fit an int. Rows shorter
    // than the stride cannot overlap, as the swap requires.
    if (!data || rowBytes == 0 || std::abs(std::ptrdiff_t(lineSize)) < rowBytes)
        return;
    // With 5 rows, 0 swaps with 4 and 1 with 3, while row 2 stays; with 0 rows the loop does not
    // start.
    for (std::ptrdiff_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom)
        VxSwapBytes(data + top * lineSize, data + bottom * lineSize, std::size_t(rowBytes));
}

struct SPlaneView {
    std::uint8_t* data;
    std::ptrdiff_t lineSize;

    std::uint8_t* row(std::ptrdiff_t index) const { return data + index * lineSize; }
};

// memmove: in place, a kept row is copied onto itself.
void doubleField(SPlaneView source, SPlaneView target, int rowBytes, int rows, bool topField)
{
    if (!source.data || !target.data || rowBytes == 0)
        return;
    const std::ptrdiff_t firstRow = topField ? 0 : 1;
    // A pair reads and writes just its own two rows, so working in place never destroys a row that
    // a later pair needs.
    for (std::ptrdiff_t pair = 0; pair < rows / 2; ++pair) {
        const std::uint8_t* kept = source.row(2 * pair + firstRow);
        std::memmove(target.row(2 * pair), kept, std::size_t(rowBytes));
        std::memmove(target.row(2 * pair + 1), kept, std::size_t(rowBytes));
    }
    if (rows % 2 == 1 && topField)
        std::memmove(target.row(rows - 1), source.row(rows - 1), std::size_t(rowBytes));
}

bool deinterlaces(int format)
{
    return format != 4 && format != 5 && format != 17;
}

} // namespace

void VxCopyImage(const SVxImagePlanes* source, SVxImagePlanes* target, int format, int width, int height)
{
    VxcCopyImage(source, target, format, width, height);
}

void VxFlipImageVertically(SVxImagePlanes* planes, int format, int width, int height)
{
    if (!planes)
        return;
    for (int plane = 0; plane < VxPlaneShapes::planeCount(format); ++plane) {
        flipPlane(planes->data[plane], planes->lineSize[plane], VxPlaneShapes::rowBytes(format, width, plane),
            VxPlaneShapes::rows(format, height, plane));
    }
}

void VxDeinterlaceImage(
    const SVxImagePlanes* source, SVxImagePlanes* target, int format, bool topField, int width, int height)
{
    // Comes before the null check, so a refused format is logged even when a record is null.
    if (!deinterlaces(format)) {
        CVxMessageLogger().error("Deinterlace image can not support image format %d", format);
        return;
    }
    if (!source || !target)
        return;
    for (int plane = 0; plane < VxPlaneShapes::planeCount(format); ++plane) {
        int rowBytes = 0;
        VxcGetLineInfoForImagePlane(format, width, plane, &rowBytes, nullptr, 1);
        // The field is chosen by the plane's own row numbers, so a half-height chroma plane
        // alternates its own rows.
        const int rows = VxcGetActualHeightForImagePlane(format, height, plane);
        doubleField({ source->data[plane], source->lineSize[plane] }, { target->data[plane], target->lineSize[plane] },
            rowBytes, rows, topField);
    }
}
