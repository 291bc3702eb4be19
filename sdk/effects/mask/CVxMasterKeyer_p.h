#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>

// "master keyer": pixels near the key colour made transparent by a chroma wedge (with optional
// spill removal), an HSV box or an RGB distance, then the opaque area optionally shrunk by a small
// unnormalised blur of the alpha. The key pass premultiplies by the key through blending unless a
// shrink follows or premultiplying is off; the shrink's vertical pass then premultiplies.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxMasterKeyer : public CVxBuiltinGpuEffect {
public:
    enum EProgram { Master, Hsv, Rgb, MasterWithSpill, Shrink, ProgramCount };

    CVxMasterKeyer();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // The pipeline of (program, variant, premultiply), with the program's uniform buffer; null when
    // either cannot be made.
    CQelGraphicsPipelineState* EnsurePipeline(EProgram program, std::uint32_t variant, bool premultiply);
    void WriteKeyUniforms(EProgram program, bool premultiply, IVxEffectSettings* settings);
    // One pass of the program from the source into the target's whole viewport.
    void DrawPass(EProgram program, std::uint32_t variant, bool premultiply, CQelTexture* source, IVxVideoFrame* target);
    void DrawShrink(std::uint32_t variant, bool premultiply, float sigma, IVxVideoFrame* output);

    // Indexed by program, then by premultiply.
    std::array<std::array<CVxGpuPipelineVariants, 2>, ProgramCount> m_pipelines;
    std::array<CVxRefPtr<CQelBuffer>, ProgramCount> m_uniforms;
    CVxRefPtr<CQelSampler> m_sampler;
};
