#include "CVxSinglePassGpuEffect_p.h"

#include "CQelContext.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>

namespace {

SVxGpuPassProgram singlePassProgram(const SVxSinglePassStage& stage)
{
    SVxGpuPassProgram program;
    if (stage.vertexShader)
        program.vertexShader = stage.vertexShader;
    program.fragmentShader = stage.fragmentShader;
    program.halfFloatFragmentShader = stage.halfFloatFragmentShader;
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

} // namespace

CVxSinglePassGpuEffect::CVxSinglePassGpuEffect(
    const char* fragmentShader, std::int32_t uniformSize, VxResult resultWithoutPipeline)
    : CVxSinglePassGpuEffect(std::vector<SVxSinglePassStage> { { fragmentShader, uniformSize } }, resultWithoutPipeline)
{
}

CVxSinglePassGpuEffect::CVxSinglePassGpuEffect(
    const std::vector<SVxSinglePassStage>& stages, VxResult resultWithoutPipeline)
    : m_resultWithoutPipeline(resultWithoutPipeline)
{
    for (const SVxSinglePassStage& stage : stages) {
        const std::uint32_t uniformStages
            = stage.vertexShader ? QelStageMaskVertex | QelStageMaskFragment : QelStageMaskFragment;
        m_stages.push_back({ CVxGpuPipelineVariants(singlePassProgram(stage)), stage.uniformSize, {}, uniformStages });
    }
}

SVxInputSampling CVxSinglePassGpuEffect::InputSampling(IVxVideoFrame*, IVxEffectSettings*)
{
    return {};
}

std::size_t CVxSinglePassGpuEffect::StageFor(IVxEffectSettings*)
{
    return 0;
}

void CVxSinglePassGpuEffect::AddBindings(std::vector<SQelResourceBinding>&, IVxEffectSettings*) { }

VxResult CVxSinglePassGpuEffect::InitGpuObjects(CQelContext&)
{
    for (SStage& stage : m_stages) {
        if (stage.uniformSize > 0)
            stage.uniforms = VxCreateDynamicBuffer(QelBufferUniform, stage.uniformSize);
    }
    return VxResultSuccess;
}

void CVxSinglePassGpuEffect::PrepareRenderObjects()
{
    for (SStage& stage : m_stages)
        stage.pipelines.Ensure(0);
}

void CVxSinglePassGpuEffect::ReleaseRenderer()
{
    for (SStage& stage : m_stages) {
        stage.pipelines.Release();
        stage.uniforms.reset();
    }
}

VxResult CVxSinglePassGpuEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    bool built = true;
    for (SStage& stage : m_stages) {
        stage.pipelines.Ensure(variant);
        built = built && stage.pipelines.Get(variant);
    }
    CVxSharedDrawPrograms* programs = resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
    // Without the programs' quads there is nothing to draw the pass with either.
    if (!built || !programs) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return m_resultWithoutPipeline;
    }
    CQelTexture* input = inputs[0]->GetTexture();
    CQelTexture* target = output->GetTexture();
    SVxImagePosition position {};
    if (!input || !target || output->GetImagePosition(&position) < 0)
        return VxResultSuccess;

    SStage& stage = m_stages[std::min(StageFor(settings), m_stages.size() - 1)];
    SVxGpuDraw draw { stage.pipelines.Get(variant), VxStandardQuad(programs, variant, input), {} };
    if (stage.uniforms) {
        // A block that cannot be written would draw with the last frame's values.
        if (!VxWriteUniforms(stage.uniforms.get(),
                [&](CQelStd140Writer& writer) { WriteUniforms(writer, inputs[0], output, settings); })) {
            VxShowInputInstead(inputs[0], output, resourceManager());
            return m_resultWithoutPipeline;
        }
        draw.bindings.push_back(SQelResourceBinding::UniformBuffer(0, stage.uniformStages, stage.uniforms.get()));
    }
    const SVxInputSampling sampling = InputSampling(inputs[0], settings);
    const CVxRefPtr<CQelSampler> sampler = VxTakeSampler(0, sampling.filter, sampling.wrapS, sampling.wrapT);
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, input, sampler.get()));
    AddBindings(draw.bindings, settings);
    VxRecordGpuPass(target, position.width, position.height, { draw }, false);
    return VxResultSuccess;
}
