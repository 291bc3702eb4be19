#pragma once

#include "SCpuImage.h"
#include "SVxParticleRenderState.h"

#include <vector>

// The particle programs on the processor: each particle's quad at a time from its birth record,
// drawn with a white sprite, blended premultiplied over a picture whose pixels are scene units
// (origin at the centre, y upward).
struct SParticleDraw {
    const SVxParticleRenderState* state = nullptr;
    std::vector<const SVxParticle*> particles;
};

struct SParticleReference {
    SCpuImage picture;
    // Pixels near a quad's edge, where rasterisation rules decide; not compared.
    std::vector<bool> uncertain;
};

SParticleReference DrawParticleReference(
    const SCpuImage& background, const std::vector<SParticleDraw>& draws, float time, float opacity, float gain);
