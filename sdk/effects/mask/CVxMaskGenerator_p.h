#pragma once

#include "CQelSampler.h"
#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"

// "mask generator", the mask the application puts on a clip: its regions drawn by the sub-effect
// "shape mask" straight into the output, or a storyboard description (text masks) drawn by the
// sub-effect "storyboard" into a frame of its own, through which the input shows.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxMaskGenerator : public CVxBuiltinGpuEffect {
protected:
    // Neither regions nor text: nothing to mask with.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    void RenderShapeMask(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings);
    // The input where the storyboard drew, transparent elsewhere. A missing piece leaves the input
    // unmasked in the output.
    void RenderTextMask(
        IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings, IVxEffectContext* context);
    // The storyboard's settings of the text mask; null when they cannot be made.
    CVxComPtr<IVxEffectSettings> StoryboardSettings(IVxEffectSettings* settings);

    CVxComPtr<IVxVideoEffect> m_shapeMask;
    CVxComPtr<IVxVideoEffect> m_storyboard;
    CVxRefPtr<CQelSampler> m_sampler;
    CVxGpuPipelineVariants m_overlay { OverlayProgram() };

    static SVxGpuPassProgram OverlayProgram();
};
