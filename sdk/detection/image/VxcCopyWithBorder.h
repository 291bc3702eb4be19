#pragma once

#include <cstdint>

// One plane placed at (left, top) inside a larger one whose other bytes, line tails included, are
// the fill byte. False, writing nothing, when the source does not fit there or a line size is
// shorter than its row.
bool copyWithBorder(std::uint8_t* destination, int destinationWidth, int destinationHeight, int destinationLineSize,
    const std::uint8_t* source, int sourceWidth, int sourceHeight, int sourceLineSize, int left, int top,
    int bytesPerPixel, std::uint8_t fill);
