#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"
#include "VxSeparableBlurKernels_p.h"

#include <array>
#include <cstdint>

// The separable blurs' shared machinery ("gaussian blur", "box blur"): a horizontal pass into an
// intermediate frame and a vertical one into the output, each of 2n + 1 taps by the tier the scaled
// radius (parameter 100) takes. Beyond a tier's reach the taps spread apart and sample bilinearly.
// The kernel is made again only when the tier or the clamped radius moves by more than a tenth. The
// output grows by the radius along the blurred axes unless the settings keep the input geometry.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSeparableBlur : public CVxBuiltinGpuEffect {
protected:
    using KernelMaker = void (*)(int n, float x, float* weights);
    // Which passes move their taps; a pass that does not copies its source.
    struct SBlurAxes {
        bool horizontal = true;
        bool vertical = true;
    };

    explicit CVxSeparableBlur(KernelMaker makeKernel);

    virtual SBlurAxes BlurredAxes(IVxEffectSettings* settings);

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
    static SVxGpuPassProgram TierProgram(int tier);
    bool EnsureSeparableBlurPipeline(std::uint32_t variant, int tier);
    // Both passes into the intermediate frame and the output; false when one could not be recorded.
    bool RenderPasses(std::uint32_t variant, int tier, float step, CQelSampler* sampler, const SBlurAxes& axes,
        IVxVideoFrame* input, IVxVideoFrame* intermediate, IVxVideoFrame* output);
    // One pass of the tier from the source into the target, with the step between taps in texture
    // coordinates; only the step is written when the weights are in the buffer already.
    bool RenderPass(std::uint32_t variant, int tier, CQelTexture* source, CQelTexture* target,
        const SVxImagePosition& position, const float step[2], bool writeWeights, CQelSampler* sampler);

    const KernelMaker m_makeKernel;
    std::array<CVxGpuPipelineVariants, kVxSeparableBlurTierCount> m_pipelines;
    std::array<CVxRefPtr<CQelBuffer>, kVxSeparableBlurTierCount> m_uniforms;
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    // The weights last made, and the count and clamped radius they were made for; kept over
    // ReleaseRenderer.
    std::array<float, kVxSeparableBlurMaxWeights> m_weights {};
    int m_weightCount = 0;
    float m_weightRadius = 0;
};
