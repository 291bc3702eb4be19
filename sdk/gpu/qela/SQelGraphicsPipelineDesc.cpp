#include "SQelGraphicsPipelineDesc.h"

SQelGraphicsPipelineDesc::SQelGraphicsPipelineDesc(const SQelRenderTargetLayout& layout)
    : targetLayout(layout)
    , colorWriteMasks(layout.colorFormats.size(), 15u)
    , blendStates(layout.colorFormats.size())
{
}

void SQelGraphicsPipelineDesc::SetShaderStage(const SQelShaderStage& stage)
{
    if (stage.slot < QelSlotVertex || stage.slot > QelSlotCompute)
        return;
    shaderStages[stage.slot] = stage;
}

void SQelGraphicsPipelineDesc::SetBlendState(std::uint32_t index, const SQelBlendState& state)
{
    if (index < blendStates.size())
        blendStates[index] = state;
}

void SQelGraphicsPipelineDesc::SetColorWriteMask(std::uint32_t index, std::uint32_t mask)
{
    if (index < colorWriteMasks.size())
        colorWriteMasks[index] = mask;
}
