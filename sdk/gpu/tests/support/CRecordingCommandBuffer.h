#pragma once

#include "CQelCommandBuffer.h"

class CRecordingQelContext;

// Records every back-end operation into its context's call list.
class CRecordingCommandBuffer : public CQelCommandBuffer {
public:
    explicit CRecordingCommandBuffer(CRecordingQelContext* context);

    bool IsValid() const override { return true; }
    void BeginRecording(std::int32_t argument) override;
    void Finish() override;
    void SetBlendColor(const float* rgba) override;
    void SetStencilReference(std::int32_t reference) override;

protected:
    void PrepareCommit() override;
    void Execute() override;
    void ResetAfterCommit() override;
    void DoBeginGraphicsPass(CQelGraphicsRenderTarget* target, std::int32_t argument) override;
    void DoEndGraphicsPass() override;
    void DoSetGraphicsPipelineState(CQelGraphicsPipelineState* pipeline) override;
    void DoSetVertexBuffers(const SQelVertexBufferEntry* entries, std::uint32_t count, CQelBuffer* indexBuffer,
        std::uint32_t indexOffset, bool indices32Bit) override;
    void DoSetViewport(const float* viewport) override;
    void DoSetScissor(const std::int32_t* rectangle) override;
    void DoDraw(std::uint32_t vertexCount, std::uint32_t firstVertex, std::uint32_t instanceCount,
        std::uint32_t firstInstance) override;
    void DoDrawIndexed(std::uint32_t indexCount, std::uint32_t firstIndex, std::int32_t vertexOffset,
        std::uint32_t instanceCount, std::uint32_t firstInstance) override;
    void DoBeginComputePass(std::int32_t argument) override;
    void DoEndComputePass() override;
    void DoSetComputePipelineState(CQelComputePipelineState* pipeline) override;
    void DoDispatchCompute(std::uint32_t x, std::uint32_t y, std::uint32_t z) override;
    void DoSetShaderResourceBindings(CQelShaderResourceBindings* bindings) override;
    void DoBeginBlitPass(std::int32_t argument) override;
    void DoEndBlitPass() override;
    void DoClearTexture(CQelTexture* texture, const float* rgba, std::uint32_t x, std::uint32_t y, std::uint32_t width,
        std::uint32_t height, std::uint32_t face, std::uint32_t level) override;
    void DoCopyTexture(CQelTexture* source, std::uint32_t sourceFace, std::uint32_t sourceLevel, std::uint32_t sourceX,
        std::uint32_t sourceY, std::uint32_t width, std::uint32_t height, CQelTexture* destination,
        std::uint32_t destinationFace, std::uint32_t destinationLevel, std::uint32_t destinationX,
        std::uint32_t destinationY) override;
    void DoGenerateMipmap(CQelTexture* texture) override;
    void ReleaseCommands() override;

private:
    CRecordingQelContext* m_recorder;
};
