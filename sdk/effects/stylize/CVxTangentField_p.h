#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxGrowableTexture.h"
#include "VxGpuPass_p.h"

#include <memory>

// "tangent field": for every pixel the direction in which the colour changes least, encoded as
// ((t + 1) / 2, 0, 1), t a line direction (t and -t alike) pointing right along x and up the
// picture along y; flat areas decode to a short vector near 0. Where half-float targets render it
// smooths the Sobel structure tensor over 5 x 5 pixels in two kept RGBA16F textures before taking
// its minor eigenvector; elsewhere it takes the direction per pixel and smooths the directions.
// A render that cannot draw leaves the flat field and fails.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxTangentField : public CVxBuiltinGpuEffect {
public:
    CVxTangentField();

protected:
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    void ReleaseCachedResources() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    bool RenderTensorForm(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output);
    bool RenderDirectForm(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output);
    // One pass of source into target over width x height under the step, its uniform block bound to
    // the stage that reads it.
    bool RenderPass(CQelGraphicsPipelineState* pipeline, std::uint32_t variant, CQelTexture* source,
        CQelTexture* target, std::uint32_t width, std::uint32_t height, const float step[2], std::uint32_t stages);

    CVxGpuPipelineVariants m_direct;
    CVxGpuPipelineVariants m_smooth;
    CVxGpuPipelineVariants m_tensor;
    CVxGpuPipelineVariants m_tensorBlur;
    CVxGpuPipelineVariants m_final;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelSampler> m_sampler;
    bool m_halfFloatTargets = false;
    std::unique_ptr<CVxGrowableTexture> m_tensorTexture;
    std::unique_ptr<CVxGrowableTexture> m_blurredTensorTexture;
};
