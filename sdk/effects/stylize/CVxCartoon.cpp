#include "CVxCartoon_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxGaussianWeights_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxSdrWhiteGain_p.h"
#include "VxSubEffectStep_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kBlockBytes[] = { 56, 120, 132, 136, 172, 152 };
constexpr float kEdgeColour[3] = { 0.293f, 0.0742f, 0.2188f };

const auto kPrefilterWeights = VxGaussianWeights<3>(0.0f);
const auto kGradingWeights = VxGaussianWeights<7>(0.0f);
const auto kNarrowWeights = VxGaussianWeights<3>(0.5f);
const auto kWideWeights = VxGaussianWeights<5>(0.8f);
const auto kFlowWeights = VxGaussianWeights<9>(0.0f);

SVxGpuPassProgram cartoonProgram(const char* vertexShader, const char* fragmentShader)
{
    SVxGpuPassProgram program;
    program.vertexShader = vertexShader;
    program.fragmentShader = fragmentShader;
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

// The strokes take the colour drawn times the frame's alpha and keep that alpha.
SVxGpuPassProgram flowLineProgram(const char* fragmentShader)
{
    SVxGpuPassProgram program = cartoonProgram("DrawIdentityTexture2DCommon.vert.zvc", fragmentShader);
    program.blend.enable = true;
    program.blend.colorSrcFactor = QelBlendDstAlpha;
    program.blend.colorDstFactor = QelBlendZero;
    program.blend.alphaSrcFactor = QelBlendZero;
    program.blend.alphaDstFactor = QelBlendOne;
    return program;
}

SVxGpuPassProgram blendedCopyProgram()
{
    SVxGpuPassProgram program = cartoonProgram("DrawIdentityTexture2DCommon.vert.zvc", "CopyTexture2DCommon.frag.zvc");
    program.blend.enable = true;
    program.blend.colorSrcFactor = program.blend.alphaSrcFactor = QelBlendSrcAlpha;
    program.blend.colorDstFactor = program.blend.alphaDstFactor = QelBlendOneMinusSrcAlpha;
    return program;
}

SVxGpuPassProgram alphaOnly(SVxGpuPassProgram program)
{
    program.colorWriteMask = 0x8;
    return program;
}

} // namespace

CVxCartoon::CVxCartoon()
    : m_pipelines {
        CVxGpuPipelineVariants(cartoonProgram("CartoonBilateralFilter.vert.zvc", "CartoonBilateralFilter.frag.zvc")),
        CVxGpuPipelineVariants(
            cartoonProgram("DrawIdentityTexture2DCommon.vert.zvc", "CartoonGradingFirstPass.frag.zvc")),
        CVxGpuPipelineVariants(
            cartoonProgram("DrawIdentityTexture2DCommon.vert.zvc", "CartoonGradingSecondPass.frag.zvc")),
        CVxGpuPipelineVariants(cartoonProgram("CartoonXDOGGaussian.vert.zvc", "CartoonXDOGFirstPass.frag.zvc")),
        CVxGpuPipelineVariants(
            alphaOnly(cartoonProgram("CartoonXDOGGaussian.vert.zvc", "CartoonXDOGSecondPass.frag.zvc"))),
        CVxGpuPipelineVariants(cartoonProgram("CartoonXDOGGaussian.vert.zvc", "CartoonXDOGSecondPass.frag.zvc")),
        CVxGpuPipelineVariants(flowLineProgram("CartoonLIC.frag.zvc")),
        CVxGpuPipelineVariants(flowLineProgram("CartoonLICAlpha.frag.zvc")),
        CVxGpuPipelineVariants(blendedCopyProgram()),
    }
{
}

void CVxCartoon::PrepareRenderObjects()
{
    for (std::size_t pass = 0; pass < m_pipelines.size(); ++pass) {
        if (pass != XdogDownWhole)
            m_pipelines[pass].Ensure(0);
    }
}

VxResult CVxCartoon::InitGpuObjects(CQelContext&)
{
    for (std::size_t block = 0; block < m_uniforms.size(); ++block)
        m_uniforms[block] = VxCreateDynamicBuffer(QelBufferUniform, kBlockBytes[block]);
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    m_tangentSampler = VxTakeClampSampler(1, QelFilterLinear);
    return VxResultSuccess;
}

void CVxCartoon::ReleaseRenderer()
{
    for (CVxGpuPipelineVariants& pipelines : m_pipelines)
        pipelines.Release();
    for (CVxRefPtr<CQelBuffer>& buffer : m_uniforms)
        buffer.reset();
    m_nearestSampler.reset();
    m_linearSampler.reset();
    m_tangentSampler.reset();
}

VxResult CVxCartoon::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    if (RenderCartoon(inputs[0], output, settings))
        return VxResultSuccess;
    VxShowInputInstead(inputs[0], output, resourceManager());
    return VxResultFailure;
}

bool CVxCartoon::RenderCartoon(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    const SVxImagePosition position = VxFramePosition(output);
    m_frame.width = std::max(position.width / 2, 1u);
    m_frame.height = std::max(position.height / 2, 1u);
    m_frame.variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_frame.strokeOnly = settings->GetBooleanParam(200);
    m_frame.grayscale = settings->GetBooleanParam(100);
    m_frame.edgeGain = VxSdrWhiteGain(output, settings);
    for (std::size_t pass = 0; pass < m_pipelines.size(); ++pass) {
        m_pipelines[pass].Ensure(m_frame.variant);
        if (!m_pipelines[pass].Get(m_frame.variant))
            return false;
    }
    for (const CVxRefPtr<CQelBuffer>& buffer : m_uniforms) {
        if (!buffer)
            return false;
    }
    const CVxComPtr<IVxVideoFrame> prefiltered = Allocate(input);
    if (!prefiltered || !RenderBilateralPrefilter(input, prefiltered.get()))
        return false;
    if (m_frame.strokeOnly)
        return RenderStrokes(input, prefiltered.get(), nullptr, output);
    const CVxComPtr<IVxVideoFrame> graded = Allocate(input);
    return graded && RenderColorGrading(prefiltered.get(), graded.get(), settings)
        && RenderStrokes(input, prefiltered.get(), graded.get(), output);
}

CVxComPtr<IVxVideoFrame> CVxCartoon::Allocate(IVxVideoFrame* like)
{
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    like->GetPixelAspectRatio(&aspect);
    like->GetProxyScale(&proxy);
    CVxComPtr<IVxVideoFrame> frame;
    VxAllocateGpuFrame(
        resourceManager(), like->GetPixelFormat(), { m_frame.width, m_frame.height, 0, 0 }, aspect, proxy, &frame);
    return frame;
}

bool CVxCartoon::RenderBilateralPrefilter(IVxVideoFrame* input, IVxVideoFrame* prefiltered)
{
    const SVxImagePosition from = VxFramePosition(input);
    CQelSampler* sampler
        = from.width == m_frame.width && from.height == m_frame.height ? m_nearestSampler.get() : m_linearSampler.get();
    const CVxComPtr<IVxVideoFrame> across = Allocate(input);
    const auto pass = [](float du, float dv) {
        return [du, dv](CQelStd140Writer& writer) {
            const float step[2] = { du, dv };
            writer.WriteFloatArray(kPrefilterWeights.data(), 3);
            writer.WriteVec2(step);
        };
    };
    return across
        && RenderPass(
            Prefilter, PrefilterBlock, pass(2.0f / float(m_frame.width), 0.0f), input, sampler, across.get(), false)
        && RenderPass(Prefilter, PrefilterBlock, pass(0.0f, 2.0f / float(m_frame.height)), across.get(), sampler,
            prefiltered, false);
}

bool CVxCartoon::RenderColorGrading(IVxVideoFrame* prefiltered, IVxVideoFrame* graded, IVxEffectSettings* settings)
{
    const CVxComPtr<IVxVideoFrame> looked = Allocate(prefiltered);
    const CVxComPtr<IVxVideoFrame> across = Allocate(prefiltered);
    const CVxString lutPath = settings->GetStringParam(300);
    const CVxComPtr<IVxVideoEffect> lut = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "lut");
    if (!looked || !across
        || !VxRenderSubEffectStep(lut.get(), prefiltered, looked.get(),
            [&lutPath](IVxEffectSettings* step) { step->SetStringParam(100, lutPath); }))
        return false;
    const float stepAcross = 6.0f / float(m_frame.width) / 3.0f;
    const float stepDown = 6.0f / float(m_frame.height) / 3.0f;
    const float grey = m_frame.grayscale ? 1.0f : 0.0f;
    return RenderPass(
               GradingAcross, GradingAcrossBlock,
               [stepAcross](CQelStd140Writer& writer) {
                   writer.WriteFloatArray(kGradingWeights.data(), 7);
                   writer.WriteFloat(stepAcross);
                   writer.WriteFloat(2.0f);
               },
               looked.get(), m_nearestSampler.get(), across.get(), false)
        && RenderPass(
            GradingDown, GradingDownBlock,
            [stepDown, grey](CQelStd140Writer& writer) {
                writer.WriteFloatArray(kGradingWeights.data(), 7);
                writer.WriteFloat(stepDown);
                writer.WriteFloat(2.0f);
                writer.WriteFloat(0.23f);
                writer.WriteFloat(0.154f);
                writer.WriteFloat(grey);
            },
            across.get(), m_nearestSampler.get(), graded, false);
}

bool CVxCartoon::RenderStrokes(
    IVxVideoFrame* input, IVxVideoFrame* prefiltered, IVxVideoFrame* graded, IVxVideoFrame* output)
{
    const CVxComPtr<IVxVideoFrame> gaussians = Allocate(prefiltered);
    // The edge target: the graded colours' alpha, or a frame of its own for the strokes alone.
    const CVxComPtr<IVxVideoFrame> edges = graded ? VxHeldFrame(graded) : Allocate(prefiltered);
    const CVxComPtr<IVxVideoFrame> premultiplied = Allocate(prefiltered);
    const CVxComPtr<IVxVideoFrame> tangents = Allocate(prefiltered);
    const auto xdog = [](float du, float dv) {
        return [du, dv](CQelStd140Writer& writer) {
            const float step[2] = { du, dv };
            writer.WriteFloatArray(kNarrowWeights.data(), 3);
            writer.WriteFloatArray(kWideWeights.data(), 5);
            writer.WriteVec2(step);
        };
    };
    const CVxComPtr<IVxVideoEffect> field
        = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "tangent field");
    if (!gaussians || !edges || !premultiplied || !tangents
        || !RenderPass(XdogAcross, XdogBlock, xdog(1.0f / float(m_frame.width), 0.0f), prefiltered,
            m_nearestSampler.get(), gaussians.get(), false)
        || !RenderPass(graded ? XdogDownAlpha : XdogDownWhole, XdogBlock, xdog(0.0f, 1.0f / float(m_frame.height)),
            gaussians.get(), m_nearestSampler.get(), edges.get(), graded != nullptr)
        || !RenderPass(
            BlendedCopy, BlockCount, nullptr, edges.get(), m_nearestSampler.get(), premultiplied.get(), false)
        || !field)
        return false;
    IVxVideoFrame* const fieldInputs[] = { premultiplied.get() };
    if (field->Render(fieldInputs, 1, tangents.get(), nullptr, nullptr, 0) < 0)
        return false;

    CopyGpuVideoFrame(input, output, resourceManager());
    CQelTexture* edgeTexture = edges->GetTexture();
    CQelTexture* tangentTexture = tangents->GetTexture();
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), m_frame.variant, tangentTexture);
    const EBlock block = m_frame.strokeOnly ? FlowStrokeBlock : FlowColourBlock;
    const float step[2] = { 1.0f / float(m_frame.width), 1.0f / float(m_frame.height) };
    const float gain = m_frame.edgeGain > 1.0f ? m_frame.edgeGain : 1.0f;
    const float colour[3] = { m_frame.grayscale ? 0.0f : kEdgeColour[0] * gain,
        m_frame.grayscale ? 0.0f : kEdgeColour[1] * gain, m_frame.grayscale ? 0.0f : kEdgeColour[2] * gain };
    if (!edgeTexture || !tangentTexture || !quad || !output->GetTexture()
        || !VxWriteUniforms(m_uniforms[block].get(), [&](CQelStd140Writer& writer) {
               writer.WriteFloatArray(kFlowWeights.data(), 9);
               writer.WriteVec2(step);
               if (!m_frame.strokeOnly)
                   writer.WriteVec3(colour);
           }))
        return false;
    const SVxGpuDraw draw { m_pipelines[m_frame.strokeOnly ? FlowLineStroke : FlowLineColour].Get(m_frame.variant),
        quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms[block].get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, edgeTexture, m_linearSampler.get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, tangentTexture, m_tangentSampler.get()),
        } };
    const SVxImagePosition position = VxFramePosition(output);
    return VxRecordGpuPassOver(output->GetTexture(), position.width, position.height, { draw });
}

bool CVxCartoon::RenderPass(EPass pass, EBlock block, const std::function<void(CQelStd140Writer&)>& fill,
    IVxVideoFrame* source, CQelSampler* sampler, IVxVideoFrame* target, bool keep)
{
    CQelTexture* texture = source->GetTexture();
    CQelBuffer* quad
        = texture ? VxStandardQuad(resourceManager()->GetDrawingPrograms(), m_frame.variant, texture) : nullptr;
    if (!quad || !sampler || !target->GetTexture())
        return false;
    SVxGpuDraw draw { m_pipelines[pass].Get(m_frame.variant), quad, {} };
    if (fill) {
        if (!VxWriteUniforms(m_uniforms[block].get(), fill))
            return false;
        draw.bindings.push_back(
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, m_uniforms[block].get()));
        draw.bindings.push_back(SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, texture, sampler));
    } else {
        draw.bindings.push_back(SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, texture, sampler));
    }
    const SVxImagePosition position = VxFramePosition(target);
    return keep ? VxRecordGpuPassOver(target->GetTexture(), position.width, position.height, { draw })
                : VxRecordGpuPass(target->GetTexture(), position.width, position.height, { draw }, true);
}
