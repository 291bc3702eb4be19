#pragma once

#include <cstdint>

// The indexed draw of a render state's quads (six indices over each particle's four vertices):
// how many indices are drawn, how many the shared index buffer must hold (whole blocks of 1024
// quads) and whether they are 16-bit. A device without 32-bit indices draws only the first 10922
// particles of a larger state.
struct SVxParticleIndexPlan {
    std::uint32_t count = 0;
    std::uint32_t capacity = 0;
    bool shortIndices = true;
};

SVxParticleIndexPlan VxPlanParticleIndices(std::uint32_t vertexCount, bool uint32Indices);
