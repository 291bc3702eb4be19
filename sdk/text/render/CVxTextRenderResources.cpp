/*
 * Builds and keeps the GPU state with which glyph images reach the frame. A request for a program,
 * blend mode and target kind goes through Pipeline to the table, which falls back on Build; Build
 * turns the program's row in kTextRenderPrograms into a shader pair, a vertex layout and a
 * topology. The Ensure methods take the same path and reduce it to a yes or no. The glyph layer
 * renderer and the atlas are made with the object from the same texture limit, and their contents
 * can be dropped without touching the pipelines.
 */
#include "CVxTextRenderResources.h"

#include "CQelContext.h"
#include "IVxVideoEffectResourceManager.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "VxTextPipelineParts_p.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::int32_t kTextUniformBufferSize = 96;
// Room for one quad of the widest unbatched layout: four vertices of four two-float attributes, 4
// x 4 x 8 = 128 bytes. The three-attribute programs need 96.
constexpr std::int32_t kTextVertexBufferSize = 128;
constexpr std::int32_t kKeptTextBuffers = 16;
constexpr std::int32_t kAtlasPageSize = 1024;

struct STextRenderProgram {
    const char* vertex;
    const char* fragment;
    // Two-float attributes per vertex; the batch program has a layout of its own.
    std::int32_t attributes;
};

// Indexed by EVxTextRenderProgram, so the rows must stay in the order of its values. Programs that
// differ only in how they colour a pixel share a vertex shader.
const STextRenderProgram kTextRenderPrograms[] = {
    { "TextRenderGlyph", "TextRenderGlyph", 3 },
    { "TextRenderColorGlyph", "TextRenderColorGlyph", 3 },
    { "TextRenderColorGlyph", "TextRenderGradientGlyph", 3 },
    { "TextRenderImageGlyph", "TextRenderImageGlyph", 4 },
    { "TextRenderImageGlyph", "TextRenderColorMaskGlyph", 4 },
    { "TextRenderColorGlyphBatch", "TextRenderColorGlyphBatch", 0 },
};

// The batched quads' vertices: clip position, glyph coordinate, glyph texel box and tint.
SQelVertexLayout batchVertexLayout()
{
    SQelVertexLayout layout;
    // The stride is the sum of the four parts: 16 bytes of position at 0, 8 of glyph coordinate at
    // 16, 16 of texel box at 24 and 16 of tint at 40, which ends at 56. A change to one part moves
    // each offset after it.
    const SQelVertexBinding binding { 56, QelStepPerVertex, 1 };
    const SQelVertexAttribute attributes[]
        = { { 3, 0, 0, 0, -1 }, { 1, 16, 0, 1, -1 }, { 3, 24, 0, 2, -1 }, { 3, 40, 0, 3, -1 } };
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(std::begin(attributes), std::end(attributes));
    return layout;
}

std::int32_t atlasPageSize(int maxTextureSize)
{
    // A limit of zero or less counts as no limit: 0 gives 1024, 512 gives 512 and 4096 gives 1024.
    return maxTextureSize > 0 ? std::min(kAtlasPageSize, maxTextureSize) : kAtlasPageSize;
}

} // namespace

std::unique_ptr<CVxTextRenderResources> CVxTextRenderResources::Create(
    IVxVideoEffectResourceManager* host, int maxTextureSize)
{
    if (!host)
        return nullptr;
    return std::unique_ptr<CVxTextRenderResources>(new CVxTextRenderResources(host, maxTextureSize));
}

// The current context is taken here and held as a plain pointer; without one, Build has nothing to
// create pipelines with and they all fail. A negative texture size is raised to 0 before the
// unsigned cast, which would otherwise turn -1 into 4294967295.
CVxTextRenderResources::CVxTextRenderResources(IVxVideoEffectResourceManager* host, int maxTextureSize)
    : m_host(VxComRetain(host))
    , m_maxTextureSize(maxTextureSize)
    , m_context(CQelContext::GetCurrent())
    , m_glyphLayerRenderer(std::make_unique<CVxGlyphLayerRenderer>(host, std::uint32_t(std::max(maxTextureSize, 0))))
    , m_glyphAtlas(std::make_unique<CVxTextGlyphAtlas>(atlasPageSize(maxTextureSize)))
{
}

CVxTextRenderResources::~CVxTextRenderResources()
{
    // The pipelines, the atlas, then the glyph layer renderer, before the host they were made for.
    m_pipelines.Clear();
    m_glyphAtlas.reset();
    m_glyphLayerRenderer.reset();
}

void CVxTextRenderResources::ReleaseCachedResources()
{
    m_glyphLayerRenderer->ReleaseCachedResources();
    // The atlas is replaced rather than emptied, so a reference taken earlier from glyphAtlas() no
    // longer holds after this call.
    m_glyphAtlas = std::make_unique<CVxTextGlyphAtlas>(atlasPageSize(m_maxTextureSize));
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
    // The pipeline's colour format has to match the texture the pass draws into; kind 1 is the
    // half-float one.
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(targetKind == 1 ? QelFormatRGBA16F : QelFormatRGBA8, -1, 0));
    // Has to run before the fragment stage is loaded: besides setting up the description, it
    // returns the flags that select the fragment shader's variant.
    const std::int32_t fragmentFlags = VxApplyTextBlendMode(desc, blendMode);
    desc.SetShaderStage(VxLoadTextShaderStage(p.vertex, ".vert.zvc", QelSlotVertex, 0));
    desc.SetShaderStage(VxLoadTextShaderStage(p.fragment, ".frag.zvc", QelSlotFragment, fragmentFlags));
    const bool batched = program == VxTextRenderColorBatchProgram;
    // A batch holds many separate quads, which a strip would join to each other; a lone quad needs
    // only the four vertices of a strip.
    desc.topology = batched ? QelTriangleList : QelTriangleStrip;
    desc.SetVertexLayout(batched ? batchVertexLayout() : VxTextVertexLayout(p.attributes));
    CVxRefPtr<CQelGraphicsPipelineState> pipeline(m_context->CreateGraphicsPipelineState(&desc));
    if (!pipeline || !pipeline->IsValid())
        return {};
    return pipeline;
}

// As with the other four Ensure methods, only the pointer is dropped: the pipeline stays in the
// table for the draw that asks for it later.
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
