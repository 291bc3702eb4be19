#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>

class IVxVideoFrameAllocator;

// "fast blur": a blur of fixed cost at any radius. Five successively halved copies of the input,
// each made by one four-tap pass, and one composite pass that weighs the input and the copies by the
// radius. The output grows by the radius on every side unless the settings keep the input geometry.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxFastBlur : public CVxBuiltinGpuEffect {
protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    static constexpr int kLevels = 5;

    bool EnsureDownscalePipeline(std::uint32_t variant);
    bool EnsureCompositePipeline(std::uint32_t variant);
    // The next level, half the size of the previous one; null when it cannot be made.
    CVxComPtr<IVxVideoFrame> RenderPyramidLevel(std::uint32_t variant, IVxVideoFrame* previous,
        const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, IVxVideoFrameAllocator* allocator,
        float radius);
    // False when it stopped before drawing the output.
    bool RenderPyramid(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings);
    bool Composite(std::uint32_t variant, const std::array<IVxVideoFrame*, kLevels + 1>& levels, float radius,
        IVxVideoFrame* output);

    CVxGpuPipelineVariants m_levelPipelines { LevelProgram() };
    CVxGpuPipelineVariants m_compositePipelines { CompositeProgram() };
    static SVxGpuPassProgram LevelProgram();
    static SVxGpuPassProgram CompositeProgram();

    CVxRefPtr<CQelSampler> m_nearestSampler;
    std::array<CVxRefPtr<CQelSampler>, kLevels> m_linearSamplers;
    CVxRefPtr<CQelBuffer> m_levelUniforms;
    CVxRefPtr<CQelBuffer> m_compositeUniforms;
    CVxRefPtr<CQelBuffer> m_compositeVertices;
    // Opaque black behind the composite's unused slots, which weigh 0.
    CVxRefPtr<CQelTexture> m_filler;
};
