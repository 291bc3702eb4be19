// The glyph quads: their uniform blocks, their vertices and the textures they bind.
#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelShaderResourceBindings.h"
#include "CQelStd140Writer.h"
#include "CVxTextRenderer.h"
#include "SQelResourceBinding.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

struct STextQuadDraw {
    STextQuadDraw(std::int32_t quadProgram, CQelTexture* glyphImage, const SVxRectF& box, const SVxTextMaskState* m)
        : program(quadProgram)
        , glyph(glyphImage)
        , quad(box)
        , mask(m)
    {
    }

    std::int32_t program;
    CQelTexture* glyph;
    SVxRectF quad;
    const SVxTextMaskState* mask;
    // The ramp or the image at binding 3.
    CQelTexture* fill = nullptr;
    CQelSampler* fillSampler = nullptr;
    const SVxRectF* imageBox = nullptr;
};

bool uploadQuadData(CQelBuffer* buffer, const void* data, std::int32_t size)
{
    return buffer && data && buffer->UploadData(0, data, size);
}

void writeQuadEffects(CQelStd140Writer& writer, const SVxKaraokeState* karaoke, const SVxTextMaskState* mask)
{
    const float karaokeInfo[4]
        = { karaoke ? 1.0f : 0.0f, karaoke && karaoke->solid ? 1.0f : 0.0f, karaoke ? karaoke->progress : 0, 0 };
    const float colorDiff[3]
        = { karaoke ? karaoke->red : 0, karaoke ? karaoke->green : 0, karaoke ? karaoke->blue : 0 };
    const float maskInfo[4] = { mask ? 1.0f : 0.0f, mask ? mask->lowerEdge : 0, mask ? mask->upperEdge : 0, 0 };
    writer.WriteVec4(karaokeInfo);
    writer.WriteVec3(colorDiff);
    writer.WriteVec4(maskInfo);
}

bool quadTextureUpsideDown(const CQelTexture* texture)
{
    return texture && texture->IsFlipped() == 1;
}

void drawTextQuad(CVxTextRenderResources& resources, const SVxTextRenderTarget& target, int blendMode, int targetKind,
    const CVxMatrix4x4& mvp, const CQelStd140Writer& fragment, const STextQuadDraw& draw)
{
    CQelGraphicsPipelineState* pipeline = resources.Pipeline(draw.program, blendMode, targetKind);
    CQelCommandBuffer* commands = target.commandBuffer;
    CQelContext* context = resources.context();
    if (!pipeline || !commands || !context || !draw.glyph || !target.uniformBuffers || !target.vertexBuffers)
        return;
    CVxGlyphLayerRenderer& layers = resources.glyphLayerRenderer();
    CQelTexture* maskTexture = !draw.mask ? layers.whiteTexture()
        : draw.mask->texture              ? draw.mask->texture
                                          : draw.glyph;
    std::vector<std::pair<CQelTexture*, CQelSampler*>> textures { { draw.glyph, layers.clampSampler(0) } };
    if (draw.fill || draw.fillSampler)
        textures.push_back({ draw.fill, draw.fillSampler });
    textures.push_back({ maskTexture, layers.clampSampler(int(textures.size())) });
    for (const auto& texture : textures) {
        if (!texture.first || !texture.second)
            return;
    }

    CQelBuffer* vertexUniforms = CVxTextRenderer::WriteVertexUniforms(resources, target, mvp);
    CQelBuffer* fragmentUniforms = target.uniformBuffers->Acquire();
    if (!vertexUniforms
        || !uploadQuadData(fragmentUniforms, fragment.Data(), std::int32_t(fragment.Offset() - fragment.BaseOffset())))
        return;

    const SVxRectF& q = draw.quad;
    const float corners[4][2] = { { q.left, q.top }, { q.left, q.bottom }, { q.right, q.top }, { q.right, q.bottom } };
    const float f = quadTextureUpsideDown(draw.glyph) ? 1.0f : 0.0f;
    const float glyphCoords[4][2] = { { 0, f }, { 0, 1 - f }, { 1, f }, { 1, 1 - f } };
    float vertices[32];
    std::size_t n = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        vertices[n++] = corners[i][0];
        vertices[n++] = corners[i][1];
        vertices[n++] = glyphCoords[i][0];
        vertices[n++] = glyphCoords[i][1];
        if (draw.imageBox) {
            const SVxRectF& image = *draw.imageBox;
            const float width = image.right - image.left;
            const float height = image.top - image.bottom;
            const float u = width != 0 ? (corners[i][0] - image.left) / width : 0;
            const float v = height != 0 ? (corners[i][1] - image.bottom) / height : 0;
            vertices[n++] = u;
            vertices[n++] = quadTextureUpsideDown(draw.fill) ? v : 1 - v;
        }
        vertices[n++] = draw.mask ? draw.mask->texCoords[i].x : 0;
        vertices[n++] = draw.mask ? draw.mask->texCoords[i].y : 0;
    }
    CQelBuffer* vertexBuffer = target.vertexBuffers->Acquire();
    if (!uploadQuadData(vertexBuffer, vertices, std::int32_t(n * sizeof(float))))
        return;

    std::vector<SQelResourceBinding> bindings {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, vertexUniforms),
        SQelResourceBinding::UniformBuffer(1, QelStageMaskFragment, fragmentUniforms),
    };
    for (std::size_t i = 0; i < textures.size(); ++i)
        bindings.push_back(SQelResourceBinding::SampledTexture(
            std::int32_t(2 + i), QelStageMaskFragment, textures[i].first, textures[i].second));
    // The command buffer holds the bindings until it is done with them.
    CVxRefPtr<CQelShaderResourceBindings> resourceBindings(context->CreateShaderResourceBindings(bindings));
    if (!resourceBindings || !resourceBindings->IsValid())
        return;
    commands->SetGraphicsPipelineState(pipeline);
    const SQelVertexBufferEntry entry { vertexBuffer, 0 };
    commands->SetVertexBuffers(&entry, 1, nullptr, 0, false);
    commands->SetShaderResourceBindings(resourceBindings.get());
    commands->Draw(4, 0, 1, 0);
}

} // namespace

CQelBuffer* CVxTextRenderer::WriteVertexUniforms(
    CVxTextRenderResources& resources, const SVxTextRenderTarget& target, const CVxMatrix4x4& mvp)
{
    if (!target.uniformBuffers)
        return nullptr;
    CQelBuffer* buffer = target.uniformBuffers->Acquire();
    const CVxMatrix4x4* base = resources.context() ? resources.context()->GetCorrectionMatrix() : nullptr;
    const CVxMatrix4x4 projection = base ? *base * mvp : mvp;
    return uploadQuadData(buffer, projection.constData(), 64) ? buffer : nullptr;
}

void CVxTextRenderer::DrawTextureQuad(CVxTextRenderResources& resources, const SVxTextRenderTarget& target,
    CQelTexture* glyph, const SVxRectF& quad, int blendMode, int targetKind, const CVxMatrix4x4& mvp,
    const SVxKaraokeState* karaoke, const SVxTextMaskState* mask, float opacity, float rgbGain)
{
    CQelStd140Writer fragment;
    writeQuadEffects(fragment, karaoke, mask);
    fragment.WriteFloat(mask && !mask->texture ? 1.0f : 0.0f);
    fragment.WriteFloat(opacity);
    fragment.WriteFloat(rgbGain);
    STextQuadDraw draw(VxTextRenderTextureProgram, glyph, quad, mask);
    drawTextQuad(resources, target, blendMode, targetKind, mvp, fragment, draw);
}

void CVxTextRenderer::DrawColorQuad(CVxTextRenderResources& resources, const SVxTextRenderTarget& target,
    CQelTexture* glyphMask, const SVxRectF& quad, const SVxColor& color, int blendMode, int targetKind,
    const CVxMatrix4x4& mvp, const SVxKaraokeState* karaoke, const SVxTextMaskState* mask, float rgbGain)
{
    CQelStd140Writer fragment;
    const float glyphColor[4] = { color.red, color.green, color.blue, color.alpha };
    fragment.WriteVec4(glyphColor);
    writeQuadEffects(fragment, karaoke, mask);
    fragment.WriteFloat(rgbGain);
    STextQuadDraw draw(VxTextRenderColorProgram, glyphMask, quad, mask);
    drawTextQuad(resources, target, blendMode, targetKind, mvp, fragment, draw);
}

void CVxTextRenderer::DrawGradientQuad(CVxTextRenderResources& resources, const SVxTextRenderTarget& target,
    CQelTexture* glyphMask, const SVxRectF& quad, CQelTexture* ramp, const CVxPointF& start, const CVxPointF& end,
    int blendMode, int targetKind, const CVxMatrix4x4& mvp, const SVxKaraokeState* karaoke,
    const SVxTextMaskState* mask, float opacity, float rgbGain)
{
    const float width = std::abs(quad.right - quad.left);
    const float height = std::abs(quad.top - quad.bottom);
    const float a = height != 0 ? width / height : 1;
    CQelStd140Writer fragment;
    const float startPoint[2] = { start.x * a, start.y };
    const float direction[2] = { (end.x - start.x) * a, end.y - start.y };
    fragment.WriteVec2(startPoint);
    fragment.WriteVec2(direction);
    fragment.WriteFloat(a);
    writeQuadEffects(fragment, karaoke, mask);
    fragment.WriteFloat(opacity);
    fragment.WriteFloat(rgbGain);
    STextQuadDraw draw(VxTextRenderGradientProgram, glyphMask, quad, mask);
    draw.fill = ramp;
    draw.fillSampler = resources.glyphLayerRenderer().clampSampler(1);
    drawTextQuad(resources, target, blendMode, targetKind, mvp, fragment, draw);
}

void CVxTextRenderer::DrawImageQuad(CVxTextRenderResources& resources, const SVxTextRenderTarget& target,
    CQelTexture* glyphMask, const SVxRectF& quad, CQelTexture* image, const SVxRectF& imageBox,
    const SVxColor* maskColor, int blendMode, int targetKind, const CVxMatrix4x4& mvp, const SVxKaraokeState* karaoke,
    const SVxTextMaskState* mask, float opacity, float rgbGain)
{
    CVxGlyphLayerRenderer& layers = resources.glyphLayerRenderer();
    const bool npot = layers.supportsNpotTexture();
    CQelStd140Writer fragment;
    if (maskColor) {
        const float rgb[3] = { maskColor->red, maskColor->green, maskColor->blue };
        fragment.WriteVec3(rgb);
    }
    fragment.WriteInt(npot ? 1 : 0);
    writeQuadEffects(fragment, karaoke, mask);
    fragment.WriteFloat(opacity);
    fragment.WriteFloat(rgbGain);
    STextQuadDraw draw(maskColor ? VxTextRenderColorMaskProgram : VxTextRenderImageProgram, glyphMask, quad, mask);
    draw.fill = image;
    draw.fillSampler = npot ? layers.repeatSampler() : layers.clampSampler(1);
    draw.imageBox = &imageBox;
    drawTextQuad(resources, target, blendMode, targetKind, mvp, fragment, draw);
}
