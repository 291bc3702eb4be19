#pragma once

#include "VxOpenGL.h"

#include <cstdint>
#include <vector>

class CQelTexture;

// The GL name of one of the benchmarks' back end textures.
GLuint benchTextureName(const CQelTexture* texture);
// The texture's RGBA8 texels, bottom row first, read through the back end's framebuffer; between
// BeginExternalGL and EndExternalGL.
std::vector<std::uint8_t> benchReadTexels(GLuint texture, int width, int height);
// The pixels whose channels differ by more than two levels; b may be a single pixel, which each
// pixel of a is held to. Every pixel of a when the sizes differ otherwise.
int benchDifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);
