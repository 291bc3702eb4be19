/*
 * Places one plane inside a larger one, row by row. The sizes are checked before the first byte is
 * written; rows outside the picture are then filled whole, the others as left border, pixels and
 * right border.
 */
#include "VxcCopyWithBorder.h"

#include <cstddef>
#include <cstring>

bool copyWithBorder(std::uint8_t* destination, int destinationWidth, int destinationHeight, int destinationLineSize,
    const std::uint8_t* source, int sourceWidth, int sourceHeight, int sourceLineSize, int left, int top,
    int bytesPerPixel, std::uint8_t fill)
{
    // Left and top are compared with the spare room, so left + sourceWidth is not computed before
    // it is known to fit; a 6-wide source in a 10-wide destination allows left up to 4.
    if (destinationWidth < sourceWidth || destinationHeight < sourceHeight || left < 0 || top < 0
        || destinationLineSize < destinationWidth * bytesPerPixel || sourceLineSize < sourceWidth * bytesPerPixel
        || destinationWidth - sourceWidth < left || destinationHeight - sourceHeight < top)
        return false;
    const std::size_t leftBytes = static_cast<std::size_t>(left) * bytesPerPixel;
    const std::size_t rowBytes = static_cast<std::size_t>(sourceWidth) * bytesPerPixel;
    for (int row = 0; row < destinationHeight; ++row) {
        std::uint8_t* out = destination + static_cast<std::ptrdiff_t>(row) * destinationLineSize;
        if (row < top || row >= top + sourceHeight) {
            std::memset(out, fill, static_cast<std::size_t>(destinationLineSize));
            continue;
        }
        std::memset(out, fill, leftBytes);
        std::memcpy(out + leftBytes, source + static_cast<std::ptrdiff_t>(row - top) * sourceLineSize, rowBytes);
        // Runs to the line size, not the width; the check above keeps the subtraction from
        // wrapping.
        std::memset(
            out + leftBytes + rowBytes, fill, static_cast<std::size_t>(destinationLineSize) - leftBytes - rowBytes);
    }
    return true;
}
