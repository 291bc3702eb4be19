#pragma once

#include "SVxPathViewport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Replaces runs with rectangles that hold every non-zero byte of the mask (width x height, rows
// stride bytes apart, in its own pixels): for each band of `tile` rows, the runs of tile-wide
// columns that hold any, each as one rectangle. Drawing only those spares a software rasteriser
// the empty parts of a path's bounds, such as the space between lines of text.
void VxCoveredTiles(const std::uint8_t* mask, std::int32_t width, std::int32_t height, std::ptrdiff_t stride,
    std::int32_t tile, std::vector<SVxPathViewport>& runs);
