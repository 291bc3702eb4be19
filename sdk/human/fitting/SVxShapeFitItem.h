#pragma once

#include <array>
#include <cstdint>
#include <vector>

// One fitting job of a parallel fit: the 2D points of one face or hand in, its fitted vertices and
// pose out.
struct SVxShapeFitItem {
    std::int32_t id = 0; // key of the model's per-face state
    std::vector<float> points; // x, y pairs in pixels of the oriented frame
    std::vector<float> weights; // one per point
    std::array<float, 3> startAngles {}; // radians: pitch, yaw, -roll
    std::vector<float> vertices; // out: x, y, z triples
    std::array<float, 3> translation {}; // out
    std::array<float, 3> rotation {}; // out: about x, y, z in radians
};

// An input of the batch fit of the warp effects.
struct SVxShapeBatchItem {
    std::int32_t id = 0;
    std::vector<float> points;
    std::vector<float> weights;
};

// An output of the batch fit.
struct SVxShapeBatchResult {
    std::int32_t id = 0;
    std::vector<float> vertices;
    std::array<float, 3> translation {};
    std::array<float, 3> rotation {};
};
