#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>

// "outer glow": the pixels from the threshold's grey level up ("midtones"), spread ("inflation")
// and softened ("gaussian blur"), tinted and added to the frame or screened onto it wherever the
// softened glow reaches, the bright pixels themselves included. The output grows by the glow's
// reach on every side, so that the glow is not cut at the frame's border.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxOuterGlow : public CVxBuiltinGpuEffect {
public:
    CVxOuterGlow();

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
    // The glow of the frame's bright pixels, drawn by the three sub-effects one after the other
    // into intermediate frames; false when any of them is missing.
    bool DrawGlow(
        IVxVideoFrame* frame, IVxVideoFrame* output, IVxEffectSettings* settings, CVxComPtr<IVxVideoFrame>* glow);
    bool CompositeGlow(std::uint32_t variant, std::int32_t mode, IVxVideoFrame* frame, IVxVideoFrame* glow,
        IVxEffectSettings* settings, IVxVideoFrame* output);

    // Add and screen.
    std::array<CVxGpuPipelineVariants, 2> m_pipelines;
    // The frame's and the glow's, both nearest: the three share the output's geometry.
    std::array<CVxRefPtr<CQelSampler>, 2> m_samplers;
    CVxRefPtr<CQelBuffer> m_uniforms;
};
