#include "CVxPatchWarpMesh_p.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CVxGpuPipelineVariants_p.h"
#include "IVxVideoFrame.h"
#include "LoadQelShaderStage.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SVxInputGeometry.h"
#include "VxGpuPass_p.h"
#include "VxMultisampleBufferPool_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t kFeatureMultisample = 6;
constexpr std::int32_t kFeatureImplicitMultisample = 7;
constexpr std::int32_t kMaxSampleCount = 4;

constexpr std::uint32_t kHalfFloatKey = 4;
constexpr std::uint32_t kCullFrontKey = 2;
constexpr std::uint32_t kAntialiasKey = 1;

// Premultiplied source-over: the default factors, switched on.
SQelBlendState SourceOver()
{
    SQelBlendState blend;
    blend.enable = true;
    return blend;
}

} // namespace

CVxPatchWarpMesh::CVxPatchWarpMesh(std::uint32_t cells, std::int32_t uniformSize)
    : m_cells(cells)
    , m_uniformSize(uniformSize)
{
}

bool CVxPatchWarpMesh::Init(CQelContext& context)
{
    Release();
    m_sampleCount = 1;
    if (context.IsFeatureSupported(kFeatureMultisample))
        m_sampleCount = context.ValidateSampleCount(std::min(context.GetLimit(QelLimitMaxSamples), kMaxSampleCount));
    m_implicitMultisample = m_sampleCount > 1 && context.IsFeatureSupported(kFeatureImplicitMultisample);
    m_buffers = VxMultisampleBufferPool(m_sampleCount);

    const std::uint32_t side = m_cells + 1;
    std::vector<float> positions;
    for (std::uint32_t i = 0; i < side; ++i) {
        for (std::uint32_t j = 0; j < side; ++j) {
            positions.push_back(float(j) / float(m_cells));
            positions.push_back(float(i) / float(m_cells));
        }
    }
    std::vector<std::uint16_t> indices;
    for (std::uint32_t i = 0; i < m_cells; ++i) {
        for (std::uint32_t j = 0; j < m_cells; ++j) {
            const auto at = [side](std::uint32_t row, std::uint32_t column) {
                return std::uint16_t(row * side + column);
            };
            indices.insert(indices.end(),
                { at(i, j), at(i + 1, j), at(i, j + 1), at(i, j + 1), at(i + 1, j), at(i + 1, j + 1) });
        }
    }
    m_vertices = VxCreateStaticBuffer(QelBufferVertex, positions.data(), std::int32_t(positions.size() * 4));
    m_indices = VxCreateStaticBuffer(QelBufferIndex, indices.data(), std::int32_t(indices.size() * 2));
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, m_uniformSize);
    m_sampler = VxTakeClampSampler(0, QelFilterLinear);
    context.FlushPendingUploads();
    return m_vertices && m_indices && m_uniforms && m_sampler;
}

void CVxPatchWarpMesh::Release()
{
    m_pipelines.clear();
    m_vertices.reset();
    m_indices.reset();
    m_uniforms.reset();
    m_sampler.reset();
    m_buffers.ReleaseAll();
}

void CVxPatchWarpMesh::ReleaseBuffers()
{
    m_buffers.ReleaseAll();
}

CQelGraphicsPipelineState* CVxPatchWarpMesh::Pipeline(
    const char* vertexShader, bool halfFloat, bool cullFront, bool antialias)
{
    const std::uint32_t key
        = (halfFloat ? kHalfFloatKey : 0) | (cullFront ? kCullFrontKey : 0) | (antialias ? kAntialiasKey : 0);
    const auto held = m_pipelines.find({ vertexShader, key });
    if (held != m_pipelines.end())
        return held->second.get();
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return nullptr;
    SVxGpuPassProgram program;
    program.vertexShader = vertexShader;
    program.fragmentShader = "CornerPin.frag.zvc";
    program.vertexLayout = VxFloatPairsLayout(1);
    program.blend = SourceOver();
    program.topology = QelTriangleList;
    SQelGraphicsPipelineDesc desc = VxPassPipelineDesc(halfFloat ? QelFormatRGBA16F : QelFormatRGBA8, program);
    if (antialias && m_implicitMultisample)
        desc.targetLayout.flags |= QelRenderTargetImplicitMultisample;
    desc.sampleCount = antialias ? m_sampleCount : 1;
    desc.cullMode = cullFront ? QelCullFront : QelCullBack;
    CVxRefPtr<CQelGraphicsPipelineState> pipeline(context->CreateGraphicsPipelineState(&desc));
    if (pipeline && !pipeline->IsValid())
        pipeline.reset();
    CQelGraphicsPipelineState* made = pipeline.get();
    m_pipelines[{ vertexShader, key }] = pipeline;
    return made;
}

void CVxPatchWarpMesh::Draw(const char* vertexShader, CQelTexture* input, IVxVideoFrame* output, bool antialias)
{
    CQelContext* context = CQelContext::GetCurrent();
    CQelTexture* texture = output->GetTexture();
    if (!context || !texture || !input || !m_vertices)
        return;
    const SVxImagePosition position = VxInputGeometryOfFrame(output).imagePosition;
    const bool halfFloat = IsHalfFloatGpuFrame(output);
    SQelColorAttachment attachment(texture);
    std::uint32_t flags = 0;
    bool multisampled = false;
    if (antialias && CanMultisample() && m_implicitMultisample) {
        attachment.samples = std::uint8_t(m_sampleCount);
        flags = QelRenderTargetImplicitMultisample;
        multisampled = true;
    } else if (antialias && CanMultisample()) {
        const std::uint32_t slot = halfFloat ? 1 : 0;
        const bool larger = context->IsFeatureSupported(QelFeatureDesktopGL);
        if (m_buffers.Ensure(slot, position.width, position.height, larger, 0)
            && m_buffers.Get(slot)->GetSampleCount() == m_sampleCount) {
            attachment = SQelColorAttachment(m_buffers.Get(slot));
            attachment.SetResolveTexture(texture);
            multisampled = true;
        }
    }
    CVxRefPtr<CQelGraphicsRenderTarget> target(CQelGraphicsRenderTarget::Create(attachment, nullptr, flags));
    const std::vector<SQelResourceBinding> bindings {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, m_uniforms.get()),
        SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, input, m_sampler.get()),
    };
    CVxRefPtr<CQelShaderResourceBindings> set(context->CreateShaderResourceBindings(bindings));
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    if (!target || !set || !commands)
        return;
    target->colorLoadAction = QelLoadClear;
    // Only the resolved picture is kept.
    if (multisampled && !m_implicitMultisample)
        target->colorStoreAction = QelStoreDontCare;
    commands->BeginGraphicsPass(target.get(), 0);
    const float viewport[6] = { 0, 0, float(position.width), float(position.height), 0, 1 };
    commands->SetViewport(viewport);
    const std::uint32_t indexCount = m_cells * m_cells * 6;
    for (const bool cullFront : { false, true }) {
        commands->SetGraphicsPipelineState(Pipeline(vertexShader, halfFloat, cullFront, multisampled));
        const SQelVertexBufferEntry vertices { m_vertices.get(), 0 };
        commands->SetVertexBuffers(&vertices, 1, m_indices.get(), 0, false);
        commands->SetShaderResourceBindings(set.get());
        commands->DrawIndexed(indexCount, 0, 0, 1, 0);
    }
    commands->EndGraphicsPass();
    commands->Commit();
}

CVxMatrix4x4 CVxPatchWarpMesh::Projection(IVxVideoFrame* output)
{
    const SVxRectF r = VxInputGeometryOfFrame(output).displayRect;
    CVxMatrix4x4 mvp;
    mvp.ortho(r.left, r.right, r.bottom, r.top, -1, 1);
    const CQelContext* context = CQelContext::GetCurrent();
    const CVxMatrix4x4* correction = context ? context->GetCorrectionMatrix() : nullptr;
    if (correction)
        mvp = *correction * mvp;
    return mvp;
}
