#include "VxPositionerMeshDraw_p.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CVxMatrix4x4.h"
#include "CVxPositionerGpuObjects_p.h"
#include "CVxSharedDrawPrograms.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxGpuPass_p.h"
#include "VxPositionerGeometry_p.h"
#include "VxPositionerMultisample_p.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kNeutral = 0.001f;
constexpr std::uint32_t kMeshIndexCount = 42;
// mvp, pixelSize, offsetSize and opacity under std140, rounded up to the block alignment.
constexpr std::int32_t kMeshUniformBytes = 96;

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

} // namespace

void VxPositionerMeshVertices(const SVxRectF& r, float vt, float w, float h, float out[12][6])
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

VxResult VxDrawPositionedClip(
    CVxPositionerGpuObjects& gpu, IVxVideoEffectResourceManager* manager, const SVxPositionerDraw& draw)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context || !manager || !manager->GetDrawingPrograms())
        return VxResultSuccess;
    CQelTexture* source = draw.source->GetTexture();
    if (!source)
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

    SVxPositionerMeshPass pass;
    pass.destination = draw.destination;
    pass.source = source;
    pass.sampler = gpu.Sampler(VxPositionerLinearClamp);
    VxPositionerMeshVertices(sourceGeometry.displayRect, source->IsFlipped() == 1 ? 1.0f : 0.0f, w, h, pass.vertices);
    pass.mvp = image * clip;
    const CVxMatrix4x4* correction = context->GetCorrectionMatrix();
    if (correction && !correction->isIdentity())
        pass.mvp = *correction * pass.mvp;
    pass.opacity = draw.clip.opacity;
    pass.blending = draw.fillWithColor || draw.blendOver;
    pass.keep = draw.blendOver && !draw.fillWithColor;
    pass.clearColor = VxPositionerClearColor(draw);
    pass.multisample = draw.multisample;
    pass.scissor = cropActive(draw.clip);
    if (pass.scissor) {
        pass.scissorRect = VxPositionerCropScissor(destinationGeometry.imagePosition, draw.clip.crop[0],
            draw.clip.crop[1], draw.clip.crop[2], draw.clip.crop[3]);
        // The crop's rows count up from the bottom edge, the pass's scissor rows from the top.
        pass.scissorRect[1] = int(h) - pass.scissorRect[1] - pass.scissorRect[3];
    }
    return VxRecordPositionerMesh(gpu, pass);
}

std::array<float, 4> VxPositionerClearColor(const SVxPositionerDraw& draw)
{
    if (!draw.fillWithColor)
        return {};
    const float a = draw.color[3];
    return { draw.color[0] * a, draw.color[1] * a, draw.color[2] * a, a };
}

VxResult VxRecordPositionerMesh(CVxPositionerGpuObjects& gpu, const SVxPositionerMeshPass& pass)
{
    CQelContext* context = CQelContext::GetCurrent();
    const SVxPositionerPassTarget target = VxPositionerPassTarget(gpu, pass.destination, pass.multisample, pass.keep);
    const std::uint32_t key = (IsHalfFloatGpuFrame(pass.destination) ? VxPositionerHalfFloat : 0)
        | (pass.blending ? VxPositionerBlend : 0) | (pass.scissor ? VxPositionerScissor : 0)
        | (target.multisampled ? VxPositionerMultisampled : 0);
    CQelGraphicsPipelineState* pipeline = gpu.MeshPipeline(key);
    const CVxRefPtr<CQelBuffer> uniforms = VxCreateDynamicBuffer(QelBufferUniform, kMeshUniformBytes);
    const CVxRefPtr<CQelBuffer> vertices = VxCreateDynamicBuffer(QelBufferVertex, sizeof(pass.vertices));
    if (!context || !target.target || !pipeline || !gpu.MeshIndices() || !pass.sampler || !uniforms || !vertices)
        return VxResultFailure;

    const SVxImagePosition position = VxInputGeometryOfFrame(pass.destination).imagePosition;
    const float w = float(position.width);
    const float h = float(position.height);
    if (!vertices->UploadData(0, pass.vertices, sizeof(pass.vertices)))
        return VxResultFailure;
    const bool written = VxWriteUniforms(uniforms.get(), [&](CQelStd140Writer& writer) {
        const float pixelSize[2] = { 2 / w, 2 / h };
        writer.WriteMat4(pass.mvp.constData());
        writer.WriteVec2(pixelSize);
        writer.WriteFloat(0.5f);
        writer.WriteFloat(pass.opacity);
    });
    const std::vector<SQelResourceBinding> bindings {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniforms.get()),
        SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, pass.source, pass.sampler),
    };
    CVxRefPtr<CQelShaderResourceBindings> set(context->CreateShaderResourceBindings(bindings));
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    if (!written || !set || !set->IsValid() || !commands)
        return VxResultFailure;
    if (target.preload && !VxRecordPositionerPreload(gpu, *commands, pass.destination, target.preload))
        return VxResultFailure;
    target.target->colorLoadAction = pass.keep ? QelLoadLoad : QelLoadClear;
    std::memcpy(target.target->clearColor, pass.clearColor.data(), sizeof(target.target->clearColor));
    commands->BeginGraphicsPass(target.target.get(), 0);
    commands->SetGraphicsPipelineState(pipeline);
    const float viewport[6] = { 0, 0, w, h, 0, 1 };
    commands->SetViewport(viewport);
    if (pass.scissor)
        commands->SetScissor(pass.scissorRect.data());
    const SQelVertexBufferEntry vertexEntry { vertices.get(), 0 };
    commands->SetVertexBuffers(&vertexEntry, 1, gpu.MeshIndices(), 0, false);
    commands->SetShaderResourceBindings(set.get());
    commands->DrawIndexed(kMeshIndexCount, 0, 0, 1, 0);
    commands->EndGraphicsPass();
    commands->Commit();
    return VxResultSuccess;
}
