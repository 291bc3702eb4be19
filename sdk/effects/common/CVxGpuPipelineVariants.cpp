#include "CVxGpuPipelineVariants_p.h"

#include "CQelContext.h"
#include "LoadQelShaderStage.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"

SQelVertexLayout VxStandardQuadLayout()
{
    SQelVertexLayout layout;
    const SQelVertexBinding binding { 16, QelStepPerVertex, 1 };
    const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 1, 8, 0, 1, -1 } };
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(std::begin(attributes), std::end(attributes));
    return layout;
}

SQelGraphicsPipelineDesc VxPassPipelineDesc(std::int32_t textureFormat, const SVxGpuPassProgram& program)
{
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(textureFormat, -1, 0));
    desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/") + CVxString(program.vertexShader), QelSlotVertex, 0));
    desc.SetShaderStage(
        LoadQelShaderStage(CVxString(":/shaders/") + CVxString(program.fragmentShader), QelSlotFragment, 0));
    desc.SetVertexLayout(program.vertexLayout);
    desc.SetBlendState(0, program.blend);
    desc.topology = program.topology;
    return desc;
}

bool CVxGpuPipelineVariants::Ensure(std::uint32_t variant)
{
    CVxRefPtr<CQelGraphicsPipelineState>& slot = m_pipelines[variant ? 1 : 0];
    if (slot)
        return true;
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return false;
    SQelGraphicsPipelineDesc desc = VxPassPipelineDesc(variant ? QelFormatRGBA16F : QelFormatRGBA8, m_program);
    CVxRefPtr<CQelGraphicsPipelineState> pipeline(context->CreateGraphicsPipelineState(&desc));
    if (pipeline && pipeline->IsValid())
        slot = pipeline;
    return true;
}

CQelGraphicsPipelineState* CVxGpuPipelineVariants::Get(std::uint32_t variant) const
{
    return m_pipelines[variant ? 1 : 0].get();
}

void CVxGpuPipelineVariants::Release()
{
    for (CVxRefPtr<CQelGraphicsPipelineState>& pipeline : m_pipelines)
        pipeline.reset();
}
