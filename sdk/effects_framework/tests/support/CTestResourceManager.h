/*
 * Stands in for a resource manager where an effect needs little more than a parallel runner. The
 * constructor tries to start the runner, and GetParallelRunner hands it out only if that worked.
 * The getters that return a result code refuse without touching their outputs, and the remaining
 * pointer getters return null.
 */
#pragma once

// Test-only resource manager: it hands out a parallel runner of the test's choice (or none) and
// answers VxResultNotImplemented for everything else.

#include "CVxLightUnknown.h"
#include "CVxParallelRunner.h"
#include "IVxVideoEffectResourceManager.h"

class CTestResourceManager : public CVxLightUnknown, public IVxVideoEffectResourceManager {
public:
    // A runner with that many task threads; 0 for none.
    explicit CTestResourceManager(int runnerThreads = 0)
    {
        // With 0 threads startup is not called at all. A failed startup leaves the flag false, so
        // callers get null in both cases and never a runner that did not start.
        if (runnerThreads > 0 && m_runner.startup(runnerThreads, 0, 7))
            m_hasRunner = true;
    }

    VX_DECLARE_IUNKNOWN

    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        // The cast picks the right base subobject, since the class inherits from two bases. Other
        // ids go to CVxLightUnknown.
        if (VxIsEqualIID(iid, IID_IVxVideoEffectResourceManager))
            return VxGetInterface(static_cast<IVxVideoEffectResourceManager*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }

    VxResult GetHostFrameAllocator(IVxVideoFrameAllocator**) override { return VxResultNotImplemented; }
    VxResult GetGpuFrameAllocator(IVxVideoFrameAllocator**) override { return VxResultNotImplemented; }
    VxResult GetAltGpuFrameAllocator(IVxVideoFrameAllocator**) override { return VxResultNotImplemented; }
    VxResult GetHostGpuCopier(IVxVideoEffect**) override { return VxResultNotImplemented; }
    VxResult GetHostCopier(IVxVideoEffect**) override { return VxResultNotImplemented; }
    VxResult GetGpuResizer(IVxVideoEffect**) override { return VxResultNotImplemented; }
    VxResult GetGpuTransform2D(IVxVideoEffect**) override { return VxResultNotImplemented; }
    VxResult GetSetAlpha(IVxVideoEffect**) override { return VxResultNotImplemented; }
    VxResult GetFastBlur(IVxVideoEffect**) override { return VxResultNotImplemented; }
    VxResult GetGaussianBlur(IVxVideoEffect**) override { return VxResultNotImplemented; }
    VxResult GetGpuCompositor(IVxVideoEffect**) override { return VxResultNotImplemented; }
    // The runner is a member, so the pointer is valid only while this manager lives and must not
    // be deleted by the caller.
    CVxParallelRunner* GetParallelRunner() override { return m_hasRunner ? &m_runner : nullptr; }
    const SVxSystemInfo* GetSystemInfo() override { return nullptr; }
    CVxCafCacheManagerBase* GetCafCacheManager(bool) override { return nullptr; }
    CVxSharedDrawPrograms* GetDrawingPrograms() override { return nullptr; }
    void ReleaseCachedResources() override { }
    void Cleanup() override { }

private:
    // Being private, it prevents objects on the stack and deletion from outside, so an instance
    // has to be made with new.
    ~CTestResourceManager() override = default;

    CVxParallelRunner m_runner;
    bool m_hasRunner = false;
};
