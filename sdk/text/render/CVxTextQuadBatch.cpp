#include "CVxTextQuadBatch.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelShaderResourceBindings.h"
#include "CVxTextGlyphAtlas.h"
#include "CVxTextRenderResources.h"
#include "SQelResourceBinding.h"
#include "VxBlendModes.h"
#include "VxTextPipelineParts_p.h"

#include <cstdint>
#include <utility>

namespace {

// Clip position (4), glyph coordinate (2), glyph texel box (4) and tint (4).
constexpr std::size_t kVertexFloats = 14;

} // namespace

CVxTextQuadBatch::CVxTextQuadBatch(
    CVxTextRenderResources& resources, const SVxTextRenderTarget& target, int blendMode, int targetKind)
    : m_resources(resources)
    , m_target(target)
    , m_blendMode(blendMode)
    , m_targetKind(targetKind)
    // The advanced modes blend with what is under them (in the equation or in the shader), which a
    // draw does not order among its own triangles. Without its program the quads draw one by one.
    , m_takesQuads(!IsAdvancedBlendMode(blendMode)
          && resources.Pipeline(VxTextRenderColorBatchProgram, blendMode, targetKind) != nullptr)
{
}

bool CVxTextQuadBatch::Add(const CVxRefPtr<CQelTexture>& glyphMask, const SVxRectF& quad, const SVxColor& color,
    const CVxMatrix4x4& mvp, float rgbGain)
{
    SVxGlyphAtlasPlacement placement;
    if (!m_takesQuads || !m_resources.glyphAtlas().Place(glyphMask, placement))
        return false;
    if (placement.page != m_page)
        Flush();
    m_page = placement.page;
    const CVxMatrix4x4* base = m_resources.context()->GetCorrectionMatrix();
    const CVxMatrix4x4 transform = base ? *base * mvp : mvp;
    const float tint[4] = { color.red * color.alpha * rgbGain, color.green * color.alpha * rgbGain,
        color.blue * color.alpha * rgbGain, color.alpha };
    // The strip's corners (left top, left bottom, right top, right bottom) as two triangles.
    const float t = glyphMask->IsFlipped() == 1 ? 1.0f : 0.0f;
    const float corners[4][4] = { { quad.left, quad.top, 0, t }, { quad.left, quad.bottom, 0, 1 - t },
        { quad.right, quad.top, 1, t }, { quad.right, quad.bottom, 1, 1 - t } };
    for (const int corner : { 0, 1, 2, 2, 1, 3 }) {
        const float* c = corners[corner];
        addVertex(transform, c[0], c[1], c[2], c[3], placement, tint);
    }
    return true;
}

void CVxTextQuadBatch::addVertex(const CVxMatrix4x4& transform, float x, float y, float s, float t,
    const SVxGlyphAtlasPlacement& placement, const float* tint)
{
    const CVxVector4D position = transform * CVxVector4D { x, y, 0, 1 };
    const float size = float(placement.pageSize);
    const float box[4] = { (float(placement.x) + 0.5f) / size, (float(placement.y) + 0.5f) / size,
        (float(placement.x + placement.width) - 0.5f) / size, (float(placement.y + placement.height) - 0.5f) / size };
    const float vertex[kVertexFloats]
        = { position.x, position.y, position.z, position.w, (float(placement.x) + s * float(placement.width)) / size,
              (float(placement.y) + t * float(placement.height)) / size, box[0], box[1], box[2], box[3], tint[0],
              tint[1], tint[2], tint[3] };
    m_vertices.insert(m_vertices.end(), vertex, vertex + kVertexFloats);
}

void CVxTextQuadBatch::Flush()
{
    if (m_vertices.empty())
        return;
    std::vector<float> data;
    data.swap(m_vertices);
    CQelTexture* page = std::exchange(m_page, nullptr);
    const std::uint32_t count = std::uint32_t(data.size() / kVertexFloats);
    const std::int32_t bytes = std::int32_t(data.size() * sizeof(float));
    // What is recorded here runs after the copies into the page, which go first.
    m_resources.glyphAtlas().SubmitCopies();

    CQelGraphicsPipelineState* pipeline
        = m_resources.Pipeline(VxTextRenderColorBatchProgram, m_blendMode, m_targetKind);
    CQelCommandBuffer* commands = m_target.commandBuffer;
    CQelContext* context = m_resources.context();
    CQelSampler* sampler = m_resources.glyphLayerRenderer().clampSampler(0);
    if (!pipeline || !commands || !sampler)
        return;
    const CVxRefPtr<CQelBuffer> vertices = VxCreateDynamicBuffer(context, QelBufferVertex, bytes);
    if (!vertices || !vertices->UploadData(0, data.data(), bytes))
        return;
    // The command buffer holds the bindings and the buffer until it is done with them.
    CVxRefPtr<CQelShaderResourceBindings> bindings(context->CreateShaderResourceBindings(
        { SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, page, sampler) }));
    if (!bindings || !bindings->IsValid())
        return;
    commands->SetGraphicsPipelineState(pipeline);
    const SQelVertexBufferEntry entry { vertices.get(), 0 };
    commands->SetVertexBuffers(&entry, 1, nullptr, 0, false);
    commands->SetShaderResourceBindings(bindings.get());
    commands->Draw(count, 0, 1, 0);
}
