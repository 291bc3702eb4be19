#pragma once

#include "CQelCommandBuffer.h"
#include "SQelOglCommand_p.h"
#include "VxOpenGL.h"

#include <array>
#include <initializer_list>
#include <vector>

class CQelOglContext;
class CQelOglTexture;
struct SQelOglProgram;
struct SQelResourceBinding;

// The OpenGL form of a command buffer. Recording makes no GL call: each command appends a fixed
// record; Execute replays them on the context's thread with its GL context current, mostly
// through the tracked state, with the memory barriers that shader writes require.
//
// Split by topic: CQelOglCommandBuffer.cpp (recording), _execute.cpp (passes, pipelines, draws,
// dispatches), _blit.cpp (clears, copies, mipmaps, resolves), _inputs.cpp (resource bindings and
// vertex input).
//
// Threads: recorded and executed on its context's thread; no lock.
class CQelOglCommandBuffer : public CQelCommandBuffer {
public:
    explicit CQelOglCommandBuffer(CQelOglContext* context);
    ~CQelOglCommandBuffer() override;

    bool IsValid() const override { return true; }
    void BeginRecording(std::int32_t) override { }
    void Finish() override;
    void SetBlendColor(const float* rgba) override;
    void SetStencilReference(std::int32_t reference) override;

    // The records not yet executed.
    const std::vector<SQelOglCommand>& GetCommands() const { return m_commands; }

protected:
    void PrepareCommit() override { }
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
    void DoBeginComputePass(std::int32_t) override { }
    void DoEndComputePass() override { }
    void DoSetComputePipelineState(CQelComputePipelineState* pipeline) override;
    void DoDispatchCompute(std::uint32_t x, std::uint32_t y, std::uint32_t z) override;
    void DoSetShaderResourceBindings(CQelShaderResourceBindings* bindings) override;
    void DoBeginBlitPass(std::int32_t) override { }
    void DoEndBlitPass() override { }
    void DoClearTexture(CQelTexture* texture, const float* rgba, std::uint32_t x, std::uint32_t y, std::uint32_t width,
        std::uint32_t height, std::uint32_t face, std::uint32_t level) override;
    void DoCopyTexture(CQelTexture* source, std::uint32_t sourceFace, std::uint32_t sourceLevel, std::uint32_t sourceX,
        std::uint32_t sourceY, std::uint32_t width, std::uint32_t height, CQelTexture* destination,
        std::uint32_t destinationFace, std::uint32_t destinationLevel, std::uint32_t destinationX,
        std::uint32_t destinationY) override;
    void DoGenerateMipmap(CQelTexture* texture) override;
    void ReleaseCommands() override;

private:
    struct SUnitRecord {
        GLuint texture = 0;
        bool valid = false;
    };
    struct SRangeRecord {
        GLuint buffer = 0;
        GLintptr offset = 0;
        GLsizeiptr size = 0;
        bool valid = false;
    };
    // The index buffer of one Execute; type 0 when none is attached.
    struct SIndexState {
        GLenum type = 0;
        std::int32_t size = 0;
        std::uint32_t offset = 0;
    };

    static constexpr int kCachedUnits = 12;
    static constexpr int kCachedRanges = 16;

    CQelOglContext* Context() const;
    SQelOglCommand& Append(std::int32_t kind);
    void RecordResolves(const CQelGraphicsRenderTarget& target);

    void Run(const SQelOglCommand& command);
    void BeginPass(const CQelGraphicsRenderTarget& target);
    void AttachColorTexture(std::uint32_t index, const struct SQelColorAttachment& attachment, bool implicit);
    void AttachDepthStencil(const CQelGraphicsRenderTarget& target);
    void DetachColorAttachments(int first);
    void DetachDepthStencil();
    void ApplyPipeline(const SQelOglPipelineCommand& command);
    void Clear(const SQelOglClearCommand& command);
    void SetStencilFunctions(const CQelOglGraphicsPipelineState& pipeline, std::int32_t reference);
    void BindIndexBuffer(const SQelOglIndexBufferCommand& command);
    void Draw(const SQelOglDrawCommand& command);
    void DrawIndexed(const SQelOglDrawCommand& command);
    void BlendBarrierIfNeeded(const CQelOglGraphicsPipelineState& pipeline);
    void Resolve(const SQelOglResolveCommand& command);
    void EndPass(const CQelGraphicsRenderTarget& target);
    void Dispatch(const SQelOglDispatchCommand& command);
    void ClearTexture(const SQelOglClearTextureCommand& command);
    void CopyTexture(const SQelOglCopyTextureCommand& command);
    void CopyTextureThroughFramebuffer(const SQelOglCopyTextureCommand& command);
    void GenerateMipmap(const SQelOglMipmapCommand& command);

    void ApplyBindings(const SQelOglBindingsCommand& command);
    void BindUniformBuffer(const SQelResourceBinding& entry, SQelOglProgram& program);
    void SetMemberUniforms(const SQelResourceBinding& entry, SQelOglProgram& program);
    void BindStorageBuffer(const SQelResourceBinding& entry);
    // glBindBufferRange at bindings 0 to 15, unless the record already holds the range.
    void BindRange(GLenum target, std::array<SRangeRecord, kCachedRanges>& records, const SQelResourceBinding& entry);
    void SetUpVertexInput(const SQelOglVertexBuffersCommand& command);

    // The barrier rule: resources with incoherent writes among those a command uses leave the
    // set and add their bits to the mask, which is issued when not 0. Only with compute shaders.
    void IssueBarriers(GLbitfield mask, std::initializer_list<CQelResource*> resources);
    GLbitfield TakeIncoherent(CQelResource* resource);
    void IssueBarrier(GLbitfield mask);
    bool UsesBarriers() const;

    void BindTexture(GLuint unit, const CQelOglTexture& texture);

    std::vector<SQelOglCommand> m_commands;
    SQelSize m_targetSize { -1, -1 };
    CQelGraphicsPipelineState* m_lastGraphicsPipeline = nullptr;
    CQelComputePipelineState* m_lastComputePipeline = nullptr;
    std::array<SUnitRecord, kCachedUnits> m_units {};
    std::array<SRangeRecord, kCachedRanges> m_uniformRanges {};
    std::array<SRangeRecord, kCachedRanges> m_storageRanges {};
    SIndexState m_index;
    // Packed uniform arrays; in place up to 1024 values.
    std::vector<std::uint32_t> m_packed;
};
