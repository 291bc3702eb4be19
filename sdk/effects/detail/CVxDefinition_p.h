#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>

// "definition": local contrast raised by coarse statistics. On a grid of 16 cells along the longer
// side it measures the mean luma and its deviation, derives a contrast amount per cell (more where
// the deviation is below the picture's average, more in bright cells with "Highlight Boost"),
// smooths the mean and the amounts with "bilateral filter", and pushes every pixel away from its
// cell's mean by that amount, mostly in the mid-tones, blended in by "Intensity". Whatever stops a
// render leaves input 0 in the output and fails it (an allocator's failure with its own code).
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxDefinition : public CVxBuiltinGpuEffect {
public:
    CVxDefinition();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    enum EPass { Gray, Sqrt, Variance, ContrastMap, ContrastAdjust, PassCount };

    VxResult RenderStatistics(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
        IVxEffectSettings* settings);
    // A statistics frame of that size; the allocator's code when it gives none.
    VxResult Allocate(IVxVideoFrame* output, std::uint32_t width, std::uint32_t height, CVxComPtr<IVxVideoFrame>* frame);
    // The source averaged down into the target by halving its width (and height, at least a pixel)
    // until it reaches the target's width.
    bool ReduceByHalving(std::uint32_t variant, IVxVideoFrame* source, IVxVideoFrame* target);
    bool Smooth(IVxVideoFrame* source, IVxVideoFrame* target);
    // One pass into the target; the first source picks the quad, the rest are read at its
    // coordinates (one orientation, all rendered by this effect).
    bool RenderPass(EPass pass, std::uint32_t variant, IVxVideoFrame* target,
        const std::vector<std::pair<IVxVideoFrame*, CQelSampler*>>& sources, std::uint32_t firstBinding,
        const float* uniform, std::size_t uniformFloats);

    std::array<CVxGpuPipelineVariants, PassCount> m_pipelines;
    std::array<CVxRefPtr<CQelSampler>, 3> m_nearestSamplers;
    std::array<CVxRefPtr<CQelSampler>, 2> m_linearSamplers;
    CVxRefPtr<CQelBuffer> m_uniforms;
};
