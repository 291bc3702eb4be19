/*
 * Keeps the objects that one thread's video effects share and builds most of them on first
 * request. The allocator getters end in one helper and the built-in effect getters in another,
 * both of which add a reference for the caller; the runner, the animation cache and the drawing
 * programs are lent as plain pointers. ReleaseCachedResources empties what is cached but keeps the
 * objects. Cleanup drops the allocators, effects, runner and programs, and has to run before the
 * last outside reference goes, because the built-in effects refer back to the manager.
 */
#include "CVxVideoEffectResourceManager_p.h"

#include "CVxMessageLogger.h"
#include "CVxThread.h"
#include "VxBuiltinEffects.h"
#include "VxThreadCounts.h"

#include <algorithm>

namespace {

struct SInternalEffectName {
    const char* name;
    const char* warning;
};

// Indexed by EInternalEffect, so the rows must keep the order of that enum: GpuResizer is 2 and
// finds the third row. The length is deduced from the rows, so the compiler does not notice one
// that is missing or misplaced.
constexpr SInternalEffectName kInternalEffects[] = {
    { "host_gpu_copier", "Failed to create host/gpu copier effect!" },
    { "host_copier", "Failed to create host copier effect!" },
    { "gpu_resizer", "Failed to create GPU resizer effect!" },
    { "gpu_transform2d", "Failed to create GPU transform 2D effect!" },
    { "set alpha", "Failed to create Set Alpha effect!" },
    { "fast blur", "Failed to create fast blur effect!" },
    { "gaussian blur", "Failed to create gaussian blur effect!" },
    { "gpu_compositor", "Failed to create GPU compositor effect!" },
};

constexpr unsigned kRunnerStackSize = 0x20000;
constexpr int kRunnerPriority = 7;
constexpr int kMostCafDecodeThreads = 2;
constexpr std::int32_t kCafCacheFrameLimit = 2048;

} // namespace

CVxVideoEffectResourceManager::CVxVideoEffectResourceManager(IVxVideoFrameAllocator* hostAllocator,
    IVxVideoFrameAllocator* gpuAllocator, IVxVideoFrameAllocator* altGpuAllocator, bool threadBound)
    : m_threadBound(threadBound)
    , m_ownerThreadId(CVxThread::currentThreadId())
    , m_hostFrameAllocator(hostAllocator)
    , m_gpuFrameAllocator(gpuAllocator)
    , m_altGpuFrameAllocator(altGpuAllocator)
    , m_drawingPrograms(std::make_unique<CVxSharedDrawPrograms>())
{
    // The smart pointers above took the raw pointers without counting them, so the manager's
    // references are added here. An allocator passed in two roles gets two, matching the two
    // releases later.
    for (IVxVideoFrameAllocator* held : { hostAllocator, gpuAllocator, altGpuAllocator }) {
        if (held)
            held->AddRef();
    }
}

// Effects go before the programs and allocators they were made with; the animation cache goes
// before the pool it decodes on, which then finishes what is queued.
CVxVideoEffectResourceManager::~CVxVideoEffectResourceManager()
{
    m_cafCacheManager.reset();
    m_cafDecodePool.reset();
    // The allocators and the parallel runner are not reset here; they go with the members after
    // this body, and so after the effects. Following Cleanup the slots are already empty and this
    // does nothing.
    for (CVxComPtr<IVxVideoEffect>& effect : m_internalEffects)
        effect.reset();
    m_drawingPrograms.reset();
}

VxResult CVxVideoEffectResourceManager::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    // The cast selects the base whose interface was asked for; with two bases, their addresses
    // within the object can differ.
    if (VxIsEqualIID(iid, IID_IVxVideoEffectResourceManager))
        return VxGetInterface(static_cast<IVxVideoEffectResourceManager*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

// A manager that is not thread-bound accepts every thread. A refusal is logged here, so callers
// only have to return.
bool CVxVideoEffectResourceManager::isCallerThread() const
{
    if (!m_threadBound || CVxThread::currentThreadId() == m_ownerThreadId)
        return true;
    CVxMessageLogger().error("Calling method of video effect resource manager from a wrong thread!");
    return false;
}

// A missing allocator is a success with null in *out, so callers must test the pointer as well as
// the result. After Cleanup this is the answer for all three.
VxResult CVxVideoEffectResourceManager::allocator(IVxVideoFrameAllocator* held, IVxVideoFrameAllocator** out) const
{
    if (!out)
        return VxResultNullPointer;
    *out = held;
    if (held)
        held->AddRef();
    return VxResultSuccess;
}

// Unlike the two GPU getters, this one makes no thread check.
VxResult CVxVideoEffectResourceManager::GetHostFrameAllocator(IVxVideoFrameAllocator** out)
{
    return allocator(m_hostFrameAllocator.get(), out);
}

VxResult CVxVideoEffectResourceManager::GetGpuFrameAllocator(IVxVideoFrameAllocator** out)
{
    if (!isCallerThread())
        return VxResultWrongThread;
    return allocator(m_gpuFrameAllocator.get(), out);
}

VxResult CVxVideoEffectResourceManager::GetAltGpuFrameAllocator(IVxVideoFrameAllocator** out)
{
    if (!isCallerThread())
        return VxResultWrongThread;
    return allocator(m_altGpuFrameAllocator.get(), out);
}

// Creates the effect on first use and gives the same instance from then on. A failed creation
// leaves the slot empty, so the next call tries again.
VxResult CVxVideoEffectResourceManager::internalEffect(EInternalEffect which, IVxVideoEffect** out)
{
    if (!isCallerThread())
        return VxResultWrongThread;
    if (!out)
        return VxResultNullPointer;
    CVxComPtr<IVxVideoEffect>& slot = m_internalEffects[which];
    if (!slot) {
        IVxVideoEffect* created = nullptr;
        // Passing this is what ties the new effect to the manager, and closes the reference cycle
        // that Cleanup breaks.
        const VxResult result = CreateBuiltinVideoEffect(kInternalEffects[which].name, this, m_threadBound, &created);
        if (result < 0) {
            CVxMessageLogger().warning("%s", kInternalEffects[which].warning);
            return result;
        }
        // The slot takes over the reference that came with the creation; the AddRef below is the
        // caller's, so releasing it leaves the cached effect alive.
        slot.reset(created);
    }
    *out = slot.get();
    (*out)->AddRef();
    return VxResultSuccess;
}

VxResult CVxVideoEffectResourceManager::GetHostGpuCopier(IVxVideoEffect** out)
{
    return internalEffect(HostGpuCopier, out);
}

VxResult CVxVideoEffectResourceManager::GetHostCopier(IVxVideoEffect** out)
{
    return internalEffect(HostCopier, out);
}

VxResult CVxVideoEffectResourceManager::GetGpuResizer(IVxVideoEffect** out)
{
    return internalEffect(GpuResizer, out);
}

VxResult CVxVideoEffectResourceManager::GetGpuTransform2D(IVxVideoEffect** out)
{
    return internalEffect(GpuTransform2D, out);
}

VxResult CVxVideoEffectResourceManager::GetSetAlpha(IVxVideoEffect** out)
{
    return internalEffect(SetAlpha, out);
}

VxResult CVxVideoEffectResourceManager::GetFastBlur(IVxVideoEffect** out)
{
    return internalEffect(FastBlur, out);
}

VxResult CVxVideoEffectResourceManager::GetGaussianBlur(IVxVideoEffect** out)
{
    return internalEffect(GaussianBlur, out);
}

VxResult CVxVideoEffectResourceManager::GetGpuCompositor(IVxVideoEffect** out)
{
    return internalEffect(GpuCompositor, out);
}

// The pointer is lent and stops being valid at Cleanup, so callers should fetch it again and not
// keep it.
CVxParallelRunner* CVxVideoEffectResourceManager::GetParallelRunner()
{
    if (!isCallerThread())
        return nullptr;
    if (m_parallelRunner)
        return m_parallelRunner.get();
    auto runner = std::make_unique<CVxParallelRunner>();
    const int threads = int(VxGetProcessorCount());
    // The runner is stored only once it has started. A failed one is destroyed on return, and the
    // next call starts afresh.
    if (!runner->startup(threads, kRunnerStackSize, kRunnerPriority)) {
        CVxMessageLogger().error("Failed to startup parallel runner!");
        return nullptr;
    }
    CVxMessageLogger().info("Parallel runner with %d threads has been created.", runner->threadCount());
    m_parallelRunner = std::move(runner);
    return m_parallelRunner.get();
}

// The system information record belongs to services this library does not have yet.
const SVxSystemInfo* CVxVideoEffectResourceManager::GetSystemInfo()
{
    return nullptr;
}

CVxCafCacheManagerBase* CVxVideoEffectResourceManager::GetCafCacheManager(bool create)
{
    if (!isCallerThread())
        return nullptr;
    // Without create, the call only reports what already exists, which may be null.
    if (m_cafCacheManager || !create)
        return m_cafCacheManager.get();
    // The pool is kept even if no cache comes back from the creator, so a later attempt reuses it
    // and starts no further threads.
    if (!m_cafDecodePool) {
        // At most two threads, fewer on a smaller machine: 8 processors give 2, a single one gives
        // 1.
        const int threads = std::min(int(VxGetProcessorCount()), kMostCafDecodeThreads);
        m_cafDecodePool = std::make_unique<CVxThreadPool>(threads, "CafDecodePool");
    }
    m_cafCacheManager = VxCreateCafCacheManager(m_cafDecodePool.get(), kCafCacheFrameLimit);
    return m_cafCacheManager.get();
}

// Lent without a reference or a thread check. Only the constructor makes the programs, so this is
// null after Cleanup.
CVxSharedDrawPrograms* CVxVideoEffectResourceManager::GetDrawingPrograms()
{
    return m_drawingPrograms.get();
}

void CVxVideoEffectResourceManager::ReleaseCachedResources()
{
    if (!isCallerThread())
        return;
    // The effects stay in their slots and are told to drop their own caches, so the next getter
    // finds them without creating them again.
    for (const CVxComPtr<IVxVideoEffect>& effect : m_internalEffects) {
        if (effect)
            effect->ReleaseCachedResources();
    }
    if (m_cafCacheManager)
        m_cafCacheManager->Clear();
}

// The animation cache and its pool are left for the destructor. The caller must hold a reference
// across the call: the effects give up theirs in the loop, and the manager must outlive it.
void CVxVideoEffectResourceManager::Cleanup()
{
    if (!isCallerThread())
        return;
    m_hostFrameAllocator.reset();
    m_gpuFrameAllocator.reset();
    m_altGpuFrameAllocator.reset();
    for (CVxComPtr<IVxVideoEffect>& effect : m_internalEffects) {
        if (!effect)
            continue;
        // Dropping the slot's reference may not destroy the effect, since others can hold it too.
        // Releasing the renderer explicitly ends it now, on the checked thread.
        effect->ReleaseRenderer();
        effect.reset();
    }
    m_parallelRunner.reset();
    m_drawingPrograms.reset();
}

VxResult CreateVideoEffectResourceManager(IVxVideoFrameAllocator* hostAllocator, IVxVideoFrameAllocator* gpuAllocator,
    IVxVideoFrameAllocator* altGpuAllocator, bool threadBound, IVxVideoEffectResourceManager** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = new CVxVideoEffectResourceManager(hostAllocator, gpuAllocator, altGpuAllocator, threadBound);
    return VxResultSuccess;
}
