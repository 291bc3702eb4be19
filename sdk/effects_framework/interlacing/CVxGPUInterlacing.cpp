/*
 * Weaves two field textures into one frame with a single four-vertex draw. InitRenderer makes the
 * samplers and the two small dynamic buffers, while the pipeline for the target's format is built
 * by the first RenderEffect that needs it. Each render checks its frames, refills both buffers,
 * binds them with the two textures and records one pass. The buffers and pipelines are shared by
 * successive frames, so all of this belongs on the thread whose context is current.
 */
#include "CVxGPUInterlacing_p.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CQelStd140Writer.h"
#include "CQelTexture.h"
#include "CVxMessageLogger.h"
#include "CVxSharedDrawPrograms.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "LoadQelShaderStage.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelResourceBinding.h"
#include "SQelVertexLayout.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxPixelFormatTraits.h"

namespace {

// RenderEffect writes two floats into it, 8 of the 16 bytes.
constexpr std::int32_t kInterlacingUniformBytes = 16;
// Four vertices of a position and one texture coordinate per field.
constexpr std::int32_t kVertexStride = 24;
// 4 vertices of 24 bytes are 96 bytes, the exact size of the float[4][6] array that RenderEffect
// uploads.
constexpr std::int32_t kInterlacingVertexBytes = 4 * kVertexStride;
// Indexed by kind, like m_pipelines; the order must match the choice of kind in RenderEffect.
constexpr std::int32_t kTargetFormats[2] = { QelFormatRGBA8, QelFormatRGBA16F };

SQelVertexLayout fieldVertexLayout()
{
    SQelVertexLayout layout;
    const SQelVertexBinding binding { kVertexStride, QelStepPerVertex, 1 };
    // Three pairs of floats at byte offsets 0, 8 and 16: the position, the coordinate for the top
    // field and the one for the bottom field. RenderEffect fills its vertices in this order.
    const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 1, 8, 0, 1, -1 }, { 1, 16, 0, 2, -1 } };
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(std::begin(attributes), std::end(attributes));
    return layout;
}

// Returns null for an invalid buffer as well as a missing one, so callers need to test only the
// pointer.
CVxRefPtr<CQelBuffer> dynamicBuffer(CQelContext* context, std::uint32_t usage, std::int32_t size)
{
    CVxRefPtr<CQelBuffer> buffer(context->CreateBuffer(usage, QelMemoryDynamic, size));
    if (!buffer || !buffer->IsValid())
        return {};
    return buffer;
}

VxResult refuse(const char* message)
{
    CVxMessageLogger().error("%s", message);
    return VxResultInvalidArgument;
}

} // namespace

CVxGPUInterlacing::CVxGPUInterlacing() = default;

CVxGPUInterlacing::~CVxGPUInterlacing() = default;

// The returned programs are dropped; the calls are made only for what they do inside the shared
// set. Without a resource manager or its programs nothing happens.
void CVxGPUInterlacing::PrepareRenderObjects()
{
    CVxSharedDrawPrograms* programs = resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
    if (!programs)
        return;
    programs->GetPlainProgram(0);
    programs->GetPlainProgram(1);
}

VxResult CVxGPUInterlacing::InitRenderer()
{
    const VxResult base = CVxBaseGPUVideoEffect::InitRenderer();
    if (base != VxResultSuccess)
        return base;
    CQelContext* context = CQelContext::GetCurrent();
    for (std::uint32_t slot = 0; slot < m_samplers.size(); ++slot) {
        // Nearest filtering keeps each sample to a single texel. Linear filtering could blend
        // neighbouring rows of a field into the woven picture.
        m_samplers[slot].reset(context->GetSampler(slot, QelFilterNearest, QelFilterNearest, QelMipNone,
            QelWrapClampToEdge, QelWrapClampToEdge, QelWrapClampToEdge, 0));
    }
    m_uniforms = dynamicBuffer(context, QelBufferUniform, kInterlacingUniformBytes);
    m_vertices = dynamicBuffer(context, QelBufferVertex, kInterlacingVertexBytes);
    if (!m_uniforms || !m_vertices)
        return VxResultFailure;
    return VxResultSuccess;
}

// After this RenderEffect fails on the null vertex buffer until InitRenderer has run again; the
// pipelines come back on the next use.
void CVxGPUInterlacing::ReleaseRenderer()
{
    m_uniforms.reset();
    m_vertices.reset();
    for (CVxRefPtr<CQelGraphicsPipelineState>& pipeline : m_pipelines)
        pipeline.reset();
}

bool CVxGPUInterlacing::AcceptsRotatedInputs()
{
    return true;
}

// A pipeline is stored only once it is valid, so a failed build leaves the slot as it was and the
// next frame tries again.
bool CVxGPUInterlacing::EnsurePipeline(std::size_t kind)
{
    if (m_pipelines[kind] && m_pipelines[kind]->IsValid())
        return true;
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return false;
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(kTargetFormats[kind], -1, 0));
    desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/Interlacing.vert.zvc"), QelSlotVertex, 0));
    desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/Interlacing.frag.zvc"), QelSlotFragment, 0));
    desc.SetVertexLayout(fieldVertexLayout());
    CVxRefPtr<CQelGraphicsPipelineState> pipeline(context->CreateGraphicsPipelineState(&desc));
    if (!pipeline || !pipeline->IsValid())
        return false;
    m_pipelines[kind] = std::move(pipeline);
    return true;
}

VxResult CVxGPUInterlacing::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings*, IVxEffectContext*, std::int32_t)
{
    if (count != 2)
        return refuse("Input video frame must be 2!");
    if (!inputs[0] || !inputs[1])
        return refuse("Input video frame must be not null!");
    // Rotated inputs are accepted, but an unrotated first input cannot go into a rotated output.
    if (inputs[0]->GetDisplayRotation() == 0 && output->GetDisplayRotation() != 0)
        return refuse("You can't change image's display rotaton to a from zero to a non-zero value!");
    const std::size_t kind = VxIsHalfFloatPixelFormat(output->GetPixelFormat()) ? 1 : 0;
    if (!EnsurePipeline(kind)) {
        // The output still shows a picture, but the weave did not happen.
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    CQelContext* context = CQelContext::GetCurrent();
    CQelTexture* top = inputs[0]->GetTexture();
    CQelTexture* bottom = inputs[1]->GetTexture();
    CQelTexture* targetTexture = output->GetTexture();
    if (!context || !resourceManager()->GetDrawingPrograms() || !top || !bottom || !targetTexture || !m_vertices)
        return VxResultFailure;

    // t is the vertical coordinate at corners 0 and 2. It is 0 normally and 1 for a flipped top
    // texture, which turns the coordinates into (0,1), (0,0), (1,1), (1,0) and so reads the
    // picture the other way up.
    const float t = top->IsFlipped() ? 1.0f : 0.0f;
    const float texCoords[4][2] = { { 0, t }, { 0, 1 - t }, { 1, t }, { 1, 1 - t } };
    float vertices[4][6];
    for (std::uint32_t corner = 0; corner < 4; ++corner) {
        const float* position = context->GetQuadCorner(corner);
        const float* coordinate = texCoords[corner];
        // The same coordinate is written twice, once for each field's attribute.
        const float vertex[6]
            = { position[0], position[1], coordinate[0], coordinate[1], coordinate[0], coordinate[1] };
        std::copy(std::begin(vertex), std::end(vertex), vertices[corner]);
    }
    SVxImagePosition position {};
    output->GetImagePosition(&position);
    CQelStd140Writer writer;
    // The height and the OpenGL flag let the fragment stage count rows from the top. OpenGL counts
    // window rows from the bottom: at height 1080 its row 0 is row 1079 from the top, an odd row,
    // so the fields would change places without the correction.
    writer.WriteFloat(float(position.height));
    writer.WriteFloat(context->GetDeviceType() == QelDeviceOpenGL ? 1.0f : 0.0f);
    if (!m_vertices->UploadData(0, vertices, kInterlacingVertexBytes)
        || !m_uniforms->UploadData(0, writer.Data(), std::int32_t(writer.Offset() - writer.BaseOffset())))
        return VxResultFailure;

    // Slot 0 holds the uniforms, slot 1 the top field and slot 2 the bottom field; swapping the
    // two textures would swap the fields.
    const SQelResourceBinding bindings[] = {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
        SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, top, m_samplers[0].get()),
        SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, bottom, m_samplers[1].get()),
    };
    CVxRefPtr<CQelShaderResourceBindings> resourceBindings(
        context->CreateShaderResourceBindings(std::begin(bindings), std::end(bindings)));
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    CVxRefPtr<CQelGraphicsRenderTarget> target(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(targetTexture), nullptr, 0));
    // Everything that can fail is checked before the pass begins, so no early return leaves a pass
    // open.
    if (!resourceBindings || !resourceBindings->IsValid() || !commands || !target)
        return VxResultFailure;
    commands->BeginGraphicsPass(target.get(), 0);
    commands->SetGraphicsPipelineState(m_pipelines[kind].get());
    const SQelSize size = targetTexture->GetSize();
    const float viewport[6] = { 0, 0, float(size.width), float(size.height), 0, 1 };
    commands->SetViewport(viewport);
    const SQelVertexBufferEntry vertexEntry { m_vertices.get(), 0 };
    commands->SetVertexBuffers(&vertexEntry, 1, nullptr, 0, false);
    commands->SetShaderResourceBindings(resourceBindings.get());
    commands->Draw(4, 0, 1, 0);
    commands->EndGraphicsPass();
    commands->Commit();
    return VxResultSuccess;
}
