#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>
#include <cstdint>

// "gaussian blur": a separable Gaussian of standard deviation radius / 2, a horizontal pass into an
// intermediate frame and a vertical one into the output, each of 2n + 1 taps with n = 3, 6, 9 or 15
// by the radius. Beyond a tier's reach the taps spread apart and sample bilinearly. The output grows
// by the radius on every side unless the settings keep the input geometry.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxGaussianBlur : public CVxBuiltinGpuEffect {
public:
    static constexpr int kTierCount = 4;

    CVxGaussianBlur();

    // The tier whose reach serves the scaled radius: the first with 1.25 n at least the radius.
    static int TierOf(float scaledRadius);
    static int ReachOf(int tier);
    // Weights of the taps at distance 0 to n from the centre, for a blur of radius x: their sum over
    // all 2n + 1 taps is 1.
    static void ComputeGaussianKernel(int n, float x, float* weights);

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
    static constexpr int kMaxWeights = 16;

    static SVxGpuPassProgram TierProgram(int tier);
    bool EnsureSeparableBlurPipeline(std::uint32_t variant, int tier);
    // One pass of the tier from the source into the target, with the step between taps in texture
    // coordinates; only the step is written when the weights are in the buffer already.
    bool RenderPass(std::uint32_t variant, int tier, CQelTexture* source, CQelTexture* target,
        const SVxImagePosition& position, const float step[2], bool writeWeights, CQelSampler* sampler);

    std::array<CVxGpuPipelineVariants, kTierCount> m_pipelines;
    std::array<CVxRefPtr<CQelBuffer>, kTierCount> m_uniforms;
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    // The weights last made, and the count and clamped radius they were made for; kept over
    // ReleaseRenderer.
    std::array<float, kMaxWeights> m_weights {};
    int m_weightCount = 0;
    float m_weightRadius = 0;
};
