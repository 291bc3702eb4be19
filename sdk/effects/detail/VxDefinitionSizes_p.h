#pragma once

#include <cstdint>

// The working sizes of "definition" for a frame: small has 16 cells along the longer side (the
// statistics' grid), large is small times the power of two that brings it nearest the frame, so
// that halving large reaches small exactly.
struct SVxDefinitionSizes {
    std::uint32_t smallWidth = 1;
    std::uint32_t smallHeight = 1;
    std::uint32_t largeWidth = 1;
    std::uint32_t largeHeight = 1;
};

SVxDefinitionSizes VxDefinitionSizes(std::uint32_t width, std::uint32_t height);
