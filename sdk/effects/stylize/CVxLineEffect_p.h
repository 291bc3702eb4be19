#pragma once

#include "CQelBuffer.h"
#include "CQelSampler.h"
#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxGrowableTexture.h"
#include "VxLineOffsets_p.h"

#include <random>

// "line": the frame cut into one-pixel rows or columns, each shifted along itself by its own amount:
// sliding out at its own random speed as the progress runs ("swipe"), or wobbling ("blur"). The
// lines may be slanted. The random tables are drawn once per instance from a generator of its own
// with a fixed seed, with as many lines as the first frame has.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxLineEffect : public CVxBuiltinGpuEffect {
public:
    CVxLineEffect();

protected:
    // Progress at either end, another style or an angle off the four axes leaves the input.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // False only without a current context; makes the vertex and uniform buffers with it.
    bool EnsurePipeline(std::uint32_t variant);
    // The frame's offsets, uploaded into the offset texture.
    SVxLineOffsets UpdateOffsetTexture(IVxEffectSettings* settings, std::uint32_t width, std::uint32_t height, bool topDown);
    void RenderPass(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings);

    CVxGpuPipelineVariants m_pipelines;
    CVxRefPtr<CQelSampler> m_offsetSampler;
    CVxRefPtr<CQelSampler> m_inputSampler;
    CVxRefPtr<CQelBuffer> m_vertices;
    CVxRefPtr<CQelBuffer> m_uniforms;
    std::minstd_rand m_generator;
    SVxLineTables m_tables;
    bool m_tablesMade = false;
    CVxGrowableTexture m_offsetTexture;
};
