#include "CVxVideoEffectContext.h"

#include "CQelContext.h"
#include "CVxGpuVideoFrameAllocator.h"
#include "CVxHostVideoFrameAllocator.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLContext.h"
#include "SQelOglContextInitParams.h"

namespace {

// The texture manager's flags: thread-bound (allocation and pool control only on the worker's
// thread), with the engine's mode bit the next flag as well.
constexpr std::uint32_t kGpuAllocatorMode = 1;
constexpr std::uint32_t kGpuAllocatorModeWithBit = 3;

} // namespace

CVxVideoEffectContext::CVxVideoEffectContext() = default;

CVxVideoEffectContext::~CVxVideoEffectContext()
{
    releaseAll();
}

bool CVxVideoEffectContext::setUp(
    SQelOglContextInitParams* params, std::uint64_t frameBudget, std::uint64_t, bool allocatorModeBit)
{
    // A second set-up replaces the first: nothing of it may stay current or hold the old manager.
    releaseAll();
    if (frameBudget != 0 && !setUpGpuContext(params))
        return false;
    if (createAllocatorsAndManager(frameBudget, allocatorModeBit))
        return true;
    releaseAll();
    return false;
}

bool CVxVideoEffectContext::setUpGpuContext(SQelOglContextInitParams* params)
{
    if (!params || !params->device)
        return false;
    if (!makeGLContextCurrent(params))
        return false;
    m_context.reset(createQelContext(params));
    if (!m_context) {
        CVxMessageLogger().error("Failed to create QELA context!");
        return false;
    }
    if (m_context->MakeCurrent())
        return true;
    CVxMessageLogger().error("Failed to create QELA context!");
    releaseAll();
    return false;
}

bool CVxVideoEffectContext::makeGLContextCurrent(SQelOglContextInitParams* params)
{
    std::unique_ptr<CVxOpenGLContext> made;
    CVxOpenGLContext* glContext = params->glContext;
    if (!glContext) {
        made = std::make_unique<CVxOpenGLContext>(1);
        if (!made->create(false, 0)) {
            CVxMessageLogger().error("Failed to create OpenGL context!");
            return false;
        }
        glContext = made.get();
    } else if (!glContext->isValid()) {
        return false;
    }
    if (!glContext->makeCurrent()) {
        CVxMessageLogger().error("makeCurrent() failed!");
        return false;
    }
    if (made) {
        params->glContext = made.release();
        params->borrow = false;
    }
    return true;
}

bool CVxVideoEffectContext::createAllocatorsAndManager(std::uint64_t frameBudget, bool allocatorModeBit)
{
    IVxVideoFrameAllocator* host = nullptr;
    if (VxCreateHostVideoFrameAllocator(this, 0, &host) != VxResultSuccess)
        return false;
    m_hostAllocator.reset(host);
    if (frameBudget != 0) {
        IVxVideoFrameAllocator* gpu = nullptr;
        const std::uint32_t mode = allocatorModeBit ? kGpuAllocatorModeWithBit : kGpuAllocatorMode;
        if (VxCreateGpuVideoFrameAllocator(this, frameBudget, mode, &gpu) != VxResultSuccess)
            return false;
        m_gpuAllocator.reset(gpu);
    }
    IVxVideoEffectResourceManager* manager = nullptr;
    if (CreateVideoEffectResourceManager(m_hostAllocator.get(), m_gpuAllocator.get(), nullptr, true, &manager)
        != VxResultSuccess)
        return false;
    m_resourceManager.reset(manager);
    return true;
}

void CVxVideoEffectContext::purge()
{
    if (!m_resourceManager)
        return;
    m_resourceManager->ReleaseCachedResources();
    if (m_gpuAllocator)
        m_gpuAllocator->Cleanup();
    m_hostAllocator->Cleanup();
}

void CVxVideoEffectContext::releaseAll()
{
    // The manager's internal effects hold frames of both allocators, and pooled textures need the
    // QELA context current to go, so the context is the last to leave.
    if (m_resourceManager) {
        m_resourceManager->Cleanup();
        m_resourceManager.reset();
    }
    if (m_hostAllocator) {
        m_hostAllocator->Shutdown();
        m_hostAllocator.reset();
    }
    if (m_gpuAllocator) {
        m_gpuAllocator->Shutdown();
        m_gpuAllocator.reset();
    }
    if (m_context) {
        m_context->DoneCurrent();
        m_context.reset();
    }
}

CQelContext* CVxVideoEffectContext::createQelContext(SQelOglContextInitParams* params)
{
    return CQelContext::Create(params, 0);
}
