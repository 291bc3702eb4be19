#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>

// "segmentation edge": a coloured halo around the opaque part of a cut-out frame. The alpha mask,
// blurred by "gaussian blur" to the halo's width, is painted where the frame itself is transparent;
// the subject's own pixels come out transparent, for compositing under the cut-out frame.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSegmentationEdge : public CVxBuiltinGpuEffect {
public:
    CVxSegmentationEdge();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    bool RenderAlphaMask(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* mask);
    bool RenderEdge(std::uint32_t variant, IVxVideoFrame* mask, IVxVideoFrame* blurred, IVxEffectSettings* settings,
        IVxVideoFrame* output);

    CVxGpuPipelineVariants m_maskPipelines;
    CVxGpuPipelineVariants m_edgePipelines;
    std::array<CVxRefPtr<CQelSampler>, 2> m_samplers;
    CVxRefPtr<CQelBuffer> m_uniforms;
};
