#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "CQelSampler.h"
#include "CVxRefCountedObjBase.h"

#include <array>
#include <cstdint>

// One variant of a shared drawing program: its pipeline and the objects drawn with it. Static
// buffers are shared by the variants of a program; the uniform block's size tells how large the
// buffer is that every draw gets of its own (CVxSharedDrawPrograms::NewUniformBuffer).
struct SVxDrawProgramEntry {
    CVxRefPtr<CQelGraphicsPipelineState> pipeline;
    // Prepared quads: 0 as is, 1 flipped vertically, 2 mirrored, 3 mirrored and flipped.
    std::array<CVxRefPtr<CQelBuffer>, 4> quads;
    CVxRefPtr<CQelSampler> sampler;
    std::int32_t uniformSize = 0;
};
