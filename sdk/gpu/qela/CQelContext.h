#pragma once

#include "CQelDevice.h"
#include "CVxByteArray.h"
#include "CVxMatrix4x4.h"
#include "SQelSize.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

class CQelBuffer;
class CQelCommandBuffer;
class CQelComputePipelineState;
class CQelGraphicsPipelineState;
class CQelRenderBuffer;
class CQelResource;
class CQelSampler;
class CQelSamplerCache;
class CQelShaderResourceBindings;
class CQelStagingUploader;
class CQelSyncObject;
class CQelTexture;
class CVxThread;
struct SQelComputePipelineDesc;
struct SQelGraphicsPipelineDesc;
struct SQelResourceBinding;
struct SQelSamplerKey;

// Features a back end may report (IsFeatureSupported); only those that the abstraction itself
// tests are named here, effects read the others by number.
enum EQelFeature : std::int32_t {
    QelFeatureMixedAttachmentSizes = 0,
    QelFeatureDesktopGL = 8,
    QelFeatureInstancing = 9,
    QelFeatureFullNonPowerOfTwo = 14,
    QelFeatureComputeShaders = 16,
    QelFeatureBaseVertex = 19,
};

// Limits a back end reports (GetLimit); any other id answers 0.
enum EQelLimit : std::int32_t {
    QelLimitMaxTextureSize = 0,
    QelLimitMaxFragmentTextureUnits = 1,
    QelLimitMaxColorAttachments = 2,
    QelLimitMaxSamples = 3,
    QelLimitMaxComputeWorkGroupCount = 4,
    QelLimitMaxComputeWorkGroupInvocations = 5,
    QelLimitMaxComputeWorkGroupSizeX = 6,
    QelLimitMaxComputeWorkGroupSizeY = 7,
    QelLimitMaxComputeWorkGroupSizeZ = 8,
};

// An existing back-end texture that a texture object wraps without owning it.
struct SQelNativeTexture {
    std::uint64_t handle = 0;
    std::int32_t target = 0; // 0: the back end's default
    std::int32_t flipped = 0;
};

// A rendering context: the resources, samplers and staged uploads of one rendering thread.
//
// Threads: a context is current on at most one thread at a time, and a thread has at most one
// current context. Everything here runs on the thread that holds the context current (its owner
// thread), except MakeCurrent, which refuses while another thread holds it, and the sync-object
// registry, which its own mutex guards because fences are waited on and released elsewhere.
//
// The public non-virtual operations are the checking layer: they test arguments, the thread rule
// and ownership, and only then call the back end's virtual Do operation. Refusals answer false,
// null or nothing; null and unusable resources are refused without a message.
class CQelContext {
public:
    // The base of a back end's creation parameters.
    struct InitParams {
        virtual ~InitParams();
        CVxRefPtr<CQelDevice> device;
    };

    // Makes and initialises a context for an OpenGL device; null for anything else or when the back
    // end fails. The new context is not yet current at this level: call MakeCurrent.
    static CQelContext* Create(InitParams* params, std::int32_t argument);
    // The calling thread's current context, or null.
    static CQelContext* GetCurrent();
    // Stores the calling thread's current context without touching the back end; answers the old one.
    static CQelContext* SetCurrent(CQelContext* context);

    // What the last successful Create learnt of its GPU; any thread may read them.
    static CVxByteArray GetGLRendererString();
    static std::int32_t GetMaxTextureSize();
    static bool IsComputeShaderSupported();

    CQelContext(const CQelContext&) = delete;
    CQelContext& operator=(const CQelContext&) = delete;
    virtual ~CQelContext();

    // The back end's factories. Each answers a new object with one reference, or null.
    virtual CQelTexture* CreateTexture(
        std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t usage)
        = 0;
    virtual CQelTexture* CreateTextureFromNative(const SQelNativeTexture& native, std::int32_t format, SQelSize size,
        std::int32_t sampleCount, std::uint32_t usage)
        = 0;
    virtual CQelRenderBuffer* CreateRenderBuffer(
        std::int32_t kind, std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t flags)
        = 0;
    virtual CQelBuffer* CreateBuffer(std::uint32_t usage, std::int32_t memoryUsage, std::int32_t size) = 0;
    virtual CQelGraphicsPipelineState* CreateGraphicsPipelineState(const SQelGraphicsPipelineDesc* desc) = 0;
    virtual CQelComputePipelineState* CreateComputePipelineState(const SQelComputePipelineDesc* desc) = 0;
    virtual CQelShaderResourceBindings* CreateShaderResourceBindings(
        const SQelResourceBinding* first, const SQelResourceBinding* end)
        = 0;
    CQelShaderResourceBindings* CreateShaderResourceBindings(const std::vector<SQelResourceBinding>& bindings);
    // A fence after the work issued so far; null when the back end cannot make one.
    virtual CQelSyncObject* CreateSyncObject() = 0;

    // The back end's capabilities.
    virtual bool IsFeatureSupported(std::int32_t feature) const = 0;
    virtual std::int32_t GetLimit(std::int32_t limit) const = 0;
    virtual bool HasDriverWorkaround(std::int32_t index) const = 0;
    virtual std::int32_t GetUniformBufferOffsetAlignment() const = 0;
    virtual bool IsTextureFormatSupported(std::int32_t format) const = 0;
    virtual bool IsRenderBufferFormatSupported(std::int32_t format) const = 0;
    // Advanced blend equations 0 to 19; coherent (may be null) tells whether no barrier is needed.
    virtual bool IsAdvancedBlendModeSupported(std::int32_t mode, bool* coherent) const = 0;
    virtual const CVxMatrix4x4* GetCorrectionMatrix() const;
    // The clip-space corner of a quad that covers the target; an index above 3 gives corner 0.
    virtual const float* GetQuadCorner(std::uint32_t index) const = 0;

    // Attaches the context to the calling thread; refused while another thread holds it.
    bool MakeCurrent();
    // Detaches it, when it is the calling thread's current context.
    void DoneCurrent();
    // True on the owner thread; logs the error and answers false elsewhere.
    bool CheckThread() const;

    std::int32_t GetDeviceType() const { return m_device->GetDeviceType(); }
    CQelDevice* GetDevice() const { return m_device.get(); }
    const CVxByteArray& GetDescription() const { return m_description; }
    CVxThread* GetOwnerThread() const { return m_ownerThread.load(std::memory_order_acquire); }
    bool IsAttached() const { return m_attached.load(std::memory_order_acquire); }
    // The calling thread is the one that last made the context current.
    bool IsOwnerThread() const;

    // A new command buffer, already recording; null when the back end cannot make one.
    CQelCommandBuffer* CreateCommandBuffer();
    // A shared sampler for the seven sampler values, cached per slot (0 to 15); a new reference.
    CQelSampler* GetSampler(std::uint32_t slot, std::int32_t filter, std::int32_t secondFilter, std::int32_t mipFilter,
        std::int32_t wrapS, std::int32_t wrapT, std::int32_t wrapR, std::int32_t compare);
    void ClearSamplerCaches();
    // The sample count to use for a request: counts at most 0 mean 1, unsupported ones fall back to 1.
    std::int32_t ValidateSampleCount(std::int32_t requested);

    // Pixel transfers of a rectangle of one face and mip level; rows count from the top, and a
    // negative stride walks the rows upwards. Only the owning context may upload.
    bool UploadTextureImage(CQelTexture* texture, const void* data, std::int32_t stride, std::uint32_t x,
        std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level);
    bool DownloadTextureImage(CQelTexture* texture, void* destination, std::int32_t stride, std::uint32_t x,
        std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level);

    // Host memory for a buffer range, whose contents reach the buffer at the next flush after
    // UnmapBuffer. The memory is not filled with the buffer's contents.
    void* MapBuffer(CQelBuffer* buffer, std::int32_t offset, std::int32_t size);
    void UnmapBuffer(void* pointer);
    void FlushPendingUploads();
    CQelStagingUploader& GetStagingUploader() { return *m_uploader; }

    // Frees the samplers, pooled staging blocks and scratch memory, then the back end's caches;
    // nothing while foreign GL code runs.
    void ReleaseCachedObjects();
    // Brackets foreign code that uses the back end's GL context; not nested.
    bool BeginExternalGL();
    void EndExternalGL();

    // Host memory for the back end's pixel repacking: 64-byte aligned, at least the size asked for,
    // grown on demand and kept between transfers; null when it cannot grow.
    void* AcquireScratchMemory(std::size_t size);

    // Live objects of this context, for leak reports.
    int GetResourceCount() const { return int(m_resources.size()); }
    int GetSyncObjectCount() const;

protected:
    CQelContext(CQelDevice* device, std::int32_t argument);

    virtual bool DoMakeCurrent() = 0;
    virtual void DoDoneCurrent() = 0;
    virtual CQelSampler* CreateSampler(const SQelSamplerKey& key) = 0;
    virtual CQelCommandBuffer* DoCreateCommandBuffer() = 0;
    virtual void DoReleaseCachedObjects() = 0;
    // Copies every pending staged upload into its buffer, in the order they were made.
    virtual void DoFlushPendingUploads() = 0;
    virtual bool DoUploadTextureImage(CQelTexture* texture, const void* data, std::int32_t stride, std::uint32_t x,
        std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level)
        = 0;
    virtual bool DoDownloadTextureImage(CQelTexture* texture, void* destination, std::int32_t stride, std::uint32_t x,
        std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level)
        = 0;
    virtual bool DoBeginExternalGL() = 0;
    virtual void DoEndExternalGL() = 0;
    // Appends every supported sample count.
    virtual void GetSupportedSampleCounts(std::vector<std::int32_t>& counts) = 0;

    // Set by the back end as it learns its GPU.
    CVxByteArray m_description;
    CVxByteArray m_rendererName;
    std::int32_t m_vendorId = 0;
    std::int32_t m_rendererFamily = 0;
    std::int32_t m_rendererModel = 0;
    std::int32_t m_modelNumber = 0;
    CVxMatrix4x4 m_correctionMatrix;

private:
    friend class CQelResource;
    friend class CQelSyncObject;

    // The silent argument checks of the pixel transfers.
    static bool CanTransfer(const CQelTexture* texture, const void* data, std::uint32_t width, std::uint32_t height,
        std::uint32_t face, std::uint32_t level);
    void FreeScratchMemory();

    CVxRefPtr<CQelDevice> m_device;
    std::atomic<CVxThread*> m_ownerThread { nullptr };
    std::atomic<bool> m_attached { false };
    std::int32_t m_argument;
    std::vector<std::int32_t> m_supportedSampleCounts;
    std::once_flag m_sampleCountsOnce;
    std::unordered_set<CQelResource*> m_resources;
    mutable std::mutex m_syncMutex;
    std::unordered_set<CQelSyncObject*> m_syncObjects;
    bool m_externalGL = false;
    std::unique_ptr<CQelSamplerCache> m_samplerCache;
    std::unique_ptr<CQelStagingUploader> m_uploader;
    void* m_scratch = nullptr;
    std::size_t m_scratchSize = 0;
};
