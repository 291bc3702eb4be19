// The renderer's long-lived objects and the pass every glyph drawing shares.
#include "CVxGlyphLayerRenderer.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CVxMatrix4x4.h"
#include "IVxVideoEffectResourceManager.h"
#include "QelTextureFormat.h"
#include "VxTextPipelineParts_p.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr std::uint32_t kImageCacheLimit = 32;
constexpr std::uint32_t kCafCacheLimit = 192;
constexpr std::int32_t kVertexUniformBytes = 64;
constexpr std::int32_t kFragmentUniformBytes = 24;
constexpr std::int32_t kShrinkUniformBytes = 72;
constexpr std::int32_t kVertexBytes = 128;

// The texture coordinate of a layout point in a texture covering the rectangle.
void coverCoordinate(const CVxRectF& cover, bool flipped, float px, float py, float* out)
{
    const float s = cover.width != 0 ? (px - cover.x) / cover.width : 0;
    const float t = cover.height != 0 ? (py - cover.y) / cover.height : 0;
    out[0] = s;
    out[1] = flipped ? 1 - t : t;
}

} // namespace

CVxGlyphLayerRenderer::CVxGlyphLayerRenderer(IVxVideoEffectResourceManager* host, std::uint32_t maxTextureSize)
    : m_host(VxComRetain(host))
    , m_maxTextureSize(maxTextureSize)
    , m_context(CQelContext::GetCurrent())
    , m_maskGenerator(CVxGlyphMaskGenerator::Create(int(std::min<std::uint32_t>(maxTextureSize, INT32_MAX))))
    , m_imageCache(std::make_unique<CVxImageTextureCache>(host, kImageCacheLimit))
    , m_cafCache(std::make_unique<CVxCafTextureCache>(host, kCafCacheLimit))
{
    if (!m_context)
        return;
    m_vertexUniforms = VxCreateDynamicBuffer(m_context, QelBufferUniform, kVertexUniformBytes);
    m_fragmentUniforms = VxCreateDynamicBuffer(m_context, QelBufferUniform, kFragmentUniformBytes);
    m_shrinkUniforms = VxCreateDynamicBuffer(m_context, QelBufferUniform, kShrinkUniformBytes);
    m_vertexBuffer = VxCreateDynamicBuffer(m_context, QelBufferVertex, kVertexBytes);
    for (std::uint32_t slot = 0; slot < m_clampSamplers.size(); ++slot)
        m_clampSamplers[slot].reset(m_context->GetSampler(slot, QelFilterLinear, QelFilterLinear, QelMipNone,
            QelWrapClampToEdge, QelWrapClampToEdge, QelWrapClampToEdge, 0));
    m_repeatSampler.reset(m_context->GetSampler(
        0, QelFilterLinear, QelFilterLinear, QelMipNone, QelWrapRepeat, QelWrapRepeat, QelWrapClampToEdge, 0));
    m_whiteTexture.reset(m_context->CreateTexture(QelFormatRGBA8, { 1, 1 }, 1, 0));
    if (m_whiteTexture && m_whiteTexture->IsValid()) {
        const std::uint8_t white[4] = { 255, 255, 255, 255 };
        m_context->UploadTextureImage(m_whiteTexture.get(), white, 4, 0, 0, 1, 1, 0, 0);
    } else {
        m_whiteTexture = nullptr;
    }
    m_supportNpotTexture = m_context->IsFeatureSupported(QelFeatureFullNonPowerOfTwo);
}

CVxGlyphLayerRenderer::~CVxGlyphLayerRenderer()
{
    // GPU objects before the caches, the caches before the host that backs them.
    for (auto pipeline = m_pipelines.rbegin(); pipeline != m_pipelines.rend(); ++pipeline)
        *pipeline = nullptr;
    m_whiteTexture = nullptr;
    m_repeatSampler = nullptr;
    for (auto sampler = m_clampSamplers.rbegin(); sampler != m_clampSamplers.rend(); ++sampler)
        *sampler = nullptr;
    m_vertexBuffer = nullptr;
    m_shrinkUniforms = nullptr;
    m_fragmentUniforms = nullptr;
    m_vertexUniforms = nullptr;
    m_cafCache.reset();
    m_imageCache.reset();
    m_maskGenerator.reset();
}

void CVxGlyphLayerRenderer::ReleaseCachedResources()
{
    m_imageCache->Clear();
    m_cafCache->Clear();
    m_cafCache->SetCountLimit(kCafCacheLimit);
}

void CVxGlyphLayerRenderer::SetProjection(const CVxRectF& viewRect)
{
    if (!m_context || !m_vertexUniforms)
        return;
    CVxMatrix4x4 projection;
    if (const CVxMatrix4x4* base = m_context->GetCorrectionMatrix())
        projection = *base;
    projection.ortho(viewRect.x, viewRect.x + viewRect.width, viewRect.y + viewRect.height, viewRect.y, -1, 1);
    m_vertexUniforms->UploadData(0, projection.constData(), kVertexUniformBytes);
}

std::vector<SQelResourceBinding> CVxGlyphLayerRenderer::PassBindings(
    const std::vector<std::pair<CQelTexture*, CQelSampler*>>& textures) const
{
    std::vector<SQelResourceBinding> bindings {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, m_vertexUniforms.get()),
        SQelResourceBinding::UniformBuffer(1, QelStageMaskFragment, m_fragmentUniforms.get()),
    };
    std::int32_t binding = 2;
    for (const auto& texture : textures)
        bindings.push_back(
            SQelResourceBinding::SampledTexture(binding++, QelStageMaskFragment, texture.first, texture.second));
    return bindings;
}

CQelSampler* CVxGlyphLayerRenderer::ImageSampler(bool opPass) const
{
    if (m_supportNpotTexture)
        return m_repeatSampler.get();
    return clampSampler(opPass ? 2 : 1);
}

void CVxGlyphLayerRenderer::RunPass(CQelGraphicsPipelineState* pipeline, CQelTexture* target, ETargetLoad load,
    const SVxColor& clearColor, const SQuad& quad, const std::vector<SQelResourceBinding>& bindings)
{
    if (!target || !m_context)
        return;
    bool drawable = pipeline && m_vertexBuffer;
    for (const SQelResourceBinding& binding : bindings)
        drawable = drawable && binding.resource && (binding.kind != QelBindingSampledTexture || binding.sampler);
    const CVxRectF& r = quad.rect;
    const float corners[4][2]
        = { { r.x, r.y }, { r.x, r.y + r.height }, { r.x + r.width, r.y }, { r.x + r.width, r.y + r.height } };
    float vertices[kVertexBytes / sizeof(float)];
    const std::size_t perVertex = 2 * (1 + quad.covers.size());
    drawable = drawable && perVertex * 4 <= std::size(vertices);
    if (drawable) {
        for (std::size_t i = 0; i < 4; ++i) {
            float* vertex = vertices + i * perVertex;
            vertex[0] = corners[i][0];
            vertex[1] = corners[i][1];
            for (std::size_t c = 0; c < quad.covers.size(); ++c)
                coverCoordinate(
                    quad.covers[c].first, quad.covers[c].second, corners[i][0], corners[i][1], vertex + 2 + 2 * c);
        }
        drawable = m_vertexBuffer->UploadData(0, vertices, std::int32_t(perVertex * 4 * sizeof(float)));
    }
    CVxRefPtr<CQelShaderResourceBindings> resources;
    if (drawable) {
        resources.reset(m_context->CreateShaderResourceBindings(bindings));
        drawable = resources && resources->IsValid();
    }
    // A pass that cannot draw still clears what it was asked to clear.
    if (!drawable && load != ClearContent)
        return;
    CVxRefPtr<CQelCommandBuffer> commands(m_context->CreateCommandBuffer());
    if (!commands)
        return;
    CVxRefPtr<CQelGraphicsRenderTarget> renderTarget(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(target), nullptr, 0));
    switch (load) {
    case KeepContent:
        renderTarget->colorLoadAction = QelLoadLoad;
        break;
    case ClearContent:
        renderTarget->colorLoadAction = QelLoadClear;
        break;
    case UndefinedContent:
        renderTarget->colorLoadAction = QelLoadDontCare;
        break;
    }
    const float clear[4] = { clearColor.red, clearColor.green, clearColor.blue, clearColor.alpha };
    std::memcpy(renderTarget->clearColor, clear, sizeof(clear));
    commands->BeginGraphicsPass(renderTarget.get(), 0);
    if (drawable) {
        commands->SetGraphicsPipelineState(pipeline);
        const SQelSize size = target->GetSize();
        const float viewport[6] = { 0, 0, float(size.width), float(size.height), 0, 1 };
        commands->SetViewport(viewport);
        const SQelVertexBufferEntry entry { m_vertexBuffer.get(), 0 };
        commands->SetVertexBuffers(&entry, 1, nullptr, 0, false);
        commands->SetShaderResourceBindings(resources.get());
        commands->Draw(4, 0, 1, 0);
    }
    commands->EndGraphicsPass();
    commands->Commit();
}
