#pragma once

#include <cstddef>
#include <vector>

// One draw of a pass: the points from first on, padded by filler points to size, a batch size the
// shaders are compiled for.
struct SVxWarpBatch {
    std::size_t first = 0;
    std::size_t size = 0;
    std::size_t fillers = 0;
};

// Batches of up to largest points over count points, the last one rounded up to a multiple of step
// (distortion: 50 and 5; zoom: 10 and 2).
std::vector<SVxWarpBatch> VxPlanWarpBatches(std::size_t count, std::size_t largest, std::size_t step);
