#include "VxGpuPass_p.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CVxSharedDrawPrograms.h"

CVxRefPtr<CQelSampler> VxTakeClampSampler(std::uint32_t slot, std::int32_t filter)
{
    return VxTakeSampler(slot, filter, QelWrapClampToEdge, QelWrapClampToEdge);
}

CVxRefPtr<CQelSampler> VxTakeSampler(std::uint32_t slot, std::int32_t filter, std::int32_t wrapS, std::int32_t wrapT)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return {};
    return CVxRefPtr<CQelSampler>(
        context->GetSampler(slot, filter, filter, QelMipNone, wrapS, wrapT, QelWrapClampToEdge, 0));
}

CVxRefPtr<CQelBuffer> VxCreateStaticBuffer(std::uint32_t usage, const void* data, std::size_t size)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return {};
    CVxRefPtr<CQelBuffer> buffer(context->CreateBuffer(usage, QelMemoryStatic, std::int32_t(size)));
    if (!buffer || !buffer->IsValid() || !buffer->UploadData(0, data, std::int32_t(size)))
        return {};
    return buffer;
}

CVxRefPtr<CQelBuffer> VxCreateDynamicBuffer(std::uint32_t usage, std::int32_t size)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return {};
    CVxRefPtr<CQelBuffer> buffer(context->CreateBuffer(usage, QelMemoryDynamic, size));
    if (!buffer || !buffer->IsValid())
        return {};
    return buffer;
}

CQelBuffer* VxStandardQuad(CVxSharedDrawPrograms* programs, std::uint32_t variant, const CQelTexture* texture)
{
    if (!programs || !texture)
        return nullptr;
    const SVxDrawProgramEntry* entry = programs->GetCopyProgram(variant ? 2 : 0);
    return entry->quads[texture->IsFlipped() == 1 ? 1 : 0].get();
}

namespace {

bool recordGpuPass(CQelTexture* target, std::uint32_t width, std::uint32_t height,
    const std::vector<SVxGpuDraw>& draws, std::int32_t loadAction)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context || !target)
        return false;
    std::vector<CVxRefPtr<CQelShaderResourceBindings>> sets;
    for (const SVxGpuDraw& draw : draws) {
        sets.emplace_back(context->CreateShaderResourceBindings(draw.bindings));
        if (!sets.back() || !sets.back()->IsValid())
            return false;
    }
    CVxRefPtr<CQelGraphicsRenderTarget> renderTarget(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(target), nullptr, 0));
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    if (!renderTarget || !commands)
        return false;
    renderTarget->colorLoadAction = loadAction;
    commands->BeginGraphicsPass(renderTarget.get(), 0);
    const float viewport[6] = { 0, 0, float(width), float(height), 0, 1 };
    for (std::size_t i = 0; i < draws.size(); ++i) {
        commands->SetGraphicsPipelineState(draws[i].pipeline);
        commands->SetViewport(viewport);
        const SQelVertexBufferEntry vertices { draws[i].vertices, 0 };
        commands->SetVertexBuffers(&vertices, 1, draws[i].indices, 0, !draws[i].shortIndices);
        commands->SetShaderResourceBindings(sets[i].get());
        if (draws[i].indices)
            commands->DrawIndexed(draws[i].indexCount, 0, 0, 1, 0);
        else
            commands->Draw(4, 0, 1, 0);
    }
    commands->EndGraphicsPass();
    commands->Commit();
    return true;
}

} // namespace

bool VxRecordGpuPass(
    CQelTexture* target, std::uint32_t width, std::uint32_t height, const std::vector<SVxGpuDraw>& draws, bool clear)
{
    return recordGpuPass(target, width, height, draws, clear ? QelLoadClear : QelLoadDontCare);
}

bool VxRecordGpuPassOver(
    CQelTexture* target, std::uint32_t width, std::uint32_t height, const std::vector<SVxGpuDraw>& draws)
{
    return recordGpuPass(target, width, height, draws, QelLoadLoad);
}

bool VxCopyDraw(CVxSharedDrawPrograms* programs, CQelTexture* source, std::uint32_t variant, CQelSampler* sampler,
    SVxGpuDraw* draw)
{
    const SVxDrawProgramEntry* copy = programs ? programs->GetCopyProgram(variant ? 2 : 0) : nullptr;
    if (!copy || !copy->pipeline || !source)
        return false;
    *draw = SVxGpuDraw { copy->pipeline.get(), copy->quads[source->IsFlipped() == 1 ? 1 : 0].get(), {} };
    draw->bindings.push_back(SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, source, sampler));
    return true;
}

bool VxDrawCopy(CVxSharedDrawPrograms* programs, CQelTexture* source, CQelTexture* target, std::uint32_t width,
    std::uint32_t height, std::uint32_t variant, CQelSampler* sampler)
{
    SVxGpuDraw draw;
    if (!VxCopyDraw(programs, source, variant, sampler, &draw))
        return false;
    return VxRecordGpuPass(target, width, height, { draw }, false);
}
