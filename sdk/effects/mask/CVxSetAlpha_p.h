#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <array>

// "set alpha": a colour source (input 0, or one premultiplied solid colour) times a matte taken
// from input 1 (its red channel, or its alpha), optionally inverted, in all four channels. Each
// input is drawn upright whatever its row order, through a quad written for every frame.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSetAlpha : public CVxBuiltinGpuEffect {
public:
    CVxSetAlpha();

protected:
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // False when the quad could not be written.

    CVxGpuPipelineVariants m_pipelines;
    std::array<CVxRefPtr<CQelSampler>, 2> m_samplers;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelBuffer> m_vertices;
};
