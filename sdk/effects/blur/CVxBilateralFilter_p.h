#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxTapCountPasses_p.h"
#include "VxGpuPass_p.h"

#include <cstdint>

class IVxVideoFrameAllocator;

// "bilateral filter": an edge-keeping smoothing of N taps two pixels apart, horizontally into one
// intermediate frame and vertically into another, each tap weighed by a Gaussian of its distance
// and by how far its colour lies from the centre's; the result is blended over the input by the
// intensity. Pipelines and kernel buffers are made per tap count on first use; the weights are
// uploaded only when the kernel parameter changes.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxBilateralFilter : public CVxBuiltinGpuEffect {
public:
    CVxBilateralFilter();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    bool EnsureSamplePipeline(std::uint32_t variant, int p);
    bool EnsureMixPipeline(std::uint32_t variant);
    // One of the two filter passes from the source into the target, along step (in texture
    // coordinates), drawn with the quad of rowOrder's orientation; the weights are uploaded first
    // when p is not the kernel last written.
    bool RenderSamplePass(std::uint32_t variant, int p, IVxVideoFrame* source, IVxVideoFrame* target,
        const float step[2], float normFactor, CQelSampler* sampler, const CQelTexture* rowOrder);
    bool RenderHorizontalPass(
        std::uint32_t variant, int p, IVxVideoFrame* input, IVxVideoFrame* target, float normFactor);
    // The second filtered frame keeps the input's row order, so that the mix pass reads both
    // through one quad.
    bool RenderVerticalPass(std::uint32_t variant, int p, IVxVideoFrame* source, IVxVideoFrame* target,
        float normFactor, IVxVideoFrame* input);
    bool RenderMixPass(
        std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* filtered, IVxVideoFrame* output, float intensity);

    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_secondNearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxTapCountPasses m_samplePasses;
    CVxRefPtr<CQelBuffer> m_mixUniforms;
    CVxGpuPipelineVariants m_mixPipelines { MixProgram() };
    static SVxGpuPassProgram MixProgram();
    // The kernel parameter whose weights the buffers hold, -1 for none.
    int m_writtenKernel = -1;
};
