#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <cstdint>

// "highpass": the detail layer of a frame in one pass, the pixel minus an edge-keeping mean of
// seventeen Poisson-disc taps (each channel weighed by its difference to the centre against the
// threshold), shifted to mid grey; alpha stays the input's. The integer hook picks the radius
// mode: wide (the default, nearest sampling) or narrow (a tenth of the spread, linear sampling).
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxHighpass : public CVxBuiltinGpuEffect {
protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;
    void SetRenderHint(std::int32_t hint) override;

private:
    bool RenderPass(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings);

    CVxGpuPipelineVariants m_pipelines { Program() };
    static SVxGpuPassProgram Program();
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxRefPtr<CQelBuffer> m_uniforms;
    bool m_wideRadiusMode = true;
};
