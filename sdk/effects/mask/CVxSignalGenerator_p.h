#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

// "signal generator": the picture bent by a travelling sine wave. The frame is drawn as a grid of
// 201 x 201 vertices, each pushed across the direction of travel by a sine of its place along it
// less the time since the start; the wave runs once or repeats, in one of four directions, with a
// dead zone below which nothing moves. What the bent grid leaves uncovered is transparent.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSignalGenerator : public CVxBuiltinGpuEffect {
public:
    CVxSignalGenerator();

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    CVxGpuPipelineVariants m_pipelines;
    CVxRefPtr<CQelBuffer> m_vertices;
    CVxRefPtr<CQelBuffer> m_indices;
    CVxRefPtr<CQelBuffer> m_uniforms;
};
