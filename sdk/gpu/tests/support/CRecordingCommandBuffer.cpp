#include "CRecordingCommandBuffer.h"

#include "CRecordingQelContext.h"
#include "RecordedCall.h"

CRecordingCommandBuffer::CRecordingCommandBuffer(CRecordingQelContext* context)
    : CQelCommandBuffer(context)
    , m_recorder(context)
{
}

void CRecordingCommandBuffer::BeginRecording(std::int32_t argument)
{
    m_recorder->Record(RecordedCall("BeginRecording", argument));
}

void CRecordingCommandBuffer::Finish()
{
    m_recorder->Record("Finish");
}

void CRecordingCommandBuffer::SetBlendColor(const float* rgba)
{
    m_recorder->Record(RecordedCall("SetBlendColor", rgba[0], rgba[1], rgba[2], rgba[3]));
}

void CRecordingCommandBuffer::SetStencilReference(std::int32_t reference)
{
    m_recorder->Record(RecordedCall("SetStencilReference", reference));
}

void CRecordingCommandBuffer::PrepareCommit()
{
    m_recorder->Record("PrepareCommit");
}

void CRecordingCommandBuffer::Execute()
{
    m_recorder->Record(RecordedCall("Execute", IsExecuting()));
}

void CRecordingCommandBuffer::ResetAfterCommit()
{
    m_recorder->Record("ResetAfterCommit");
}

void CRecordingCommandBuffer::DoBeginGraphicsPass(CQelGraphicsRenderTarget*, std::int32_t argument)
{
    m_recorder->Record(RecordedCall("DoBeginGraphicsPass", argument));
}

void CRecordingCommandBuffer::DoEndGraphicsPass()
{
    m_recorder->Record("DoEndGraphicsPass");
}

void CRecordingCommandBuffer::DoSetGraphicsPipelineState(CQelGraphicsPipelineState*)
{
    m_recorder->Record("DoSetGraphicsPipelineState");
}

void CRecordingCommandBuffer::DoSetVertexBuffers(const SQelVertexBufferEntry*, std::uint32_t count,
    CQelBuffer* indexBuffer, std::uint32_t indexOffset, bool indices32Bit)
{
    m_recorder->Record(RecordedCall("DoSetVertexBuffers", count, indexBuffer != nullptr, indexOffset, indices32Bit));
}

void CRecordingCommandBuffer::DoSetViewport(const float* v)
{
    m_recorder->Record(RecordedCall("DoSetViewport", v[0], v[1], v[2], v[3], v[4], v[5]));
}

void CRecordingCommandBuffer::DoSetScissor(const std::int32_t* r)
{
    m_recorder->Record(RecordedCall("DoSetScissor", r[0], r[1], r[2], r[3]));
}

void CRecordingCommandBuffer::DoDraw(
    std::uint32_t vertexCount, std::uint32_t firstVertex, std::uint32_t instanceCount, std::uint32_t firstInstance)
{
    m_recorder->Record(RecordedCall("DoDraw", vertexCount, firstVertex, instanceCount, firstInstance));
}

void CRecordingCommandBuffer::DoDrawIndexed(std::uint32_t indexCount, std::uint32_t firstIndex,
    std::int32_t vertexOffset, std::uint32_t instanceCount, std::uint32_t firstInstance)
{
    m_recorder->Record(
        RecordedCall("DoDrawIndexed", indexCount, firstIndex, vertexOffset, instanceCount, firstInstance));
}

void CRecordingCommandBuffer::DoBeginComputePass(std::int32_t argument)
{
    m_recorder->Record(RecordedCall("DoBeginComputePass", argument));
}

void CRecordingCommandBuffer::DoEndComputePass()
{
    m_recorder->Record("DoEndComputePass");
}

void CRecordingCommandBuffer::DoSetComputePipelineState(CQelComputePipelineState*)
{
    m_recorder->Record("DoSetComputePipelineState");
}

void CRecordingCommandBuffer::DoDispatchCompute(std::uint32_t x, std::uint32_t y, std::uint32_t z)
{
    m_recorder->Record(RecordedCall("DoDispatchCompute", x, y, z));
}

void CRecordingCommandBuffer::DoSetShaderResourceBindings(CQelShaderResourceBindings*)
{
    m_recorder->Record("DoSetShaderResourceBindings");
}

void CRecordingCommandBuffer::DoBeginBlitPass(std::int32_t argument)
{
    m_recorder->Record(RecordedCall("DoBeginBlitPass", argument));
}

void CRecordingCommandBuffer::DoEndBlitPass()
{
    m_recorder->Record("DoEndBlitPass");
}

void CRecordingCommandBuffer::DoClearTexture(CQelTexture*, const float*, std::uint32_t x, std::uint32_t y,
    std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level)
{
    m_recorder->Record(RecordedCall("DoClearTexture", x, y, width, height, face, level));
}

void CRecordingCommandBuffer::DoCopyTexture(CQelTexture*, std::uint32_t sourceFace, std::uint32_t sourceLevel,
    std::uint32_t sourceX, std::uint32_t sourceY, std::uint32_t width, std::uint32_t height, CQelTexture*,
    std::uint32_t destinationFace, std::uint32_t destinationLevel, std::uint32_t destinationX,
    std::uint32_t destinationY)
{
    m_recorder->Record(RecordedCall("DoCopyTexture", sourceFace, sourceLevel, sourceX, sourceY, width, height,
        destinationFace, destinationLevel, destinationX, destinationY));
}

void CRecordingCommandBuffer::DoGenerateMipmap(CQelTexture*)
{
    m_recorder->Record("DoGenerateMipmap");
}

void CRecordingCommandBuffer::ReleaseCommands()
{
    m_recorder->Record("ReleaseCommands");
}
