#pragma once

#include "CVxOpenGLFunctionTable.h"

// The memory barriers that make earlier writes visible: to buffer reads (vertex, index, uniform,
// command, pixel, buffer update and storage) and to texture reads (fetches, image access, texture
// updates and framebuffers).
constexpr GLbitfield kQelOglBufferBarrierBits = 0x7207;
constexpr GLbitfield kQelOglTextureBarrierBits = 0x528;
