#include "VxPositionerMultisample_p.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelShaderResourceBindings.h"
#include "CVxMatrix4x4.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxGpuPass_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

constexpr std::int32_t kPreloadUniformBytes = 68;
constexpr std::int32_t kPreloadVertexBytes = 4 * 4 * sizeof(float);

} // namespace

SVxPositionerPassTarget VxPositionerPassTarget(
    CVxPositionerGpuObjects& gpu, IVxVideoFrame* destination, bool multisample, bool keep)
{
    SVxPositionerPassTarget pass;
    CQelTexture* texture = destination->GetTexture();
    if (!texture)
        return pass;
    const SVxPositionerDevice& device = gpu.Device();
    const bool sampled = multisample && device.multisample && device.sampleCount > 1;
    SQelColorAttachment attachment(texture);
    std::uint32_t flags = 0;
    if (sampled && device.implicitMultisample) {
        attachment.samples = std::uint8_t(device.sampleCount);
        flags = QelRenderTargetImplicitMultisample;
        pass.multisampled = true;
    } else if (sampled) {
        const SVxImagePosition position = VxInputGeometryOfFrame(destination).imagePosition;
        CQelRenderBuffer* buffer
            = gpu.MultisampleBuffer(IsHalfFloatGpuFrame(destination), position.width, position.height);
        // The multisampled pipelines draw with the device's count; a buffer that the context made
        // with fewer samples cannot take them.
        if (buffer && buffer->GetSampleCount() == device.sampleCount) {
            attachment = SQelColorAttachment(buffer);
            attachment.SetResolveTexture(texture);
            pass.multisampled = true;
            pass.preload = keep ? buffer : nullptr;
        }
    }
    pass.target.reset(CQelGraphicsRenderTarget::Create(attachment, nullptr, flags));
    return pass;
}

bool VxRecordPositionerPreload(
    CVxPositionerGpuObjects& gpu, CQelCommandBuffer& commands, IVxVideoFrame* destination, CQelRenderBuffer* buffer)
{
    CQelContext* context = CQelContext::GetCurrent();
    CQelTexture* texture = destination->GetTexture();
    const bool halfFloat = IsHalfFloatGpuFrame(destination);
    CQelGraphicsPipelineState* pipeline = gpu.PreloadPipeline(
        (buffer->GetSampleCount() > 1 ? VxPositionerMultisampled : 0) | (halfFloat ? VxPositionerHalfFloat : 0));
    CQelSampler* sampler = gpu.Sampler(VxPositionerNearestClamp);
    const CVxRefPtr<CQelBuffer> uniforms = VxCreateDynamicBuffer(QelBufferUniform, kPreloadUniformBytes);
    const CVxRefPtr<CQelBuffer> vertices = VxCreateDynamicBuffer(QelBufferVertex, kPreloadVertexBytes);
    if (!context || !texture || !pipeline || !sampler || !uniforms || !vertices)
        return false;

    const SVxInputGeometry geometry = VxInputGeometryOfFrame(destination);
    const SVxRectF& r = geometry.displayRect;
    const float vt = texture->IsFlipped() == 1 ? 1.0f : 0.0f;
    const float corners[4][4] = {
        { r.left, r.top, 0, vt },
        { r.left, r.bottom, 0, 1 - vt },
        { r.right, r.top, 1, vt },
        { r.right, r.bottom, 1, 1 - vt },
    };
    CVxMatrix4x4 mvp;
    mvp.ortho(r.left, r.right, r.bottom, r.top, -1, 1);
    const CVxMatrix4x4* correction = context->GetCorrectionMatrix();
    if (correction)
        mvp = *correction * mvp;
    if (!vertices->UploadData(0, corners, sizeof(corners)))
        return false;
    const bool written = VxWriteUniforms(uniforms.get(), [&](CQelStd140Writer& writer) {
        writer.WriteMat4(mvp.constData());
        writer.WriteFloat(1.0f);
    });
    const std::vector<SQelResourceBinding> bindings {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniforms.get()),
        SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, texture, sampler),
    };
    CVxRefPtr<CQelShaderResourceBindings> set(context->CreateShaderResourceBindings(bindings));
    CVxRefPtr<CQelGraphicsRenderTarget> target(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(buffer), nullptr, 0));
    if (!written || !set || !set->IsValid() || !target)
        return false;

    commands.BeginGraphicsPass(target.get(), 0);
    commands.SetGraphicsPipelineState(pipeline);
    const float viewport[6] = { 0, 0, float(geometry.imagePosition.width), float(geometry.imagePosition.height), 0, 1 };
    commands.SetViewport(viewport);
    const SQelVertexBufferEntry entry { vertices.get(), 0 };
    commands.SetVertexBuffers(&entry, 1, nullptr, 0, false);
    commands.SetShaderResourceBindings(set.get());
    commands.Draw(4, 0, 1, 0);
    commands.EndGraphicsPass();
    return true;
}
