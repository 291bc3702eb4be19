#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>

// "alpha edge": lines of one colour where the input's alpha changes between a pixel and its
// neighbour a given distance along the texture's v, black elsewhere, over the input's own alpha.
// The edge is blended onto a copy of the input, which keeps that alpha; "Keep RGB" leaves the line
// unweighted by it.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxAlphaEdge : public CVxBuiltinGpuEffect {
public:
    CVxAlphaEdge();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // The pipeline of (variant, keep) with the uniform buffer it draws with, or null.
    CQelGraphicsPipelineState* EnsurePipeline(std::uint32_t variant, bool keepRgb);

    // Indexed by "Keep RGB".
    std::array<CVxGpuPipelineVariants, 2> m_pipelines;
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxRefPtr<CQelBuffer> m_uniforms;
};
