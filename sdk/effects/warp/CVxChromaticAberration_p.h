#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

// "chromatic aberration": colour fringes. The red, green and blue channels are read at three
// shifted positions (uniformly, growing across the frame, or from the centre out) and the difference
// from the input added back to the input (or a grey copy of it) normally, or keeping the smaller
// ("lighten") or larger ("darken") value. Without a blur that is one pass; with a radius the
// difference is kept in a frame of its own and blurred by "gaussian blur" first. Without any shift
// the input passes through.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxChromaticAberration : public CVxBuiltinGpuEffect {
public:
    CVxChromaticAberration();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // The fringes of the input against itself into the shift frame, or when direct added back to the
    // input into the output.
    bool DrawShift(IVxVideoFrame* input, IVxVideoFrame* shift, IVxEffectSettings* settings, bool direct);
    // The fringes added back to the input into the output.
    bool DrawBlend(IVxVideoFrame* input, IVxVideoFrame* shift, IVxVideoFrame* output, IVxEffectSettings* settings);
    // The shift frame blurred into a frame of its own by "gaussian blur"; the blur's answer.
    VxResult Blur(IVxVideoFrame* shift, IVxVideoFrame* output, float radius, CVxComPtr<IVxVideoFrame>* blurred);

    CVxGpuPipelineVariants m_shiftPipelines;
    CVxGpuPipelineVariants m_directPipelines;
    CVxGpuPipelineVariants m_blendPipelines;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelBuffer> m_vertices;
    CVxRefPtr<CQelBuffer> m_indices;
};
