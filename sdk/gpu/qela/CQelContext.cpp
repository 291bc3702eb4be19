#include "CQelContext.h"

#include "CQelSamplerCache_p.h"
#include "CQelStagingUploader_p.h"
#include "CVxMessageLogger.h"
#include "CVxThread.h"
#include "CVxThreadStorage.h"
#include "QelCreateOglContext_p.h"
#include "QelRetain.h"
#include "SQelResourceBinding.h"

#include <cstdlib>

namespace {

// The calling thread's current context is the slot's value itself: nothing to free when the thread
// ends, so the slot has no destructor.
CVxThreadStorage& currentContextSlot()
{
    static CVxThreadStorage slot(nullptr);
    return slot;
}

struct SProcessGpuValues {
    std::mutex mutex;
    CVxByteArray rendererString;
    std::atomic<std::int32_t> maxTextureSize { 0 };
    std::atomic<bool> computeShaders { false };
};

SProcessGpuValues& processGpuValues()
{
    static SProcessGpuValues values;
    return values;
}

} // namespace

CQelContext::InitParams::~InitParams() = default;

CQelContext* CQelContext::Create(InitParams* params, std::int32_t argument)
{
    if (!params || !params->device || params->device->GetDeviceType() != QelDeviceOpenGL)
        return nullptr;
    CQelContext* context = QelCreateOglContext(params->device.get(), argument, params);
    if (!context)
        return nullptr;
    SProcessGpuValues& values = processGpuValues();
    {
        const std::lock_guard<std::mutex> lock(values.mutex);
        values.rendererString = CVxByteArray(context->m_rendererName.constData());
    }
    values.maxTextureSize.store(context->GetLimit(QelLimitMaxTextureSize));
    values.computeShaders.store(context->IsFeatureSupported(QelFeatureComputeShaders));
    return context;
}

CVxByteArray CQelContext::GetGLRendererString()
{
    SProcessGpuValues& values = processGpuValues();
    const std::lock_guard<std::mutex> lock(values.mutex);
    return values.rendererString;
}

std::int32_t CQelContext::GetMaxTextureSize()
{
    return processGpuValues().maxTextureSize.load();
}

bool CQelContext::IsComputeShaderSupported()
{
    return processGpuValues().computeShaders.load();
}

CQelContext* CQelContext::GetCurrent()
{
    void** cell = currentContextSlot().get();
    return cell ? static_cast<CQelContext*>(*cell) : nullptr;
}

CQelContext* CQelContext::SetCurrent(CQelContext* context)
{
    CQelContext* previous = GetCurrent();
    currentContextSlot().set(context);
    return previous;
}

CQelContext::CQelContext(CQelDevice* device, std::int32_t argument)
    : m_device(QelRetain(device))
    , m_argument(argument)
    , m_samplerCache(std::make_unique<CQelSamplerCache>())
    , m_uploader(std::make_unique<CQelStagingUploader>())
{
    m_device->AddContext(this);
}

CQelContext::~CQelContext()
{
    if (GetCurrent() == this) {
        CVxMessageLogger().warning("You should call DoneCurrent() before destructing CQelContext!");
        SetCurrent(nullptr);
    }
    // Leftovers are only reported: releasing them here would run their destructors against a
    // context that is half gone.
    if (!m_resources.empty()) {
        CVxMessageLogger().warning(
            "Destructing a CQelContext object with %d unreleased resources!", int(m_resources.size()));
        m_resources.clear();
    }
    {
        const std::lock_guard<std::mutex> lock(m_syncMutex);
        if (!m_syncObjects.empty()) {
            CVxMessageLogger().warning(
                "Destructing a CQelContext object with %d unreleased sync objects!", int(m_syncObjects.size()));
            m_syncObjects.clear();
        }
    }
    m_device->RemoveContext(this);
    FreeScratchMemory();
}

bool CQelContext::MakeCurrent()
{
    CQelContext* previous = GetCurrent();
    if (IsAttached() && previous != this) {
        CVxMessageLogger().error("QELA context has been attached in another thread!");
        return false;
    }
    // The previous context's back end is not told: binding this one rebinds the thread anyway.
    if (previous && previous != this) {
        SetCurrent(nullptr);
        previous->m_attached.store(false, std::memory_order_release);
    }
    if (!DoMakeCurrent())
        return false;
    m_ownerThread.store(CVxThread::currentThread(), std::memory_order_release);
    SetCurrent(this);
    m_attached.store(true, std::memory_order_release);
    return true;
}

void CQelContext::DoneCurrent()
{
    if (GetCurrent() != this)
        return;
    DoDoneCurrent();
    SetCurrent(nullptr);
    m_attached.store(false, std::memory_order_release);
}

bool CQelContext::IsOwnerThread() const
{
    return GetOwnerThread() == CVxThread::currentThread();
}

bool CQelContext::CheckThread() const
{
    if (IsOwnerThread())
        return true;
    CVxMessageLogger().error("You are accessing QELA context in a wrong thread!");
    return false;
}

int CQelContext::GetSyncObjectCount() const
{
    const std::lock_guard<std::mutex> lock(m_syncMutex);
    return int(m_syncObjects.size());
}

const CVxMatrix4x4* CQelContext::GetCorrectionMatrix() const
{
    return &m_correctionMatrix;
}

CQelShaderResourceBindings* CQelContext::CreateShaderResourceBindings(const std::vector<SQelResourceBinding>& bindings)
{
    return CreateShaderResourceBindings(bindings.data(), bindings.data() + bindings.size());
}
