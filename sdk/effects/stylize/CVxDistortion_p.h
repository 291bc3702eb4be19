#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxDistortionCurveCache_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

// "distortion": every row (or, "Is Vertical", every column) of the frame shifted along itself by the
// "Curve" at the line's position times "Intensity", in texture units; what falls outside the frame
// is read by "Wrap Mode" ("repeat", "mirror", "clamp"; other text clamps).
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxDistortion : public CVxBuiltinGpuEffect {
public:
    CVxDistortion();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    void ReleaseCachedResources() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    bool Draw(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings);

    CVxGpuPipelineVariants m_pipelines;
    CVxRefPtr<CQelSampler> m_curveSampler;
    CVxRefPtr<CQelSampler> m_clampSampler;
    CVxRefPtr<CQelSampler> m_repeatSampler;
    CVxRefPtr<CQelSampler> m_mirrorSampler;
    CVxRefPtr<CQelBuffer> m_vertices;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxDistortionCurveCache m_curves;
};
