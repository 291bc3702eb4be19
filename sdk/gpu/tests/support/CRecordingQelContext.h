#pragma once

#include "CQelContext.h"

#include <set>
#include <string>
#include <vector>

// A back end for tests: every operation of the back end appends one line to `calls`, named as the
// virtual operation and followed by its arguments, and answers what the test configured. Its
// resources are those of RecordingQelResources.h and its command buffers CRecordingCommandBuffer.
class CRecordingQelContext : public CQelContext {
public:
    // A context on a new OpenGL device.
    explicit CRecordingQelContext(std::set<std::int32_t> supportedFeatures = {});
    // A context on a device of another type, which has no back end of its own (no reference is taken
    // over from the caller).
    explicit CRecordingQelContext(CQelDevice* device);
    ~CRecordingQelContext() override;

    CQelTexture* CreateTexture(
        std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t usage) override;
    CQelTexture* CreateTextureFromNative(const SQelNativeTexture& native, std::int32_t format, SQelSize size,
        std::int32_t sampleCount, std::uint32_t usage) override;
    CQelRenderBuffer* CreateRenderBuffer(
        std::int32_t kind, std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t flags) override;
    CQelBuffer* CreateBuffer(std::uint32_t usage, std::int32_t memoryUsage, std::int32_t size) override;
    CQelGraphicsPipelineState* CreateGraphicsPipelineState(const SQelGraphicsPipelineDesc* desc) override;
    CQelComputePipelineState* CreateComputePipelineState(const SQelComputePipelineDesc* desc) override;
    CQelShaderResourceBindings* CreateShaderResourceBindings(
        const SQelResourceBinding* first, const SQelResourceBinding* end) override;
    using CQelContext::CreateShaderResourceBindings;
    CQelSyncObject* CreateSyncObject() override;

    bool IsFeatureSupported(std::int32_t feature) const override { return features.count(feature) != 0; }
    std::int32_t GetLimit(std::int32_t limit) const override { return limit == QelLimitMaxTextureSize ? 8192 : 0; }
    bool HasDriverWorkaround(std::int32_t) const override { return false; }
    std::int32_t GetUniformBufferOffsetAlignment() const override { return uniformAlignment; }
    bool IsTextureFormatSupported(std::int32_t) const override { return true; }
    bool IsRenderBufferFormatSupported(std::int32_t) const override { return true; }
    bool IsAdvancedBlendModeSupported(std::int32_t, bool*) const override { return false; }
    const float* GetQuadCorner(std::uint32_t index) const override;

    // The recorded calls since the last take, which empties the record.
    std::vector<std::string> TakeCalls();
    void Record(std::string call) { calls.push_back(std::move(call)); }

    std::set<std::int32_t> features;
    std::vector<std::int32_t> sampleCounts { 1, 2, 4 };
    std::int32_t uniformAlignment = 256;
    bool makeCurrentSucceeds = true;
    bool externalGLSucceeds = true;
    bool syncObjectsSupported = true;
    std::vector<std::string> calls;

protected:
    bool DoMakeCurrent() override;
    void DoDoneCurrent() override { Record("DoDoneCurrent"); }
    CQelSampler* CreateSampler(const SQelSamplerKey& key) override;
    CQelCommandBuffer* DoCreateCommandBuffer() override;
    void DoReleaseCachedObjects() override { Record("DoReleaseCachedObjects"); }
    // Copies the pending uploads into the recording buffers, as a GL back end would.
    void DoFlushPendingUploads() override;
    bool DoUploadTextureImage(CQelTexture* texture, const void* data, std::int32_t stride, std::uint32_t x,
        std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level) override;
    bool DoDownloadTextureImage(CQelTexture* texture, void* destination, std::int32_t stride, std::uint32_t x,
        std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level) override;
    bool DoBeginExternalGL() override;
    void DoEndExternalGL() override { Record("DoEndExternalGL"); }
    void GetSupportedSampleCounts(std::vector<std::int32_t>& counts) override;
};
