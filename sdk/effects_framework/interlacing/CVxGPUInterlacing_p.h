#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "CQelSampler.h"
#include "CVxBaseGPUVideoEffect.h"

#include <array>

// "gpu_interlacing": weaves two GPU frames into one interlaced frame, the even rows (from the top,
// starting at 0) from input 0 (the top field) and the odd rows from input 1 (the bottom field).
// Lives on the rendering thread of its resource manager, with that thread's QELA context current.
class CVxGPUInterlacing : public CVxBaseGPUVideoEffect {
public:
    CVxGPUInterlacing();
    ~CVxGPUInterlacing() override;

protected:
    void PrepareRenderObjects() override;
    VxResult InitRenderer() override;
    void ReleaseRenderer() override;
    bool AcceptsRotatedInputs() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // Kind 0 draws into RGBA8 targets, kind 1 into RGBA16F; built on first use. False without a
    // current context or when the pipeline cannot be built.
    bool EnsurePipeline(std::size_t kind);

    std::array<CVxRefPtr<CQelSampler>, 2> m_samplers;
    CVxRefPtr<CQelBuffer> m_uniforms;
    CVxRefPtr<CQelBuffer> m_vertices;
    std::array<CVxRefPtr<CQelGraphicsPipelineState>, 2> m_pipelines;
};
