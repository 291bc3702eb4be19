#pragma once

// Resources of the recording back end: plain descriptions whose back-end objects always exist
// (IsValid answers `valid`, which a test may clear).

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "CQelRenderBuffer.h"
#include "CQelSampler.h"
#include "CQelShaderResourceBindings.h"
#include "CQelSyncObject.h"
#include "CQelTexture.h"
#include "SQelGraphicsPipelineDesc.h"

#include <atomic>

class CRecordingTexture : public CQelTexture {
public:
    CRecordingTexture(
        CQelContext* context, std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t usage)
        : CQelTexture(context, format, size, sampleCount, usage)
    {
    }
    ~CRecordingTexture() override
    {
        DisposeSyncObject();
        if (destroyed)
            *destroyed = true;
    }
    bool IsValid() const override { return valid; }
    std::int32_t IsFlipped() const override { return 1; }

    bool valid = true;
    // Set when the texture goes, for tests that watch a pool.
    std::atomic<bool>* destroyed = nullptr;
};

class CRecordingBuffer : public CQelBuffer {
public:
    CRecordingBuffer(CQelContext* context, std::uint32_t usage, std::int32_t memoryUsage, std::int32_t size)
        : CQelBuffer(context, usage, memoryUsage, size)
        , bytes(std::size_t(size > 0 ? size : 0))
    {
    }
    bool IsValid() const override { return valid; }
    bool ReadData(std::int32_t offset, std::int32_t size, void* destination) override;

    bool valid = true;
    // What the flushes copied into the buffer.
    std::vector<unsigned char> bytes;
};

class CRecordingRenderBuffer : public CQelRenderBuffer {
public:
    CRecordingRenderBuffer(CQelContext* context, std::int32_t kind, std::int32_t format, SQelSize size,
        std::int32_t sampleCount, std::uint32_t flags)
        : CQelRenderBuffer(context, kind, format, size, sampleCount, flags)
    {
    }
    bool IsValid() const override { return true; }
};

class CRecordingSampler : public CQelSampler {
public:
    CRecordingSampler(CQelContext* context, const SQelSamplerKey& key)
        : CQelSampler(context, key)
    {
    }
    bool IsValid() const override { return true; }
};

class CRecordingGraphicsPipeline : public CQelGraphicsPipelineState {
public:
    CRecordingGraphicsPipeline(CQelContext* context, const SQelGraphicsPipelineDesc& desc)
        : CQelGraphicsPipelineState(context)
        , m_desc(desc)
    {
    }
    bool IsValid() const override { return true; }
    std::int32_t GetSampleCount() const override { return m_desc.sampleCount; }
    const SQelRenderTargetLayout& GetTargetLayout() const override { return m_desc.targetLayout; }
    const SQelBlendState* GetBlendState(std::uint32_t index) const override
    {
        return index < m_desc.blendStates.size() ? &m_desc.blendStates[index] : nullptr;
    }
    const SQelVertexLayout& GetVertexLayout() const override { return m_desc.vertexLayout; }

private:
    SQelGraphicsPipelineDesc m_desc;
};

class CRecordingComputePipeline : public CQelComputePipelineState {
public:
    explicit CRecordingComputePipeline(CQelContext* context)
        : CQelComputePipelineState(context)
    {
    }
    bool IsValid() const override { return true; }
};

class CRecordingBindings : public CQelShaderResourceBindings {
public:
    CRecordingBindings(CQelContext* context, const SQelResourceBinding* first, const SQelResourceBinding* end)
        : CQelShaderResourceBindings(context, first, end)
    {
    }
    bool IsValid() const override { return true; }
};

// A fence that signals when the test says so.
class CRecordingSyncObject : public CQelSyncObject {
public:
    explicit CRecordingSyncObject(CQelContext* context)
        : CQelSyncObject(context)
    {
    }
    bool Wait(std::int64_t timeout) override;

    std::atomic<bool> signalled { false };
    std::atomic<int> waits { 0 };
};
