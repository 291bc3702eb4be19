#include "CVxSinglePassGpuEffect_p.h"

#include "CQelContext.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxVideoEffectHelpers.h"

namespace {

SVxGpuPassProgram singlePassProgram(const char* fragmentShader)
{
    SVxGpuPassProgram program;
    program.fragmentShader = fragmentShader;
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

} // namespace

CVxSinglePassGpuEffect::CVxSinglePassGpuEffect(
    const char* fragmentShader, std::int32_t uniformSize, VxResult resultWithoutPipeline)
    : CVxSinglePassGpuEffect(singlePassProgram(fragmentShader), uniformSize, resultWithoutPipeline, QelStageMaskFragment)
{
}

CVxSinglePassGpuEffect::CVxSinglePassGpuEffect(const SVxGpuPassProgram& program, std::int32_t uniformSize,
    VxResult resultWithoutPipeline, std::uint32_t uniformStages)
    : m_pipelines(program)
    , m_uniformSize(uniformSize)
    , m_resultWithoutPipeline(resultWithoutPipeline)
    , m_uniformStages(uniformStages)
{
}

SVxInputSampling CVxSinglePassGpuEffect::InputSampling(IVxVideoFrame*, IVxEffectSettings*)
{
    return {};
}

VxResult CVxSinglePassGpuEffect::InitGpuObjects(CQelContext&)
{
    if (m_uniformSize > 0)
        m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, m_uniformSize);
    return VxResultSuccess;
}

void CVxSinglePassGpuEffect::PrepareRenderObjects()
{
    m_pipelines.Ensure(0);
}

void CVxSinglePassGpuEffect::ReleaseRenderer()
{
    m_pipelines.Release();
    m_uniforms.reset();
}

VxResult CVxSinglePassGpuEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_pipelines.Ensure(variant);
    if (!m_pipelines.Get(variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return m_resultWithoutPipeline;
    }
    CQelTexture* input = inputs[0]->GetTexture();
    CQelTexture* target = output->GetTexture();
    CVxSharedDrawPrograms* programs = resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
    SVxImagePosition position {};
    if (!input || !target || !programs || output->GetImagePosition(&position) < 0)
        return VxResultSuccess;

    SVxGpuDraw draw { m_pipelines.Get(variant), VxStandardQuad(programs, variant, input), {} };
    if (m_uniforms) {
        VxWriteUniforms(
            m_uniforms.get(), [&](CQelStd140Writer& writer) { WriteUniforms(writer, inputs[0], output, settings); });
        draw.bindings.push_back(SQelResourceBinding::UniformBuffer(0, m_uniformStages, m_uniforms.get()));
    }
    const SVxInputSampling sampling = InputSampling(inputs[0], settings);
    const CVxRefPtr<CQelSampler> sampler = VxTakeSampler(0, sampling.filter, sampling.wrapS, sampling.wrapT);
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, input, sampler.get()));
    VxRecordGpuPass(target, position.width, position.height, { draw }, false);
    return VxResultSuccess;
}
