#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"

#include <cstdint>
#include <memory>

class CQelContext;
struct SQelOglContextInitParams;

// The GPU equipment of one engine worker thread: its QELA context, the allocators of host and GPU
// frames and the effect resource manager through which effects render there. The video source, the
// video processor and the file writer derive from it and set it up when their start event arrives.
// Empty after construction, ready after a successful setUp, empty again after releaseAll.
//
// Threads: it lives on its component's worker thread. setUp, purge, releaseAll and destruction
// run there only, since the QELA context refuses to be current on a second thread and every
// resource must be released on the thread of the context that made it.
class CVxVideoEffectContext {
public:
    CVxVideoEffectContext();
    CVxVideoEffectContext(const CVxVideoEffectContext&) = delete;
    CVxVideoEffectContext& operator=(const CVxVideoEffectContext&) = delete;
    virtual ~CVxVideoEffectContext();

    // A frame budget of 0 means the worker needs no GPU: only the host allocator and the resource
    // manager are made, and params is not read. Otherwise params must name a device; a GL context
    // they carry must be valid, and one is made when they carry none. The back end takes the GL
    // context over; params stay the caller's. The second budget would size the allocator of a
    // second device, which OpenGL has not, so the manager gets no second allocator. False leaves
    // the context empty.
    bool setUp(
        SQelOglContextInitParams* params, std::uint64_t frameBudget, std::uint64_t secondBudget, bool allocatorModeBit);
    bool isReady() const { return bool(m_resourceManager); }
    // Frees cached effect resources and pooled frames; nothing while not ready.
    void purge();
    // Shuts down and releases everything, the QELA context last.
    void releaseAll();

    CQelContext* qelContext() const { return m_context.get(); }
    IVxVideoFrameAllocator* hostAllocator() const { return m_hostAllocator.get(); }
    // Null for a worker without a GPU.
    IVxVideoFrameAllocator* gpuAllocator() const { return m_gpuAllocator.get(); }
    IVxVideoEffectResourceManager* resourceManager() const { return m_resourceManager.get(); }

protected:
    // The QELA context for params, not yet current; null on failure.
    virtual CQelContext* createQelContext(SQelOglContextInitParams* params);

private:
    bool setUpGpuContext(SQelOglContextInitParams* params);
    bool makeGLContextCurrent(SQelOglContextInitParams* params);
    bool createAllocatorsAndManager(std::uint64_t frameBudget, bool allocatorModeBit);

    std::unique_ptr<CQelContext> m_context;
    CVxComPtr<IVxVideoFrameAllocator> m_hostAllocator;
    CVxComPtr<IVxVideoFrameAllocator> m_gpuAllocator;
    CVxComPtr<IVxVideoEffectResourceManager> m_resourceManager;
};
