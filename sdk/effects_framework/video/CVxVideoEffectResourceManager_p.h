#pragma once

#include "CVxLightUnknown.h"
#include "CVxParallelRunner.h"
#include "CVxSharedDrawPrograms.h"
#include "CVxThreadPool.h"
#include "IVxCafFile.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"

#include <array>
#include <memory>

// The one implementation of IVxVideoEffectResourceManager (CreateVideoEffectResourceManager).
// Lives on the thread that created it; when thread-bound, the checked operations refuse every
// other thread. The internal effects it caches hold a reference to it: the owning thread breaks
// the cycle with Cleanup.
class CVxVideoEffectResourceManager : public CVxLightUnknown, public IVxVideoEffectResourceManager {
public:
    CVxVideoEffectResourceManager(IVxVideoFrameAllocator* hostAllocator, IVxVideoFrameAllocator* gpuAllocator,
        IVxVideoFrameAllocator* altGpuAllocator, bool threadBound);

    VX_DECLARE_IUNKNOWN

    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult GetHostFrameAllocator(IVxVideoFrameAllocator** out) override;
    VxResult GetGpuFrameAllocator(IVxVideoFrameAllocator** out) override;
    VxResult GetAltGpuFrameAllocator(IVxVideoFrameAllocator** out) override;
    VxResult GetHostGpuCopier(IVxVideoEffect** out) override;
    VxResult GetHostCopier(IVxVideoEffect** out) override;
    VxResult GetGpuResizer(IVxVideoEffect** out) override;
    VxResult GetGpuTransform2D(IVxVideoEffect** out) override;
    VxResult GetSetAlpha(IVxVideoEffect** out) override;
    VxResult GetFastBlur(IVxVideoEffect** out) override;
    VxResult GetGaussianBlur(IVxVideoEffect** out) override;
    VxResult GetGpuCompositor(IVxVideoEffect** out) override;
    CVxParallelRunner* GetParallelRunner() override;
    const SVxSystemInfo* GetSystemInfo() override;
    CVxCafCacheManagerBase* GetCafCacheManager(bool create) override;
    CVxSharedDrawPrograms* GetDrawingPrograms() override;
    void ReleaseCachedResources() override;
    void Cleanup() override;

private:
    // The internal effects in the order they are released.
    enum EInternalEffect {
        HostGpuCopier,
        HostCopier,
        GpuResizer,
        GpuTransform2D,
        SetAlpha,
        FastBlur,
        GaussianBlur,
        GpuCompositor,
        InternalEffectCount
    };

    ~CVxVideoEffectResourceManager() override;

    bool isCallerThread() const;
    VxResult allocator(IVxVideoFrameAllocator* allocator, IVxVideoFrameAllocator** out) const;
    VxResult internalEffect(EInternalEffect which, IVxVideoEffect** out);

    bool m_threadBound;
    unsigned m_ownerThreadId;
    CVxComPtr<IVxVideoFrameAllocator> m_hostFrameAllocator;
    CVxComPtr<IVxVideoFrameAllocator> m_gpuFrameAllocator;
    CVxComPtr<IVxVideoFrameAllocator> m_altGpuFrameAllocator;
    std::unique_ptr<CVxSharedDrawPrograms> m_drawingPrograms;
    std::array<CVxComPtr<IVxVideoEffect>, InternalEffectCount> m_internalEffects;
    std::unique_ptr<CVxParallelRunner> m_parallelRunner;
    // The cache decodes on the pool, so the pool outlives it; both stay until destruction.
    std::unique_ptr<CVxThreadPool> m_cafDecodePool;
    std::unique_ptr<CVxCafCacheManagerBase> m_cafCacheManager;
};
