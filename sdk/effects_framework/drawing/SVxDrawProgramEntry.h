#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "CQelSampler.h"
#include "CVxRefCountedObjBase.h"

#include <array>
#include <cstdint>

// One variant of a shared drawing program: its pipeline and the objects drawn with it. Static
// buffers are shared by the variants of a program. Uniform blocks and vertices change per draw, so
// the entry says only how large they are; every draw gets buffers of its own
// (CVxSharedDrawPrograms::NewUniformBuffer, NewVertexBuffer).
struct SVxDrawProgramEntry {
    CVxRefPtr<CQelGraphicsPipelineState> pipeline;
    // Prepared quads: 0 as is, 1 flipped vertically, 2 mirrored, 3 mirrored and flipped.
    std::array<CVxRefPtr<CQelBuffer>, 4> quads;
    // The prepared 16-bit index list of the smooth program.
    CVxRefPtr<CQelBuffer> indices;
    CVxRefPtr<CQelSampler> sampler;
    // The second texture's sampler of the set-alpha program.
    CVxRefPtr<CQelSampler> alphaSampler;
    std::int32_t uniformSize = 0;
    std::int32_t vertexSize = 0;
};
