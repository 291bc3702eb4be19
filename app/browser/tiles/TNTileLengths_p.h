#pragma once

#include <cstdint>

// How long the item of a tile dropped on the timeline lasts, in microseconds.
constexpr std::int64_t kTransitionTileLength = 1000000;
constexpr std::int64_t kMaterialTileLength = 3000000;
