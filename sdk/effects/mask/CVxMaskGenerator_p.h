#pragma once

#include "CVxBuiltinGpuEffect_p.h"

// "mask generator", the mask the application puts on a clip: its regions drawn by the sub-effect
// "shape mask" straight into the output. The text way (a storyboard description drawn as the mask)
// is not built yet: such a frame shows the clip unmasked and fails.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxMaskGenerator : public CVxBuiltinGpuEffect {
protected:
    // Neither regions nor text: nothing to mask with.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    void RenderShapeMask(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings);

    CVxComPtr<IVxVideoEffect> m_shapeMask;
};
