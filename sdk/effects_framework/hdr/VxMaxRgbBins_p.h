#pragma once

#include <cstdint>

// One bin of the brightest-colour histogram: the value of the last pixel counted in it.
struct SVxMaxRgbBin {
    float value;
    std::uint32_t count;
};

constexpr int VxMaxRgbBinCount = 1024;
