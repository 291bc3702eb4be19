#include "CVxAlphaEdge_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxOpaqueFrame_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>

namespace {

constexpr std::int32_t kAlphaEdgeUniformBytes = 32;

// The target's alpha stays in both blends; the line is weighted by it unless "Keep RGB".
SVxGpuPassProgram AlphaEdgeProgram(bool keepRgb)
{
    SVxGpuPassProgram program;
    program.fragmentShader = "AlphaEdge.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    program.blend.enable = true;
    program.blend.colorSrcFactor = keepRgb ? QelBlendOne : QelBlendDstAlpha;
    program.blend.colorDstFactor = keepRgb ? QelBlendOneMinusSrcAlpha : QelBlendZero;
    program.blend.colorOperation = QelBlendAdd;
    program.blend.alphaSrcFactor = QelBlendZero;
    program.blend.alphaDstFactor = QelBlendOne;
    program.blend.alphaOperation = QelBlendAdd;
    return program;
}

} // namespace

CVxAlphaEdge::CVxAlphaEdge()
    : m_pipelines { CVxGpuPipelineVariants(AlphaEdgeProgram(false)), CVxGpuPipelineVariants(AlphaEdgeProgram(true)) }
{
}

bool CVxAlphaEdge::IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // An opaque clip has no alpha edge to draw: it stays as it is rather than turning black. Parents
    // that run this effect as a step render it directly and still get the black edge mask.
    return std::fabs(float(settings->GetFloatParam(200))) <= 1e-5f || (count > 0 && VxIsOpaqueFrame(inputs[0]));
}

VxResult CVxAlphaEdge::InitGpuObjects(CQelContext&)
{
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    return VxResultSuccess;
}

void CVxAlphaEdge::PrepareRenderObjects()
{
    EnsurePipeline(0, false);
}

void CVxAlphaEdge::ReleaseRenderer()
{
    for (CVxGpuPipelineVariants& pipelines : m_pipelines)
        pipelines.Release();
    m_nearestSampler.reset();
    m_linearSampler.reset();
    m_uniforms.reset();
}

CQelGraphicsPipelineState* CVxAlphaEdge::EnsurePipeline(std::uint32_t variant, bool keepRgb)
{
    CVxGpuPipelineVariants& pipelines = m_pipelines[keepRgb ? 1 : 0];
    pipelines.Ensure(variant);
    if (!pipelines.Get(variant))
        return nullptr;
    if (!m_uniforms)
        m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kAlphaEdgeUniformBytes);
    return m_uniforms ? pipelines.Get(variant) : nullptr;
}

VxResult CVxAlphaEdge::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    const bool keepRgb = settings->GetBooleanParam(600);
    CQelGraphicsPipelineState* pipeline = EnsurePipeline(variant, keepRgb);
    VxShowInputInstead(inputs[0], output, resourceManager());
    if (!pipeline)
        return VxResultFailure;
    CQelTexture* input = inputs[0]->GetTexture();
    CQelTexture* target = output->GetTexture();
    CVxSharedDrawPrograms* programs = resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
    SVxImagePosition position {};
    if (!input || !target || !programs || output->GetImagePosition(&position) < 0 || !m_nearestSampler
        || !m_linearSampler)
        return VxResultSuccess;

    const float width = float(settings->GetFloatParam(400));
    // Taps a whole number of pixels away on an input of the output's size land on texel centres,
    // where the nearest texel is what the linear read gives, for less work.
    const SVxImagePosition inputPosition = VxFramePosition(inputs[0]);
    const bool onTexels = inputPosition.width == position.width && inputPosition.height == position.height
        && width == std::floor(width);
    CQelSampler* sampler = onTexels ? m_nearestSampler.get() : m_linearSampler.get();
    VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
        float color[4] = {};
        settings->GetColorParam(500, color);
        const float step[2] = { width / float(position.width), width / float(position.height) };
        writer.WriteVec3(color);
        writer.WriteFloat(float(settings->GetFloatParam(200)));
        writer.WriteVec2(step);
        writer.WriteFloat(float(settings->GetFloatParam(300)));
        writer.WriteFloat(settings->GetBooleanParam(800) ? 1.0f : 0.0f);
    });
    const SVxGpuDraw draw { pipeline, VxStandardQuad(programs, variant, input),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, input, sampler),
        } };
    VxRecordGpuPassOver(target, position.width, position.height, { draw });
    return VxResultSuccess;
}
