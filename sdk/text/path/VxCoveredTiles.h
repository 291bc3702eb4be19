#pragma once

#include "SVxPathViewport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The tiles of a mask (width x height, rows stride bytes apart, in its own pixels) that hold
// coverage, as rectangles: for each band of `tile` rows, each run of tile-wide columns that are
// partly covered goes to partial, each run of fully covered ones (every byte 255) to full. Drawing
// only those spares a software rasteriser the empty parts of a path's bounds, such as the space
// between lines of text, and the mask lookups inside it.
void VxCoveredTiles(const std::uint8_t* mask, std::int32_t width, std::int32_t height, std::ptrdiff_t stride,
    std::int32_t tile, std::vector<SVxPathViewport>& partial, std::vector<SVxPathViewport>& full);
