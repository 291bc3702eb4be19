#pragma once

#include "CQelTexture.h"

#include <cstdint>
#include <vector>

// The weights of the shadows, midtones and highlights along luma 0 to 1, count texels of RGBA8
// (count at least 2): red exp(-x^2 / 2a^2) for shadows of width a, blue exp(-(1-x)^2 / 2b^2) for
// highlights of width b, green what both leave of 1, alpha 255; luma 0 is pure shadow and luma 1
// pure highlight.
std::vector<std::uint8_t> VxToneWeightTexels(std::uint32_t count, float shadowWidth, float highlightWidth);

// Those texels as a count x 1 texture of the current QELA context, null without one. Tone-split
// colour corrections look a pixel's weights up in it by luma.
CVxRefPtr<CQelTexture> CreateToneWeightTexture(std::uint32_t count, float shadowWidth, float highlightWidth);
