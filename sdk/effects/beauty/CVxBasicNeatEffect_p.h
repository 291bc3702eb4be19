#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>
#include <cstdint>
#include <vector>

// What one render of "basic neat" works with.
struct SVxBasicNeatRenderState {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t variant = 0;
    // 1 for the five-tap passes, 0 for the seven-tap ones.
    std::uint32_t quality = 0;
    float distNormFactor = 4.0f;
    float intensity = 0;
};

// "basic neat": a lighter skin smoother. A luma-edge-keeping Gaussian blur across the frame into a
// work frame, then down it, mixed into the input by the skin key; the step is W / 135 on both axes,
// so the blur covers the same share of the picture at every size.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxBasicNeatEffect : public CVxBuiltinGpuEffect {
public:
    CVxBasicNeatEffect();

    // The normalised Gaussian weights of the pass's taps (7 or 5): sigma half the reach.
    static std::vector<float> ComputeGaussianWeights(std::uint32_t taps);

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    bool EnsureWeightBuffer(std::uint32_t quality);
    // Both passes' pipelines of the quality and variant, and the weights they read; false when any
    // cannot be made or the quality or variant is above 1.
    bool EnsurePipelines(std::uint32_t quality, std::uint32_t variant);
    bool DrawFirstPass(IVxVideoFrame* input, const SVxBasicNeatRenderState& state, IVxVideoFrame* work);
    bool DrawSecondPass(
        IVxVideoFrame* input, IVxVideoFrame* work, const SVxBasicNeatRenderState& state, IVxVideoFrame* output);

    // By quality.
    std::vector<CVxGpuPipelineVariants> m_firstPass;
    std::vector<CVxGpuPipelineVariants> m_secondPass;
    std::array<CVxRefPtr<CQelBuffer>, 2> m_weights;
    CVxRefPtr<CQelBuffer> m_passUniforms;
    CVxRefPtr<CQelBuffer> m_secondPassStrip;
    CVxRefPtr<CQelSampler> m_inputSampler;
    CVxRefPtr<CQelSampler> m_blurSampler;
};
