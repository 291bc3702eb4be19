#include "CRecordingQelContext.h"

#include "CQelStagingUploader_p.h"
#include "CRecordingCommandBuffer.h"
#include "RecordedCall.h"
#include "RecordingQelResources.h"

#include <cstring>

CRecordingQelContext::CRecordingQelContext(std::set<std::int32_t> supportedFeatures)
    : CQelContext(CQelDevice::Create(QelDeviceOpenGL), 0)
    , features(std::move(supportedFeatures))
{
    // The context took its own reference of the device; drop the creation one.
    GetDevice()->release();
}

CRecordingQelContext::CRecordingQelContext(CQelDevice* device)
    : CQelContext(device, 0)
{
}

CRecordingQelContext::~CRecordingQelContext()
{
    // As a GL back end does while its context can still be made current.
    ClearSamplerCaches();
}

CQelTexture* CRecordingQelContext::CreateTexture(
    std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t usage)
{
    return new CRecordingTexture(this, format, size, sampleCount, usage);
}

CQelTexture* CRecordingQelContext::CreateTextureFromNative(
    const SQelNativeTexture&, std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t usage)
{
    return CreateTexture(format, size, sampleCount, usage | QelTextureExternal);
}

CQelRenderBuffer* CRecordingQelContext::CreateRenderBuffer(
    std::int32_t kind, std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t flags)
{
    return new CRecordingRenderBuffer(this, kind, format, size, sampleCount, flags);
}

CQelBuffer* CRecordingQelContext::CreateBuffer(std::uint32_t usage, std::int32_t memoryUsage, std::int32_t size)
{
    return new CRecordingBuffer(this, usage, memoryUsage, size);
}

CQelGraphicsPipelineState* CRecordingQelContext::CreateGraphicsPipelineState(const SQelGraphicsPipelineDesc* desc)
{
    return new CRecordingGraphicsPipeline(this, *desc);
}

CQelComputePipelineState* CRecordingQelContext::CreateComputePipelineState(const SQelComputePipelineDesc*)
{
    return new CRecordingComputePipeline(this);
}

CQelShaderResourceBindings* CRecordingQelContext::CreateShaderResourceBindings(
    const SQelResourceBinding* first, const SQelResourceBinding* end)
{
    return new CRecordingBindings(this, first, end);
}

CQelSyncObject* CRecordingQelContext::CreateSyncObject()
{
    Record("CreateSyncObject");
    return syncObjectsSupported ? new CRecordingSyncObject(this) : nullptr;
}

const float* CRecordingQelContext::GetQuadCorner(std::uint32_t index) const
{
    static const float kCorners[4][2] = { { -1, 1 }, { -1, -1 }, { 1, 1 }, { 1, -1 } };
    return kCorners[index < 4 ? index : 0];
}

std::vector<std::string> CRecordingQelContext::TakeCalls()
{
    return std::exchange(calls, {});
}

bool CRecordingQelContext::DoMakeCurrent()
{
    Record("DoMakeCurrent");
    return makeCurrentSucceeds;
}

CQelSampler* CRecordingQelContext::CreateSampler(const SQelSamplerKey& key)
{
    Record("CreateSampler");
    return new CRecordingSampler(this, key);
}

CQelCommandBuffer* CRecordingQelContext::DoCreateCommandBuffer()
{
    return new CRecordingCommandBuffer(this);
}

void CRecordingQelContext::DoFlushPendingUploads()
{
    Record(RecordedCall("DoFlushPendingUploads", GetStagingUploader().PendingUploads().size()));
    for (const SQelUploadEntry& entry : GetStagingUploader().PendingUploads()) {
        auto* buffer = static_cast<CRecordingBuffer*>(entry.buffer.get());
        std::memcpy(buffer->bytes.data() + entry.offset, entry.block.Memory(), std::size_t(entry.size));
    }
}

bool CRecordingQelContext::DoUploadTextureImage(CQelTexture*, const void*, std::int32_t stride, std::uint32_t x,
    std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level)
{
    Record(RecordedCall("DoUploadTextureImage", stride, x, y, width, height, face, level));
    return true;
}

bool CRecordingQelContext::DoDownloadTextureImage(CQelTexture*, void*, std::int32_t stride, std::uint32_t x,
    std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level)
{
    Record(RecordedCall("DoDownloadTextureImage", stride, x, y, width, height, face, level));
    return true;
}

bool CRecordingQelContext::DoBeginExternalGL()
{
    Record("DoBeginExternalGL");
    return externalGLSucceeds;
}

void CRecordingQelContext::GetSupportedSampleCounts(std::vector<std::int32_t>& counts)
{
    Record("GetSupportedSampleCounts");
    counts.insert(counts.end(), sampleCounts.begin(), sampleCounts.end());
}
