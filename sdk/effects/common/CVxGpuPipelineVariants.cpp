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

bool CVxGpuPipelineVariants::Ensure(std::uint32_t variant)
{
    CVxRefPtr<CQelGraphicsPipelineState>& slot = m_pipelines[variant ? 1 : 0];
    if (slot)
        return true;
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return false;
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(variant ? QelFormatRGBA16F : QelFormatRGBA8, -1, 0));
    desc.SetShaderStage(
        LoadQelShaderStage(CVxString(":/shaders/") + CVxString(m_program.vertexShader), QelSlotVertex, 0));
    const char* fragment
        = variant && m_program.halfFloatFragmentShader ? m_program.halfFloatFragmentShader : m_program.fragmentShader;
    desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/") + CVxString(fragment), QelSlotFragment, 0));
    desc.SetVertexLayout(m_program.vertexLayout);
    desc.SetBlendState(0, m_program.blend);
    desc.topology = m_program.topology;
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
