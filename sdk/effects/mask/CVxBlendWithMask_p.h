#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>

// "blend with mask": input 0 (background) where the mask (input 2's red) is 0, input 1
// (foreground) where it is 1, mixed linearly between; the mask may be inverted and the background
// replaced by a solid colour. Every input is stretched over the whole output, each drawn upright
// whatever its row order.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxBlendWithMask : public CVxBuiltinGpuEffect {
public:
    CVxBlendWithMask();

protected:
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // The pipeline of the variant with the buffers it draws with; false without one.
    bool EnsurePipeline(std::uint32_t variant);
    // The 1 x 1 texture of the background colour, uploaded again only when its bytes change.
    CQelTexture* BackgroundColorTexture(IVxEffectSettings* settings);
    void DrawBlend(
        std::uint32_t variant, IVxVideoFrame* const* inputs, IVxVideoFrame* output, IVxEffectSettings* settings);

    CVxGpuPipelineVariants m_pipelines;
    // Background, foreground and mask of the output's size, then a mask of another size.
    std::array<CVxRefPtr<CQelSampler>, 3> m_nearestSamplers;
    CVxRefPtr<CQelSampler> m_linearMaskSampler;
    CVxRefPtr<CQelBuffer> m_vertices;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelTexture> m_colorTexture;
    std::array<std::uint8_t, 4> m_colorBytes {};
};
