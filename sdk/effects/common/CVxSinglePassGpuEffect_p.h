#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

// The input's sampler: its filter and the wrap of each axis (nearest and clamp to edge unless an
// effect asks otherwise).
struct SVxInputSampling {
    std::int32_t filter = QelFilterNearest;
    std::int32_t wrapS = QelWrapClampToEdge;
    std::int32_t wrapT = QelWrapClampToEdge;
};

// The one-pass form of a built-in GPU effect: the effect's stages over the standard quad of its
// first input, with the effect's uniform block at binding 0 (rewritten every frame) and the input at
// binding 1 through the sampler the effect picks. A frame whose pipeline cannot be built gets a copy
// of the input and the result the effect names.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSinglePassGpuEffect : public CVxBuiltinGpuEffect {
protected:
    // uniformSize is the std140 size of the block, 0 for a stage without one.
    CVxSinglePassGpuEffect(const char* fragmentShader, std::int32_t uniformSize, VxResult resultWithoutPipeline);
    // Stages of the effect's own; uniformStages are those that read the block.
    CVxSinglePassGpuEffect(const SVxGpuPassProgram& program, std::int32_t uniformSize, VxResult resultWithoutPipeline,
        std::uint32_t uniformStages);

    // The input's sampler for this frame.
    virtual SVxInputSampling InputSampling(IVxVideoFrame* input, IVxEffectSettings* settings);

    // The block's members in order, for this frame.
    virtual void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
        = 0;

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
    CVxRefPtr<CQelBuffer> m_uniforms;
};
