#pragma once

#include "VxUnknown.h"

class CVxCafCacheManagerBase;
class CVxParallelRunner;
class CVxSharedDrawPrograms;
class IVxVideoEffect;
class IVxVideoFrameAllocator;
struct SVxSystemInfo;

// {B24E151A-EAB7-4DC5-A71A-9C772CA07518}
inline constexpr IID IID_IVxVideoEffectResourceManager
    = { 0xB24E151A, 0xEAB7, 0x4DC5, { 0xA7, 0x1A, 0x9C, 0x77, 0x2C, 0xA0, 0x75, 0x18 } };

// What the video effects of one rendering thread share: frame allocators, the internal effects
// other effects build on, a parallel runner for host effects, the animation frame cache and the
// shared drawing programs. It lives on that thread; the getters of cached objects create them on
// first use. Getters of counted objects give a new reference.
class IVxVideoEffectResourceManager : public IUnknown {
public:
    virtual VxResult GetHostFrameAllocator(IVxVideoFrameAllocator** out) = 0;
    virtual VxResult GetGpuFrameAllocator(IVxVideoFrameAllocator** out) = 0;
    virtual VxResult GetAltGpuFrameAllocator(IVxVideoFrameAllocator** out) = 0;
    virtual VxResult GetHostGpuCopier(IVxVideoEffect** out) = 0;
    virtual VxResult GetHostCopier(IVxVideoEffect** out) = 0;
    virtual VxResult GetGpuResizer(IVxVideoEffect** out) = 0;
    virtual VxResult GetGpuTransform2D(IVxVideoEffect** out) = 0;
    virtual VxResult GetSetAlpha(IVxVideoEffect** out) = 0;
    virtual VxResult GetFastBlur(IVxVideoEffect** out) = 0;
    virtual VxResult GetGaussianBlur(IVxVideoEffect** out) = 0;
    virtual VxResult GetGpuCompositor(IVxVideoEffect** out) = 0;
    // Without a reference; null when it cannot be had.
    virtual CVxParallelRunner* GetParallelRunner() = 0;
    virtual const SVxSystemInfo* GetSystemInfo() = 0;
    // The animation frame cache of the thread's effects, made on the first call with create set; null
    // before that, and where the media readers did not install its creator.
    virtual CVxCafCacheManagerBase* GetCafCacheManager(bool create) = 0;
    virtual CVxSharedDrawPrograms* GetDrawingPrograms() = 0;
    virtual void ReleaseCachedResources() = 0;
    virtual void Cleanup() = 0;

protected:
    ~IVxVideoEffectResourceManager() = default;
};

// A new manager bound to the calling thread, with one reference; the GPU allocators may be null.
// VxResultNullPointer for a null out.
VxResult CreateVideoEffectResourceManager(IVxVideoFrameAllocator* hostAllocator, IVxVideoFrameAllocator* gpuAllocator,
    IVxVideoFrameAllocator* altGpuAllocator, bool threadBound, IVxVideoEffectResourceManager** out);
