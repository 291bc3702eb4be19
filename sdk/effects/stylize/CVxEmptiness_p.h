#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>

// "emptiness": a soft separable blur, a horizontal pass into an intermediate frame and a vertical
// one into the output, each of nine taps one eighth of "Length" apart whose weights halve away from
// the centre. The length is in full-resolution pixels; the output grows by it on every side unless
// the settings keep the input geometry.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxEmptiness : public CVxBuiltinGpuEffect {
public:
    CVxEmptiness();

    // The five distinct tap weights, centre first; the nine taps sum to 1.
    static std::array<float, 5> TapWeights();

protected:
    // A proxy-scaled length up to 0.001 blurs nothing.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // One pass from the source into the target with the step between taps in texture units.
    bool RenderPass(std::uint32_t variant, CQelTexture* source, IVxVideoFrame* target, const float step[2]);

    CVxGpuPipelineVariants m_pipelines;
    CVxRefPtr<CQelSampler> m_sampler;
    CVxRefPtr<CQelBuffer> m_uniforms;
};
