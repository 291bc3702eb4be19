#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

// The one-pass form of a built-in GPU effect: the effect's fragment stage over the standard quad of
// its first input, with the effect's uniform block at binding 0 (rewritten every frame) and the
// input at binding 1 through a nearest clamp-to-edge sampler. A frame whose pipeline cannot be built
// gets a copy of the input and the result the effect names.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSinglePassGpuEffect : public CVxBuiltinGpuEffect {
protected:
    // uniformSize is the std140 size of the block, 0 for a stage without one.
    CVxSinglePassGpuEffect(const char* fragmentShader, std::int32_t uniformSize, VxResult resultWithoutPipeline);
    // A program of its own, whose block the uniformStages read (QelStageMask... bits).
    CVxSinglePassGpuEffect(SVxGpuPassProgram program, std::uint32_t uniformStages, std::int32_t uniformSize,
        VxResult resultWithoutPipeline);

    // The block's members in order, for this frame.
    virtual void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
        = 0;
    // Textures after the input (binding 2 on); false when one cannot be had, and the frame then gets
    // a copy of the input and the result the effect names.
    virtual bool AddTextureBindings(std::vector<SQelResourceBinding>& /*bindings*/) { return true; }

    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    CVxGpuPipelineVariants m_pipelines;
    const std::int32_t m_uniformSize;
    const VxResult m_resultWithoutPipeline;
    const std::uint32_t m_uniformStages;
    CVxRefPtr<CQelSampler> m_sampler;
    CVxRefPtr<CQelBuffer> m_uniforms;
};
