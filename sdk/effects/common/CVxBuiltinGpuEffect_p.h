#pragma once

#include "CVxBaseGPUVideoEffect.h"

class CQelContext;

// The renderer start every built-in GPU effect shares: the GPU base's check (its failure returned
// unchanged), then VxResultFailure without a current context, then the effect's own samplers,
// buffers and textures in that context.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxBuiltinGpuEffect : public CVxBaseGPUVideoEffect {
protected:
    VxResult InitRenderer() final;
    // Replaces whatever the holders held before.
    virtual VxResult InitGpuObjects(CQelContext& context) = 0;
};
