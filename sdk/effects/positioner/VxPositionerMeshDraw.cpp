#include "VxPositionerMeshDraw_p.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CVxMatrix4x4.h"
#include "CVxSharedDrawPrograms.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxGpuPass_p.h"
#include "VxPositionerGeometry_p.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kNeutral = 0.001f;
constexpr std::uint32_t kMeshIndices = 42;

bool cropActive(const SVxPositionerTransform& transform)
{
    for (const float edge : transform.crop) {
        if (std::fabs(edge) > kNeutral)
            return true;
    }
    return false;
}

// Translation to the anchor, rotation, scale, and back from the anchor, each step skipped when
// neutral; offsets in the matrix's own units.
void applyAboutAnchor(CVxMatrix4x4& matrix, float translateX, float translateY, float anchorX, float anchorY,
    const SVxPositionerTransform& transform)
{
    matrix.translate(anchorX + translateX, anchorY + translateY);
    if (std::fabs(transform.rotation) > kNeutral)
        matrix.rotate(transform.rotation, 0, 0, 1);
    if (std::fabs(transform.scaleX - 1) > kNeutral || std::fabs(transform.scaleY - 1) > kNeutral)
        matrix.scale(transform.scaleX, transform.scaleY);
    matrix.translate(-anchorX, -anchorY);
}

// The inner quad at the picture's corners and its ring copies pushed outwards by a pixel's offset.
void meshVertices(const SVxRectF& r, float vt, float w, float h, float out[12][6])
{
    const float vb = 1 - vt;
    const float rows[12][6] = {
        { r.left, r.top, 0, 0, 0, vt },
        { r.left, r.bottom, 0, 0, 0, vb },
        { r.right, r.top, 0, 0, 1, vt },
        { r.right, r.bottom, 0, 0, 1, vb },
        { r.left, r.top, 0, 1 / h, 0, vt },
        { r.left, r.top, -1 / w, 0, 0, vt },
        { r.left, r.bottom, -1 / w, 0, 0, vb },
        { r.left, r.bottom, 0, -1 / h, 0, vb },
        { r.right, r.top, 0, 1 / h, 1, vt },
        { r.right, r.top, 1 / w, 0, 1, vt },
        { r.right, r.bottom, 1 / w, 0, 1, vb },
        { r.right, r.bottom, 0, -1 / h, 1, vb },
    };
    std::memcpy(out, rows, sizeof(rows));
}

} // namespace

VxResult VxDrawPositionedClip(IVxVideoEffectResourceManager* manager, const SVxPositionerDraw& draw)
{
    CQelContext* context = CQelContext::GetCurrent();
    CVxSharedDrawPrograms* programs = manager ? manager->GetDrawingPrograms() : nullptr;
    if (!context || !programs)
        return VxResultSuccess;
    CQelTexture* source = draw.source->GetTexture();
    CQelTexture* target = draw.destination->GetTexture();
    if (!source || !target)
        return VxResultFailure;

    const bool blending = draw.fillWithColor || draw.blendOver;
    const bool crop = cropActive(draw.clip);
    const std::uint32_t variant = (IsHalfFloatGpuFrame(draw.destination) ? 2 : 0) + (blending ? 1 : 0);
    SVxDrawProgramEntry* entry = programs->GetSmoothProgram(variant, crop);
    const CVxRefPtr<CQelBuffer> uniforms = CVxSharedDrawPrograms::NewUniformBuffer(*entry);
    const CVxRefPtr<CQelBuffer> vertices = CVxSharedDrawPrograms::NewVertexBuffer(*entry);
    const CVxRefPtr<CQelSampler> sampler = VxTakeClampSampler(1, QelFilterLinear);
    if (!entry->pipeline || !entry->indices || !uniforms || !vertices || !sampler)
        return VxResultFailure;

    const SVxInputGeometry sourceGeometry = VxInputGeometryOfFrame(draw.source);
    const SVxInputGeometry destinationGeometry = VxInputGeometryOfFrame(draw.destination);
    const SVxRectF& out = destinationGeometry.displayRect;
    const float w = float(destinationGeometry.imagePosition.width);
    const float h = float(destinationGeometry.imagePosition.height);

    // The image transform works on the output's clip space, the clip transform on its full
    // coordinates; the clip's offsets are taken back through the image transform first.
    CVxMatrix4x4 image;
    applyAboutAnchor(image, draw.image.translateX / (w * 0.5f), draw.image.translateY / (h * 0.5f),
        draw.image.anchorX / (w * 0.5f), draw.image.anchorY / (h * 0.5f), draw.image);
    const CVxMatrix4x4 back = image.inverted();
    const CVxPointF translation = back.map(CVxPointF { draw.clip.translateX, draw.clip.translateY });
    const CVxPointF anchor = back.map(CVxPointF { draw.clip.anchorX, draw.clip.anchorY });
    CVxMatrix4x4 clip;
    clip.ortho(out.left, out.right, out.bottom, out.top, -1, 1);
    applyAboutAnchor(clip, translation.x, translation.y, anchor.x, anchor.y, draw.clip);
    CVxMatrix4x4 mvp = image * clip;
    const CVxMatrix4x4* correction = context->GetCorrectionMatrix();
    if (correction && !correction->isIdentity())
        mvp = *correction * mvp;

    float mesh[12][6];
    meshVertices(sourceGeometry.displayRect, source->IsFlipped() == 1 ? 1.0f : 0.0f, w, h, mesh);
    if (!vertices->UploadData(0, mesh, sizeof(mesh)))
        return VxResultFailure;
    VxWriteUniforms(uniforms.get(), [&](CQelStd140Writer& writer) {
        const float pixelSize[2] = { 2 / w, 2 / h };
        const float identity[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
        writer.WriteMat4(mvp.constData());
        writer.WriteVec2(pixelSize);
        writer.WriteFloat(0.5f);
        writer.WriteFloat(draw.clip.opacity);
        writer.WriteMat3(identity);
    });

    const std::vector<SQelResourceBinding> bindings {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniforms.get()),
        SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, sampler.get()),
    };
    CVxRefPtr<CQelShaderResourceBindings> set(context->CreateShaderResourceBindings(bindings));
    CVxRefPtr<CQelGraphicsRenderTarget> renderTarget(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(target), nullptr, 0));
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    if (!set || !set->IsValid() || !renderTarget || !commands)
        return VxResultFailure;
    const bool keep = draw.blendOver && !draw.fillWithColor;
    renderTarget->colorLoadAction = keep ? QelLoadLoad : QelLoadClear;
    if (draw.fillWithColor) {
        const float a = draw.color[3];
        const float premultiplied[4] = { draw.color[0] * a, draw.color[1] * a, draw.color[2] * a, a };
        std::memcpy(renderTarget->clearColor, premultiplied, sizeof(premultiplied));
    }
    commands->BeginGraphicsPass(renderTarget.get(), 0);
    commands->SetGraphicsPipelineState(entry->pipeline.get());
    const float viewport[6] = { 0, 0, w, h, 0, 1 };
    commands->SetViewport(viewport);
    if (crop) {
        const std::array<int, 4> scissor = VxPositionerCropScissor(destinationGeometry.imagePosition, draw.clip.crop[0],
            draw.clip.crop[1], draw.clip.crop[2], draw.clip.crop[3]);
        commands->SetScissor(scissor.data());
    }
    const SQelVertexBufferEntry vertexEntry { vertices.get(), 0 };
    commands->SetVertexBuffers(&vertexEntry, 1, entry->indices.get(), 0, false);
    commands->SetShaderResourceBindings(set.get());
    commands->DrawIndexed(kMeshIndices, 0, 0, 1, 0);
    commands->EndGraphicsPass();
    commands->Commit();
    return VxResultSuccess;
}
