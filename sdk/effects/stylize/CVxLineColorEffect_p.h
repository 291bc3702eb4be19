#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>

// "line color": dark pixels of line art painted in a colour or a gradient ("shape" by name paints
// the gradient), on white or transparent, with an optional glow around the strongest lines.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxLineColorEffect : public CVxBuiltinGpuEffect {
public:
    CVxLineColorEffect();

protected:
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    bool DrawLines(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* gradient, bool isGradient,
        IVxEffectSettings* settings, IVxVideoFrame* output);

    CVxGpuPipelineVariants m_pipelines;
    std::array<CVxRefPtr<CQelSampler>, 2> m_samplers;
    CVxRefPtr<CQelBuffer> m_uniforms;
};
