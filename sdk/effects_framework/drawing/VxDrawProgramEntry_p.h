#pragma once

#include "SQelResourceBinding.h"
#include "SVxDrawProgramEntry.h"
#include "VxResult.h"

#include <array>
#include <vector>

class CQelTexture;

// One draw of a shared program into a texture, as effects that draw a single picture make it.
struct SVxEntryDraw {
    const SVxDrawProgramEntry* entry = nullptr;
    CQelTexture* target = nullptr;
    // Premultiplied colour the target is cleared to first; without it the target keeps its pixels.
    bool clear = false;
    std::array<float, 4> clearColor {};
    // A texture whose mip levels are generated before the draw, or null.
    CQelTexture* generateMipmaps = nullptr;
    // x, y (rows from the top), width and height, for entries that test the scissor.
    bool scissor = false;
    std::array<std::int32_t, 4> scissorRect {};
    // Uploaded into new buffers of the entry's sizes; the uniform block goes to binding 0 for both
    // stages, the other bindings follow.
    const void* uniforms = nullptr;
    std::int32_t uniformSize = 0;
    const void* vertices = nullptr;
    std::int32_t vertexSize = 0;
    std::vector<SQelResourceBinding> bindings;
};

// A straight RGBA colour, its RGB times gain, premultiplied: the clear colour of a background.
std::array<float, 4> VxPremultipliedClearColor(const float* straight, float gain);

// Records and commits one command buffer: the mipmaps, then a pass over the whole target with the
// entry's pipeline, drawing its four-vertex strip or, with indices, its 42 indices. VxResultFailure
// when no context is current or a GPU object cannot be made.
VxResult VxDrawProgramEntry(const SVxEntryDraw& draw);
