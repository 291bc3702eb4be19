#include "CVxGpuPipelineVariants_p.h"

#include "CQelContext.h"
#include "LoadQelShaderStage.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"

#include <vector>

SQelVertexLayout VxStandardQuadLayout()
{
    return VxFloatPairsLayout(2);
}

SVxGpuPassProgram VxQuadPassProgram(const char* fragmentShader)
{
    SVxGpuPassProgram program;
    program.fragmentShader = fragmentShader;
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

SQelVertexLayout VxFloatPairsLayout(std::uint32_t pairs)
{
    SQelVertexLayout layout;
    const SQelVertexBinding binding { std::int32_t(8 * pairs), QelStepPerVertex, 1 };
    std::vector<SQelVertexAttribute> attributes;
    for (std::uint32_t i = 0; i < pairs; ++i)
        attributes.push_back({ 1, std::int32_t(8 * i), 0, std::int32_t(i), -1 });
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(attributes.data(), attributes.data() + attributes.size());
    return layout;
}

SQelGraphicsPipelineDesc VxPassPipelineDesc(std::int32_t textureFormat, const SVxGpuPassProgram& program)
{
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(textureFormat, -1, 0));
    desc.SetShaderStage(
        LoadQelShaderStage(CVxString(":/shaders/") + CVxString(program.vertexShader), QelSlotVertex, 0));
    const char* fragment = textureFormat == QelFormatRGBA16F && program.halfFloatFragmentShader
        ? program.halfFloatFragmentShader
        : program.fragmentShader;
    desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/") + CVxString(fragment), QelSlotFragment, 0));
    desc.SetVertexLayout(program.vertexLayout);
    desc.SetBlendState(0, program.blend);
    if (program.colorWriteMask != 0xF)
        desc.SetColorWriteMask(0, program.colorWriteMask);
    desc.topology = program.topology;
    desc.cullMode = program.cullMode;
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
