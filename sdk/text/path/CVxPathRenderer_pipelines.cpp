// The pipelines of the renderer's programs, made on first use and cached by their full variant.
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CVxPathRenderer.h"
#include "LoadQelShaderStage.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "VxTextPipelineParts_p.h"

namespace {

constexpr std::int32_t kCompareAlways = 7;
constexpr std::int32_t kCompareNotEqual = 5;

std::size_t pathPipelineIndex(bool cover, bool multisample, bool scissor, std::int32_t blendMode, std::int32_t format)
{
    return std::size_t(cover) * 160 + std::size_t(multisample) * 80 + std::size_t(scissor) * 40
        + std::size_t(blendMode) * 2 + std::size_t(format);
}

bool validVariant(std::int32_t blendMode, std::int32_t format)
{
    return blendMode >= 0 && blendMode <= 19 && (format == 0 || format == 1);
}

std::int32_t colorFormat(std::int32_t format)
{
    return format == 1 ? QelFormatRGBA16F : QelFormatRGBA8;
}

SQelShaderStage stage(const char* name, std::int32_t slot, std::int32_t flags = 0)
{
    return LoadQelShaderStage(CVxString(":/shaders/") + CVxString(name), slot, flags);
}

SQelVertexLayout layoutOf(std::int32_t stride, std::int32_t attributeCount)
{
    SQelVertexLayout layout;
    const SQelVertexBinding binding { stride, QelStepPerVertex, 1 };
    const SQelVertexAttribute attributes[2] = { { 1, 0, 0, 0, -1 }, { 1, 8, 0, 1, -1 } };
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(attributes, attributes + attributeCount);
    return layout;
}

// Textured triangles in the mode, without stencil; null when it cannot be made.
CVxRefPtr<CQelGraphicsPipelineState> createTexturePipeline(CQelContext& context, const char* vertex,
    const char* fragment, std::int32_t topology, std::int32_t blendMode, std::int32_t format, bool scissor,
    const SQelVertexLayout& layout)
{
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(colorFormat(format), -1, 0));
    const std::int32_t fragmentFlags = VxApplyTextBlendMode(desc, blendMode);
    desc.SetShaderStage(stage(vertex, QelSlotVertex));
    desc.SetShaderStage(stage(fragment, QelSlotFragment, fragmentFlags));
    desc.topology = topology;
    desc.scissorTest = scissor;
    desc.SetVertexLayout(layout);
    CVxRefPtr<CQelGraphicsPipelineState> pipeline(context.CreateGraphicsPipelineState(&desc));
    if (!pipeline || !pipeline->IsValid())
        return {};
    return pipeline;
}

} // namespace

CQelGraphicsPipelineState* CVxPathRenderer::GetColorPathPipeline(
    bool cover, bool multisample, bool scissor, std::int32_t blendMode, std::int32_t format)
{
    if (!validVariant(blendMode, format))
        return nullptr;
    CVxRefPtr<CQelGraphicsPipelineState>& held
        = m_colorPathPipelines[pathPipelineIndex(cover, multisample, scissor, blendMode, format)];
    if (!held)
        held = CreatePathPipeline(false, cover, multisample, scissor, blendMode, format);
    return held.get();
}

CQelGraphicsPipelineState* CVxPathRenderer::GetGradientPathPipeline(
    bool cover, bool multisample, bool scissor, std::int32_t blendMode, std::int32_t format)
{
    if (!validVariant(blendMode, format))
        return nullptr;
    CVxRefPtr<CQelGraphicsPipelineState>& held
        = m_gradientPathPipelines[pathPipelineIndex(cover, multisample, scissor, blendMode, format)];
    if (!held)
        held = CreatePathPipeline(true, cover, multisample, scissor, blendMode, format);
    return held.get();
}

CVxRefPtr<CQelGraphicsPipelineState> CVxPathRenderer::CreatePathPipeline(
    bool gradient, bool cover, bool multisample, bool scissor, std::int32_t blendMode, std::int32_t format)
{
    if (!m_context)
        return {};
    const bool implicitResolve = multisample && m_implicitResolve;
    const std::uint32_t targetFlags = implicitResolve ? std::uint32_t(QelRenderTargetImplicitMultisample) : 0u;
    std::vector<std::int32_t> colorFormats;
    if (cover)
        colorFormats.push_back(colorFormat(format));
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(colorFormats, QelFormatStencil8, targetFlags));
    const std::int32_t fragmentFlags = cover ? VxApplyTextBlendMode(desc, blendMode) : 0;
    desc.SetShaderStage(stage(gradient ? "DrawGradientPath.vert.zvc" : "DrawColorPath.vert.zvc", QelSlotVertex));
    desc.SetShaderStage(
        stage(gradient ? "DrawGradientPath.frag.zvc" : "DrawColorPath.frag.zvc", QelSlotFragment, fragmentFlags));
    desc.topology = QelTriangleList;
    desc.stencilTest = true;
    desc.stencilReference = 0;
    if (cover) {
        desc.firstStencilFace = { kCompareNotEqual, QelStencilKeep, QelStencilKeep, QelStencilZero };
        desc.secondStencilFace = desc.firstStencilFace;
    } else {
        // Back faces count up and front faces down: any winding but zero leaves a non-zero count.
        desc.firstStencilFace = { kCompareAlways, QelStencilKeep, QelStencilKeep, QelStencilIncrementWrap };
        desc.secondStencilFace = { kCompareAlways, QelStencilKeep, QelStencilKeep, QelStencilDecrementWrap };
    }
    desc.sampleCount = multisample ? m_maxSamples : 1;
    desc.scissorTest = scissor;
    desc.SetVertexLayout(layoutOf(8, 1));
    CVxRefPtr<CQelGraphicsPipelineState> pipeline(m_context->CreateGraphicsPipelineState(&desc));
    if (!pipeline || !pipeline->IsValid())
        return {};
    return pipeline;
}

CQelGraphicsPipelineState* CVxPathRenderer::GetIdentityTexturePipeline(
    std::int32_t blendMode, std::int32_t format, bool scissor)
{
    if (!validVariant(blendMode, format) || !m_context)
        return nullptr;
    CVxRefPtr<CQelGraphicsPipelineState>& held
        = m_identityPipelines[std::size_t(blendMode) * 4 + std::size_t(format) * 2 + std::size_t(scissor)];
    if (!held) {
        held = createTexturePipeline(*m_context, "DrawIdentityTexture2DCommon.vert.zvc",
            "DrawIdentityTexture2DCommon.frag.zvc", QelTriangleStrip, blendMode, format, scissor, layoutOf(16, 2));
    }
    return held.get();
}

CQelGraphicsPipelineState* CVxPathRenderer::GetMaskPipeline(
    bool gradient, EMaskFill fill, std::int32_t blendMode, std::int32_t format, bool scissor)
{
    if (!validVariant(blendMode, format) || !m_context)
        return nullptr;
    CVxRefPtr<CQelGraphicsPipelineState>& held = m_maskPipelines[std::size_t(gradient) * 240 + std::size_t(fill) * 80
        + std::size_t(blendMode) * 4 + std::size_t(format) * 2 + std::size_t(scissor)];
    if (held)
        return held.get();
    static const char* const fragments[2][3] = { { "DrawPathMaskColor.frag.zvc", "DrawPathMaskColorReplacing.frag.zvc",
                                                     "DrawPathMaskColorCovered.frag.zvc" },
        { "DrawPathMaskGradient.frag.zvc", "DrawPathMaskGradientReplacing.frag.zvc",
            "DrawPathMaskGradientCovered.frag.zvc" } };
    held = createTexturePipeline(*m_context, "DrawPathMask.vert.zvc", fragments[gradient][fill], QelTriangleList,
        blendMode, format, scissor, layoutOf(8, 1));
    return held.get();
}

CVxRefPtr<CQelShaderResourceBindings> CVxPathRenderer::MakeBindings(const std::vector<SQelResourceBinding>& entries)
{
    if (!m_context)
        return {};
    CVxRefPtr<CQelShaderResourceBindings> bindings(m_context->CreateShaderResourceBindings(entries));
    if (!bindings || !bindings->IsValid())
        return {};
    return bindings;
}
