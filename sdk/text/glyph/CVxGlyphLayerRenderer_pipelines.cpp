// The fifteen pipelines of the glyph programs, built on first use.
#include "CQelContext.h"
#include "CVxGlyphLayerRenderer.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "VxTextPipelineParts_p.h"

#include <iterator>

namespace {

struct SProgram {
    const char* vertex;
    const char* fragment;
    bool blended;
    // Two-float attributes per vertex: the position and the texture coordinates.
    std::int32_t attributes;
};

const SProgram kPrograms[] = {
    { "TextGlyphCommon", "TextColorGlyph", false, 2 },
    { "TextGlyphCommon", "TextColorGlyph", true, 2 },
    { "TextGlyphOpCommon", "TextColorGlyphOp", false, 3 },
    { "TextGlyphCommon", "TextGradientGlyph", false, 2 },
    { "TextGlyphCommon", "TextGradientGlyph", true, 2 },
    { "TextGlyphOpCommon", "TextGradientGlyphOp", false, 3 },
    { "TextGlyphWithImage", "TextImageGlyph", false, 3 },
    { "TextGlyphWithImage", "TextImageGlyph", true, 3 },
    { "TextGlyphOpWithImage", "TextImageGlyphOp", false, 4 },
    { "TextGlyphWithImage", "TextColorMaskGlyph", false, 3 },
    { "TextGlyphWithImage", "TextColorMaskGlyph", true, 3 },
    { "TextGlyphOpWithImage", "TextColorMaskGlyphOp", false, 4 },
    { "TextGlyphCommon", "TextShadow", false, 2 },
    { "TextGlyphCommon", "TextShadow", true, 2 },
    { "TextGlyphShrinkMask", "TextGlyphShrinkMask", false, 2 },
};

} // namespace

CQelGraphicsPipelineState* CVxGlyphLayerRenderer::GetPipeline(std::int32_t slot)
{
    if (slot < 0 || slot >= std::int32_t(std::size(kPrograms)) || !m_context)
        return nullptr;
    CVxRefPtr<CQelGraphicsPipelineState>& held = m_pipelines[std::size_t(slot)];
    if (held)
        return held.get();
    const SProgram& program = kPrograms[slot];
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
    desc.SetShaderStage(VxLoadTextShaderStage(program.vertex, ".vert.zvc", QelSlotVertex));
    desc.SetShaderStage(VxLoadTextShaderStage(program.fragment, ".frag.zvc", QelSlotFragment));
    if (program.blended) {
        // Premultiplied source over the target, for colour and alpha alike.
        SQelBlendState blend;
        blend.enable = true;
        desc.SetBlendState(0, blend);
    }
    desc.topology = QelTriangleStrip;
    desc.SetVertexLayout(VxTextVertexLayout(program.attributes));
    CVxRefPtr<CQelGraphicsPipelineState> pipeline(m_context->CreateGraphicsPipelineState(&desc));
    if (pipeline && pipeline->IsValid())
        held = std::move(pipeline);
    return held.get();
}

bool CVxGlyphLayerRenderer::PrecompilePipelines()
{
    bool built = GetPipeline(VxGlyphShrinkPipeline) != nullptr;
    for (std::int32_t slot = VxGlyphColorPipeline; slot <= VxGlyphShadowBlendedPipeline; ++slot)
        built = GetPipeline(slot) && built;
    return built;
}
