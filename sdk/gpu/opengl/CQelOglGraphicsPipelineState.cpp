#include "CQelOglGraphicsPipelineState.h"

#include "CQelOglContext.h"
#include "CVxMessageLogger.h"
#include "QelOglAcquireProgram_p.h"
#include "QelOglPipelineTables_p.h"
#include "QelPipelineChecks.h"

namespace {

bool usableShader(const SQelShaderStage& stage)
{
    return stage.shader && stage.shader->HasVariants();
}

} // namespace

CQelOglGraphicsPipelineState::CQelOglGraphicsPipelineState(
    CQelOglContext* context, const SQelGraphicsPipelineDesc& desc)
    : CQelGraphicsPipelineState(context)
    , m_desc(desc)
{
}

CQelOglGraphicsPipelineState::~CQelOglGraphicsPipelineState()
{
    auto* context = static_cast<CQelOglContext*>(GetContext());
    if (!context || !m_program)
        return;
    if (!context->IsOwnerThread()) {
        CVxMessageLogger().error("You are trying to release an OpenGL graphics pipeline state object from a wrong "
                                 "thread!");
        return;
    }
    context->ReleaseProgram(m_program);
}

const SQelBlendState* CQelOglGraphicsPipelineState::GetBlendState(std::uint32_t index) const
{
    return index < m_desc.targetLayout.colorFormats.size() && index < m_desc.blendStates.size()
        ? &m_desc.blendStates[index]
        : nullptr;
}

bool CQelOglGraphicsPipelineState::Create()
{
    auto* context = static_cast<CQelOglContext*>(GetContext());
    if (!context || !CheckGraphicsPipelineDesc(context, m_desc))
        return false;
    m_primitiveMode = QelOglPrimitiveMode(m_desc.topology);
    const SQelShaderStage& vertex = m_desc.shaderStages[QelSlotVertex];
    if (!usableShader(vertex)) {
        CVxMessageLogger().error("Invalid vertex shader passed to graphics pipeline!");
        return false;
    }
    if (!usableShader(m_desc.shaderStages[QelSlotFragment])) {
        CVxMessageLogger().error("Invalid fragment shader passed to graphics pipeline!");
        return false;
    }
    if (!vertex.shader->GetDescription() || !m_desc.shaderStages[QelSlotFragment].shader->GetDescription())
        return false;
    const std::vector<SQelShaderInOutVariable>& inputs = vertex.shader->GetDescription()->GetInputs();
    FilterVertexAttributes(context, m_desc.vertexLayout.attributes, int(m_desc.vertexLayout.bindings.size()), inputs);
    SQelGlslSource variants[3];
    const CVxByteArray key = context->ComposeProgramKey(m_desc.shaderStages, 3, inputs, variants);
    if (key.isEmpty())
        return false;
    m_program = QelOglAcquireProgram(*context, m_desc.shaderStages, 2, key, variants);
    if (!m_program)
        return false;
    for (SQelShaderStage& stage : m_desc.shaderStages)
        stage.shader.reset();
    return true;
}
