#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <cstdint>

// "sharpen": an unsharp mask in one pass. Eight taps of a fixed Poisson disc within three pixels of
// the centre, weighed by a Gaussian of the scaled radius, blur the neighbourhood; the pixel is
// pushed away from that blur by the amount. The disc and weights are uploaded only when the scaled
// radius changes.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSharpen : public CVxBuiltinGpuEffect {
protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    bool RenderPass(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings);

    CVxGpuPipelineVariants m_pipelines { Program() };
    static SVxGpuPassProgram Program();
    CVxRefPtr<CQelSampler> m_sampler;
    CVxRefPtr<CQelBuffer> m_uniforms;
    // The scaled radius whose disc and weights the buffer holds, -1 for none.
    float m_writtenRadius = -1;
};
