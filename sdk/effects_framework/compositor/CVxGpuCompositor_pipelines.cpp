/*
 * Makes pipelines, samplers and blend mode records on first use and keeps them for later frames.
 * Pipelines are indexed by target kind, 0 for RGBA8 and 1 for RGBA16F, and blend pipelines also by
 * mode; the draw methods call an Ensure method and then read the slot it filled.
 */
#include "CVxGpuCompositor_p.h"

#include "CQelContext.h"
#include "CVxSharedDrawPrograms.h"
#include "IVxVideoEffectResourceManager.h"
#include "LoadQelShaderStage.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "VxPairsVertexLayout_p.h"

const SVxCompositorBlendMode* CVxGpuCompositor::GetBlendMode(std::int32_t mode, bool halfFloat)
{
    if (mode < 0 || mode >= kVxCompositorModeCount)
        return nullptr;
    // Mode 3 gives key 6, or 7 for half-float targets, so the two records never meet.
    const std::int32_t key = mode * 2 + (halfFloat ? 1 : 0);
    std::unique_ptr<SVxCompositorBlendMode>& record = m_blendModes[key];
    // An entry left null is tried again on the next call; a record once made keeps its address,
    // since the map holds it by pointer.
    if (!record)
        record = VxMakeCompositorBlendMode(mode, halfFloat, CQelContext::GetCurrent());
    return record.get();
}

bool CVxGpuCompositor::EnsureBlendPipeline(int kind, std::int32_t mode)
{
    if (kind < 0 || kind > 1 || mode < 0 || mode >= kVxCompositorModeCount)
        return false;
    CVxRefPtr<CQelGraphicsPipelineState>& pipeline = m_blendPipelines[std::size_t(kind)][std::size_t(mode)];
    if (pipeline && pipeline->IsValid())
        return true;
    const SVxCompositorBlendMode* record = GetBlendMode(mode, kind == 1);
    CQelContext* context = CQelContext::GetCurrent();
    if (!record || !context)
        return false;
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(kind == 1 ? QelFormatRGBA16F : QelFormatRGBA8, -1, 0));
    desc.topology = QelTriangleStrip;
    desc.SetShaderStage(LoadQelShaderStage(record->vertexShader, QelSlotVertex, 0));
    desc.SetShaderStage(LoadQelShaderStage(
        record->fragmentShader, QelSlotFragment, record->advancedEquation ? QelStageAdvancedBlend : 0));
    desc.SetBlendState(0, record->blend);
    // Counts pairs of floats per vertex: 2 or 3 of them, 16 or 24 bytes, must match the vertices
    // that DrawQuad and BlendLayer write.
    desc.SetVertexLayout(VxPairsVertexLayout(record->twoTexture ? 3 : 2));
    CVxRefPtr<CQelGraphicsPipelineState> created(context->CreateGraphicsPipelineState(&desc));
    if (!created || !created->IsValid())
        return false;
    pipeline = std::move(created);
    return true;
}

bool CVxGpuCompositor::EnsureCopyPipeline(int kind)
{
    if (kind < 0 || kind > 1)
        return false;
    CVxRefPtr<CQelGraphicsPipelineState>& pipeline = m_copyPipelines[std::size_t(kind)];
    if (pipeline && pipeline->IsValid())
        return true;
    CVxSharedDrawPrograms* programs = resourceManager()->GetDrawingPrograms();
    if (!programs)
        return false;
    // The pipeline is shared with the resource manager's programs; this slot only holds a
    // reference to it.
    pipeline = programs->GetRgbGainProgram(kind == 1 ? 2 : 0)->pipeline;
    return pipeline && pipeline->IsValid();
}

CQelSampler* CVxGpuCompositor::GetLayerSampler(int row, int filter)
{
    // Both indices must be 0 or 1.
    CVxRefPtr<CQelSampler>& sampler = m_samplers[std::size_t(row)][std::size_t(filter)];
    if (sampler)
        return sampler.get();
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return nullptr;
    // A background of another geometry than the output is resampled, never picked.
    const std::int32_t code = row == 1 || filter == 1 ? QelFilterLinear : QelFilterNearest;
    sampler.reset(context->GetSampler(
        std::uint32_t(row), code, code, QelMipNone, QelWrapClampToEdge, QelWrapClampToEdge, QelWrapClampToEdge, 0));
    return sampler.get();
}

void CVxGpuCompositor::RecycleDrawBuffers()
{
    // Call only after the commit: a buffer freed between two draws of a command buffer could be
    // handed out again and overwrite the first draw's data.
    for (std::unique_ptr<CVxBufferRecycler>& buffers : m_drawBuffers) {
        if (buffers)
            buffers->Recycle();
    }
}
