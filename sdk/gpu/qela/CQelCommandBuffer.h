#pragma once

#include "CQelGraphicsRenderTarget.h"
#include "CQelResource.h"
#include "CQelResourceSet.h"
#include "SQelSize.h"

#include <cstdint>
#include <vector>

class CQelBuffer;
class CQelComputePipelineState;
class CQelGraphicsPipelineState;
class CQelShaderResourceBindings;
class CQelTexture;

enum EQelPass : std::int32_t { QelNoPass = 0, QelGraphicsPass = 1, QelComputePass = 2, QelBlitPass = 3 };

struct SQelVertexBufferEntry {
    CQelBuffer* buffer = nullptr;
    std::uint32_t offset = 0;
};

// One batch of GPU work of a context, recorded in passes and submitted once by Commit. A graphics
// pass draws into a render target, a compute pass dispatches, a blit pass clears, copies and builds
// mipmaps. Each public operation checks that it is legal in the current pass, its arguments and the
// thread rule, keeps a reference to every resource it names until the commit, and then calls the
// back end's Do operation. Refusals leave the buffer usable in the same pass. Texture rows count
// from the top. The buffer belongs to its context's owner thread; once committed it takes no more
// commands, and the caller releases it.
class CQelCommandBuffer : public CQelResource {
public:
    std::int32_t GetResourceType() const override { return QelResourceCommandBuffer; }
    virtual void BeginRecording(std::int32_t argument) = 0;
    // Waits until the GPU has finished the submitted work.
    virtual void Finish() = 0;
    virtual void SetBlendColor(const float* rgba) = 0;
    // Recorded only while the current pipeline takes its stencil reference from the command buffer.
    virtual void SetStencilReference(std::int32_t reference) = 0;

    void BeginGraphicsPass(CQelGraphicsRenderTarget* target, std::int32_t argument);
    void EndGraphicsPass();
    void SetGraphicsPipelineState(CQelGraphicsPipelineState* pipeline);
    void SetVertexBuffers(const SQelVertexBufferEntry* entries, std::uint32_t count, CQelBuffer* indexBuffer,
        std::uint32_t indexOffset, bool indices32Bit);
    // x, y, width, height, minimum depth, maximum depth.
    void SetViewport(const float* viewport);
    // x, y, width, height.
    void SetScissor(const std::int32_t* rectangle);
    void Draw(
        std::uint32_t vertexCount, std::uint32_t firstVertex, std::uint32_t instanceCount, std::uint32_t firstInstance);
    void DrawIndexed(std::uint32_t indexCount, std::uint32_t firstIndex, std::int32_t vertexOffset,
        std::uint32_t instanceCount, std::uint32_t firstInstance);

    void BeginComputePass(std::int32_t argument);
    void EndComputePass();
    void SetComputePipelineState(CQelComputePipelineState* pipeline);
    void DispatchCompute(std::uint32_t x, std::uint32_t y, std::uint32_t z);

    // In a graphics or compute pass, after its pipeline.
    void SetShaderResourceBindings(CQelShaderResourceBindings* bindings);

    void BeginBlitPass(std::int32_t argument);
    void EndBlitPass();
    // A width or height of 0 reaches the edge of the level.
    void ClearTexture(CQelTexture* texture, const float* rgba, std::uint32_t x, std::uint32_t y, std::uint32_t width,
        std::uint32_t height, std::uint32_t face, std::uint32_t level);
    // The source may belong to another context of the share group; the destination may not.
    void CopyTexture(CQelTexture* source, std::uint32_t sourceFace, std::uint32_t sourceLevel, std::uint32_t sourceX,
        std::uint32_t sourceY, std::uint32_t width, std::uint32_t height, CQelTexture* destination,
        std::uint32_t destinationFace, std::uint32_t destinationLevel, std::uint32_t destinationX,
        std::uint32_t destinationY);
    void GenerateMipmap(CQelTexture* texture);

    // Flushes the context's staged uploads, submits the recorded work and drops every reference.
    void Commit();

    // The size all attachments share, or -1 x -1 when they differ or there are none.
    SQelSize GetRenderTargetSize(const CQelGraphicsRenderTarget* target) const;

    std::int32_t GetPass() const { return m_pass; }
    // What the open graphics pass draws into; null outside one.
    CQelGraphicsRenderTarget* GetCurrentRenderTarget() const { return m_renderTarget; }
    bool IsCommitted() const { return m_committed; }
    bool IsExecuting() const { return m_executing; }
    bool IsUsing(const CQelResource* resource) const { return m_usedResources.Contains(resource); }
    int GetUsedResourceCount() const { return m_usedResources.Size(); }

protected:
    explicit CQelCommandBuffer(CQelContext* context);
    ~CQelCommandBuffer() override;

    virtual void PrepareCommit() = 0;
    virtual void Execute() = 0;
    virtual void ResetAfterCommit() = 0;
    virtual void DoBeginGraphicsPass(CQelGraphicsRenderTarget* target, std::int32_t argument) = 0;
    virtual void DoEndGraphicsPass() = 0;
    virtual void DoSetGraphicsPipelineState(CQelGraphicsPipelineState* pipeline) = 0;
    virtual void DoSetVertexBuffers(const SQelVertexBufferEntry* entries, std::uint32_t count, CQelBuffer* indexBuffer,
        std::uint32_t indexOffset, bool indices32Bit)
        = 0;
    virtual void DoSetViewport(const float* viewport) = 0;
    virtual void DoSetScissor(const std::int32_t* rectangle) = 0;
    virtual void DoDraw(
        std::uint32_t vertexCount, std::uint32_t firstVertex, std::uint32_t instanceCount, std::uint32_t firstInstance)
        = 0;
    virtual void DoDrawIndexed(std::uint32_t indexCount, std::uint32_t firstIndex, std::int32_t vertexOffset,
        std::uint32_t instanceCount, std::uint32_t firstInstance)
        = 0;
    virtual void DoBeginComputePass(std::int32_t argument) = 0;
    virtual void DoEndComputePass() = 0;
    virtual void DoSetComputePipelineState(CQelComputePipelineState* pipeline) = 0;
    virtual void DoDispatchCompute(std::uint32_t x, std::uint32_t y, std::uint32_t z) = 0;
    virtual void DoSetShaderResourceBindings(CQelShaderResourceBindings* bindings) = 0;
    virtual void DoBeginBlitPass(std::int32_t argument) = 0;
    virtual void DoEndBlitPass() = 0;
    virtual void DoClearTexture(CQelTexture* texture, const float* rgba, std::uint32_t x, std::uint32_t y,
        std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level)
        = 0;
    virtual void DoCopyTexture(CQelTexture* source, std::uint32_t sourceFace, std::uint32_t sourceLevel,
        std::uint32_t sourceX, std::uint32_t sourceY, std::uint32_t width, std::uint32_t height,
        CQelTexture* destination, std::uint32_t destinationFace, std::uint32_t destinationLevel,
        std::uint32_t destinationX, std::uint32_t destinationY)
        = 0;
    virtual void DoGenerateMipmap(CQelTexture* texture) = 0;
    virtual void ReleaseCommands() = 0;

    // For the back end: the stencil reference it passes along with each graphics pipeline.
    std::int32_t GetDynamicStencilReference() const { return m_dynamicStencilReference; }
    void SetDynamicStencilReference(std::int32_t reference) { m_dynamicStencilReference = reference; }
    CQelGraphicsPipelineState* GetCurrentGraphicsPipeline() const { return m_graphicsPipeline; }
    CQelComputePipelineState* GetCurrentComputePipeline() const { return m_computePipeline; }
    CQelShaderResourceBindings* GetCurrentBindings() const { return m_bindings; }

private:
    bool CheckPass(std::int32_t required, const char* operation) const;
    bool AcceptsColorAttachments(const CQelGraphicsRenderTarget* target, std::int32_t* sampleCount) const;
    bool AcceptsResolveTarget(const SQelColorAttachment& attachment) const;
    bool IsCompatible(const CQelGraphicsPipelineState* pipeline, const CQelGraphicsRenderTarget* target) const;
    bool AcceptsVertexBuffer(const SQelVertexBufferEntry& entry, std::uint32_t index);
    std::uint32_t SupportedInstanceCount(std::uint32_t requested) const;
    void ClearCurrentState();

    std::int32_t m_pass = QelNoPass;
    bool m_committed = false;
    bool m_executing = false;
    CQelResourceSet m_usedResources;
    std::vector<CVxRefPtr<CQelGraphicsRenderTarget>> m_usedRenderTargets;
    CQelGraphicsRenderTarget* m_renderTarget = nullptr;
    CQelGraphicsPipelineState* m_graphicsPipeline = nullptr;
    CQelComputePipelineState* m_computePipeline = nullptr;
    CQelShaderResourceBindings* m_bindings = nullptr;
    std::int32_t m_dynamicStencilReference = 0;
};
