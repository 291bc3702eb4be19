#include "CVxTextRenderResources.h"

#include "CQelContext.h"
#include "IVxVideoEffectResourceManager.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "VxTextPipelineParts_p.h"

#include <algorithm>

namespace {

constexpr std::int32_t kTextUniformBufferSize = 96;
constexpr std::int32_t kTextVertexBufferSize = 128;
constexpr std::int32_t kKeptTextBuffers = 16;

struct STextRenderProgram {
    const char* vertex;
    const char* fragment;
    // Two-float attributes per vertex.
    std::int32_t attributes;
};

const STextRenderProgram kTextRenderPrograms[] = {
    { "TextRenderGlyph", "TextRenderGlyph", 3 },
    { "TextRenderColorGlyph", "TextRenderColorGlyph", 3 },
    { "TextRenderColorGlyph", "TextRenderGradientGlyph", 3 },
    { "TextRenderImageGlyph", "TextRenderImageGlyph", 4 },
    { "TextRenderImageGlyph", "TextRenderColorMaskGlyph", 4 },
};

} // namespace

std::unique_ptr<CVxTextRenderResources> CVxTextRenderResources::Create(
    IVxVideoEffectResourceManager* host, int maxTextureSize)
{
    if (!host)
        return nullptr;
    return std::unique_ptr<CVxTextRenderResources>(new CVxTextRenderResources(host, maxTextureSize));
}

CVxTextRenderResources::CVxTextRenderResources(IVxVideoEffectResourceManager* host, int maxTextureSize)
    : m_host(VxComRetain(host))
    , m_maxTextureSize(maxTextureSize)
    , m_context(CQelContext::GetCurrent())
    , m_glyphLayerRenderer(std::make_unique<CVxGlyphLayerRenderer>(host, std::uint32_t(std::max(maxTextureSize, 0))))
{
}

CVxTextRenderResources::~CVxTextRenderResources()
{
    // The pipelines, then the glyph layer renderer, before the host they were made for.
    m_pipelines.Clear();
    m_glyphLayerRenderer.reset();
}

void CVxTextRenderResources::ReleaseCachedResources()
{
    m_glyphLayerRenderer->ReleaseCachedResources();
}

CQelGraphicsPipelineState* CVxTextRenderResources::Pipeline(std::int32_t program, int blendMode, int targetKind)
{
    return m_pipelines.Get(program, blendMode, targetKind,
        [this](std::int32_t p, int mode, int kind) { return Build(p, mode, kind); });
}

CVxRefPtr<CQelGraphicsPipelineState> CVxTextRenderResources::Build(
    std::int32_t program, int blendMode, int targetKind) const
{
    if (!m_context)
        return {};
    const STextRenderProgram& p = kTextRenderPrograms[program];
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(targetKind == 1 ? QelFormatRGBA16F : QelFormatRGBA8, -1, 0));
    const std::int32_t fragmentFlags = VxApplyTextBlendMode(desc, blendMode);
    desc.SetShaderStage(VxLoadTextShaderStage(p.vertex, ".vert.zvc", QelSlotVertex, 0));
    desc.SetShaderStage(VxLoadTextShaderStage(p.fragment, ".frag.zvc", QelSlotFragment, fragmentFlags));
    desc.topology = QelTriangleStrip;
    desc.SetVertexLayout(VxTextVertexLayout(p.attributes));
    CVxRefPtr<CQelGraphicsPipelineState> pipeline(m_context->CreateGraphicsPipelineState(&desc));
    if (!pipeline || !pipeline->IsValid())
        return {};
    return pipeline;
}

bool CVxTextRenderResources::EnsureTexturePipeline(int blendMode, int targetKind)
{
    return Pipeline(VxTextRenderTextureProgram, blendMode, targetKind) != nullptr;
}

bool CVxTextRenderResources::EnsureColorPipeline(int blendMode, int targetKind)
{
    return Pipeline(VxTextRenderColorProgram, blendMode, targetKind) != nullptr;
}

bool CVxTextRenderResources::EnsureGradientPipeline(int blendMode, int targetKind)
{
    return Pipeline(VxTextRenderGradientProgram, blendMode, targetKind) != nullptr;
}

bool CVxTextRenderResources::EnsureImagePipeline(int blendMode, int targetKind)
{
    return Pipeline(VxTextRenderImageProgram, blendMode, targetKind) != nullptr;
}

bool CVxTextRenderResources::EnsureColorMaskPipeline(int blendMode, int targetKind)
{
    return Pipeline(VxTextRenderColorMaskProgram, blendMode, targetKind) != nullptr;
}

std::unique_ptr<CVxBufferRecycler> VxCreateTextUniformBufferRecycler()
{
    return std::make_unique<CVxBufferRecycler>(kTextUniformBufferSize, QelBufferUniform, kKeptTextBuffers);
}

std::unique_ptr<CVxBufferRecycler> VxCreateTextVertexBufferRecycler()
{
    return std::make_unique<CVxBufferRecycler>(kTextVertexBufferSize, QelBufferVertex, kKeptTextBuffers);
}
