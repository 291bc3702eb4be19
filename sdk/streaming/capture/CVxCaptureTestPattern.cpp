#include "CVxCaptureTestPattern_p.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CQelStd140Writer.h"
#include "CQelTexture.h"
#include "CVxMatrix4x4.h"
#include "IVxVideoFrame.h"
#include "LoadQelShaderStage.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelResourceBinding.h"
#include "VxcHsv.h"

#include <array>
#include <cmath>

namespace {

constexpr int kSegments = 128;
constexpr int kIndexCount = 3 * kSegments;
// A 4x4 matrix and an RGBA colour.
constexpr std::int32_t kUniformBytes = 80;
constexpr double kTwoPi = 6.283185307179586;

SQelVertexLayout positionLayout()
{
    SQelVertexLayout layout;
    const SQelVertexBinding binding { 8, QelStepPerVertex, 1 };
    const SQelVertexAttribute position { 1, 0, 0, 0, -1 };
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(&position, &position + 1);
    return layout;
}

CVxRefPtr<CQelBuffer> staticBuffer(CQelContext* context, std::uint32_t usage, const void* data, std::int32_t size)
{
    CVxRefPtr<CQelBuffer> buffer(context->CreateBuffer(usage, QelMemoryStatic, size));
    if (!buffer || !buffer->IsValid() || !buffer->UploadData(0, data, size))
        return {};
    return buffer;
}

} // namespace

CVxCaptureTestPattern::SDisc CVxCaptureTestPattern::discAt(std::int64_t time, int height)
{
    const double progress = double(((time % kPeriod) + kPeriod) % kPeriod) / double(kPeriod);
    const double angle = progress * kTwoPi;
    const int radius = height / 6;
    const int orbit = height / 2 - radius;
    SDisc disc;
    disc.centerX = float(std::cos(angle) * orbit);
    disc.centerY = float(std::sin(angle) * orbit);
    disc.radius = float(radius);
    VxcHsvToRgb(float(progress * 360.0), 1.0f, 1.0f, &disc.rgba[0], &disc.rgba[1], &disc.rgba[2]);
    disc.rgba[3] = 1.0f;
    return disc;
}

bool CVxCaptureTestPattern::prepare()
{
    if (m_pipeline && m_vertices && m_indices)
        return true;
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return false;
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
    desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/DrawColor2DCommon.vert.zvc"), QelSlotVertex, 0));
    desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/DrawColor2DCommon.frag.zvc"), QelSlotFragment, 0));
    desc.SetVertexLayout(positionLayout());
    desc.topology = QelTriangleList;
    CVxRefPtr<CQelGraphicsPipelineState> pipeline(context->CreateGraphicsPipelineState(&desc));
    if (!pipeline || !pipeline->IsValid())
        return false;

    // The centre, then the rim; triangles (0, k, k + 1) and the closing (0, 128, 1).
    std::array<float, 2 * (kSegments + 1)> vertices {};
    for (int k = 0; k < kSegments; ++k) {
        vertices[2 * (k + 1)] = float(std::cos(kTwoPi * k / kSegments));
        vertices[2 * (k + 1) + 1] = float(std::sin(kTwoPi * k / kSegments));
    }
    std::array<std::uint16_t, kIndexCount> indices {};
    for (int k = 1; k <= kSegments; ++k) {
        indices[3 * (k - 1)] = 0;
        indices[3 * (k - 1) + 1] = std::uint16_t(k);
        indices[3 * (k - 1) + 2] = std::uint16_t(k == kSegments ? 1 : k + 1);
    }
    m_vertices = staticBuffer(context, QelBufferVertex, vertices.data(), std::int32_t(sizeof(vertices)));
    m_indices = staticBuffer(context, QelBufferIndex, indices.data(), std::int32_t(sizeof(indices)));
    if (!m_vertices || !m_indices)
        return false;
    context->FlushPendingUploads();
    m_pipeline = std::move(pipeline);
    return true;
}

bool CVxCaptureTestPattern::draw(IVxVideoFrame* target, std::int64_t time)
{
    CQelTexture* texture = target ? target->GetTexture() : nullptr;
    if (!texture || !prepare())
        return false;
    CQelContext* context = CQelContext::GetCurrent();
    const SQelSize size = texture->GetSize();
    const float w = float(size.width);
    const float h = float(size.height);
    const SDisc disc = discAt(time, int(size.height));
    CVxMatrix4x4 mvp;
    mvp.ortho(-w / 2, w / 2, -h / 2, h / 2, -1, 1);
    mvp.translate(disc.centerX, disc.centerY);
    mvp.scale(disc.radius, disc.radius);
    if (const CVxMatrix4x4* correction = context->GetCorrectionMatrix(); correction && !correction->isIdentity())
        mvp = *correction * mvp;

    CVxRefPtr<CQelBuffer> uniforms(context->CreateBuffer(QelBufferUniform, QelMemoryDynamic, kUniformBytes));
    if (!uniforms || !uniforms->IsValid())
        return false;
    {
        SQelBufferMapping mapping(uniforms.get(), 0, kUniformBytes);
        if (!mapping.Data())
            return false;
        CQelStd140Writer writer(mapping.Data());
        writer.WriteMat4(mvp.constData());
        writer.WriteVec4(disc.rgba);
    }
    const std::vector<SQelResourceBinding> bindings {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniforms.get()),
    };
    CVxRefPtr<CQelShaderResourceBindings> set(context->CreateShaderResourceBindings(bindings));
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    CVxRefPtr<CQelGraphicsRenderTarget> renderTarget(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(texture), nullptr, 0));
    if (!set || !set->IsValid() || !commands || !renderTarget)
        return false;
    renderTarget->colorLoadAction = QelLoadClear;
    commands->BeginGraphicsPass(renderTarget.get(), 0);
    commands->SetGraphicsPipelineState(m_pipeline.get());
    const float viewport[6] = { 0, 0, w, h, 0, 1 };
    commands->SetViewport(viewport);
    const SQelVertexBufferEntry vertexEntry { m_vertices.get(), 0 };
    commands->SetVertexBuffers(&vertexEntry, 1, m_indices.get(), 0, false);
    commands->SetShaderResourceBindings(set.get());
    commands->DrawIndexed(kIndexCount, 0, 0, 1, 0);
    commands->EndGraphicsPass();
    commands->Commit();
    return true;
}
