#pragma once

#include <array>
#include <cstdint>
#include <vector>

// How the lut effect turns a colour table into what its shaders read. Each works on whatever the
// reader or the image gave, sorted or not, finite or not, and touches nothing outside its inputs
// and its result.

// The cube texture of N levels per axis: N^2 x N RGBA8 texels, the reader's RGB triplet number
// r N^2 + j at texel (j, r) with alpha 255, so texel (g N + b, r) holds the colour of levels
// (r, g, b). samples holds 3 N^3 bytes.
std::vector<std::uint8_t> VxLutCubeTexels(const std::uint8_t* samples, std::uint32_t levels);

// The 256-entry shaper: entry j the texture coordinate along an axis, between level centres, of
// the value j / 255 among the levels' input values; held at the last centre beyond the last value.
std::array<std::uint8_t, 256> VxLutShaper(const float* levels, std::uint32_t count);

// Whether the input values run evenly from 0 to 1 (within 2^-9), so that no shaper is needed.
bool VxLutLevelsUniform(const float* levels, std::uint32_t count);

// Tiles per side of a square LUT image of the width: the whole cube root of the width (8 for 512,
// 4 for 64), else 0 for an image that is no such table.
std::uint32_t VxImageLutTiles(std::uint32_t width);
