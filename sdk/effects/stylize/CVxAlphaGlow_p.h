#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>

// "alpha glow": where the frame's alpha changes ("alpha edge"), widened ("inflation") and softened
// ("gaussian blur"), tinted and added to the frame's colour. The output grows by the glow's reach,
// so that the glow is not cut at the frame's border; the frame's alpha stays as it is.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxAlphaGlow : public CVxBuiltinGpuEffect {
public:
    CVxAlphaGlow();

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
    // The edge mask drawn by the three sub-effects one after the other into intermediate frames;
    // false when any step fails.
    bool DrawGlow(IVxVideoFrame* frame, IVxVideoFrame* output, IVxEffectSettings* settings, CVxComPtr<IVxVideoFrame>* glow);
    bool CompositeGlow(std::uint32_t variant, IVxVideoFrame* frame, IVxVideoFrame* glow, IVxEffectSettings* settings,
        IVxVideoFrame* output);

    CVxGpuPipelineVariants m_pipelines;
    std::array<CVxRefPtr<CQelSampler>, 2> m_samplers;
    CVxRefPtr<CQelBuffer> m_vertices;
    CVxRefPtr<CQelBuffer> m_uniforms;
};
