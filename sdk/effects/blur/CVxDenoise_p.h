#pragma once

#include "CVxBaseGPUVideoEffect.h"

// "denoise": the "bilateral filter" sub-effect at its own norm factor and sample count, with only
// the strength (parameter 100) passed on. Owns no GPU object.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxDenoise : public CVxBaseGPUVideoEffect {
protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitRenderer() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;
};
