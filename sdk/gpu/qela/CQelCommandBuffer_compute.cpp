// The compute pass, and the resource bindings that graphics and compute passes share.
#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelPipelineState.h"
#include "CQelSampler.h"
#include "CQelShaderResourceBindings.h"
#include "CVxMessageLogger.h"

#include <algorithm>

namespace {

bool bindsUsableResources(const CQelShaderResourceBindings* bindings)
{
    const std::vector<SQelResourceBinding>& entries = bindings->GetBindings();
    return std::all_of(entries.begin(), entries.end(), [](const SQelResourceBinding& entry) {
        if (entry.kind < QelBindingUniformBuffer || entry.kind > QelBindingReadWriteStorageBuffer)
            return true;
        if (!IsUsable(entry.resource))
            return false;
        return entry.kind != QelBindingSampledTexture || IsUsable(entry.sampler);
    });
}

} // namespace

void CQelCommandBuffer::BeginComputePass(std::int32_t argument)
{
    if (!CheckPass(QelNoPass, "BeginComputePass"))
        return;
    if (!GetContext()->IsFeatureSupported(QelFeatureComputeShaders)) {
        CVxMessageLogger().error("Try to begin a compute pass without compute shader support!");
        return;
    }
    DoBeginComputePass(argument);
    m_pass = QelComputePass;
}

void CQelCommandBuffer::EndComputePass()
{
    if (!CheckPass(QelComputePass, "EndComputePass"))
        return;
    DoEndComputePass();
    m_computePipeline = nullptr;
    m_bindings = nullptr;
    m_pass = QelNoPass;
}

void CQelCommandBuffer::SetComputePipelineState(CQelComputePipelineState* pipeline)
{
    if (!CheckPass(QelComputePass, "SetComputePipelineState") || !IsUsable(pipeline))
        return;
    m_usedResources.Insert(pipeline);
    DoSetComputePipelineState(pipeline);
    m_computePipeline = pipeline;
}

void CQelCommandBuffer::DispatchCompute(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    if (!CheckPass(QelComputePass, "DispatchCompute"))
        return;
    if (!m_computePipeline) {
        CVxMessageLogger().error("DispatchCompute: No active compute pipeline!");
        return;
    }
    DoDispatchCompute(x, y, z);
}

void CQelCommandBuffer::SetShaderResourceBindings(CQelShaderResourceBindings* bindings)
{
    if (!IsUsable(this) || m_committed)
        return;
    if (m_pass != QelGraphicsPass && m_pass != QelComputePass) {
        CVxMessageLogger().warning("Command buffer: You can't call SetShaderResourceBindings while the current pass "
                                   "is not graphics or compute pass!");
        return;
    }
    if (!IsUsable(bindings) || !bindsUsableResources(bindings))
        return;
    if (m_pass == QelGraphicsPass && !m_graphicsPipeline) {
        CVxMessageLogger().error(
            "You must call SetGraphicsPipelineState() before calling SetShaderResourceBindings()!");
        return;
    }
    if (m_pass == QelComputePass && !m_computePipeline) {
        CVxMessageLogger().error("You must call SetComputePipelineState() before calling SetShaderResourceBindings()!");
        return;
    }
    m_usedResources.Insert(bindings);
    DoSetShaderResourceBindings(bindings);
    m_bindings = bindings;
}
