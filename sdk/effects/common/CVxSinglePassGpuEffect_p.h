#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"

#include <vector>

// One fragment stage an effect draws with, and the std140 size of its uniform block (0 for a stage
// without one; the half-float stage has the same block).
struct SVxSinglePassStage {
    const char* fragmentShader;
    std::int32_t uniformSize;
    // The half-float output's own fragment stage, where it differs.
    const char* halfFloatFragmentShader = nullptr;
    // A vertex stage of its own over the standard quad's layout, which reads the block as well.
    const char* vertexShader = nullptr;
};

// The input's sampler: its filter and the wrap of each axis (nearest and clamp to edge unless an
// effect asks otherwise).
struct SVxInputSampling {
    std::int32_t filter = QelFilterNearest;
    std::int32_t wrapS = QelWrapClampToEdge;
    std::int32_t wrapT = QelWrapClampToEdge;
};

// The one-pass form of a built-in GPU effect: one of the effect's fragment stages over the standard
// quad of its first input, with that stage's uniform block at binding 0 (rewritten every frame), the
// input at binding 1 through the sampler the effect picks and whatever the effect adds from
// binding 2 on. A frame for which any stage's pipeline cannot be built, or whose manager has no
// shared draw programs, shows the input instead and gets the result the effect names.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSinglePassGpuEffect : public CVxBuiltinGpuEffect {
protected:
    CVxSinglePassGpuEffect(const char* fragmentShader, std::int32_t uniformSize, VxResult resultWithoutPipeline);
    CVxSinglePassGpuEffect(const std::vector<SVxSinglePassStage>& stages, VxResult resultWithoutPipeline);

    // The input's sampler for this frame.
    virtual SVxInputSampling InputSampling(IVxVideoFrame* input, IVxEffectSettings* settings);
    // The stage that draws this frame, an index into the constructor's list.
    virtual std::size_t StageFor(IVxEffectSettings* settings);
    // The chosen stage's block members in order, for this frame.
    virtual void WriteUniforms(
        CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
        = 0;
    // The effect's own textures of this frame, from binding 2 on; called after WriteUniforms.
    virtual void AddBindings(std::vector<SQelResourceBinding>& bindings, IVxEffectSettings* settings);

    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    struct SStage {
        CVxGpuPipelineVariants pipelines;
        std::int32_t uniformSize;
        CVxRefPtr<CQelBuffer> uniforms;
        std::uint32_t uniformStages;
    };

    std::vector<SStage> m_stages;
    const VxResult m_resultWithoutPipeline;
};
