/*
 * Backs a session on the CPU. Operators become executions through creators looked up by op type,
 * tensors get memory from a static and a dynamic pool that draw on one budget, and kernels find
 * the worker pool and kernel tables here. OnExecuteBegin and OnExecuteEnd bracket a run and switch
 * the workers on and off, unless high power mode keeps them on from constructor to destructor.
 * Registration builds the kernel tables first, since the backend's constructor fetches them.
 */
#include "CMnCpuBackend.h"

#include "CMnBackendRegistry.h"
#include "CMnBufferAllocator.h"
#include "CMnCpuTensorConverter.h"
#include "CMnKernels.h"
#include "CMnNanCheckExecution_p.h"
#include "CMnTensor.h"
#include "CMnThreadPool.h"
#include "NetModel_generated.h"
#include "VxcLog.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kBufferAlignment = 64;

int poolMode(std::uint64_t flags)
{
    int mode = 0;
    if (flags & CMnBackendConfig::PinnedPool)
        mode |= CMnThreadPool::Pinned;
    if (flags & CMnBackendConfig::BlockingPool)
        mode |= CMnThreadPool::Blocking;
    return mode;
}

const char* opName(const MnNet::Op* op)
{
    return op->name() ? op->name()->c_str() : "";
}

} // namespace

CMnCpuBackend::CMnCpuBackend(
    int threadCount, int memoryMode, int powerMode, std::uint64_t flags, std::int64_t memoryLimit)
    : CMnBackend(CMnForwardType::Cpu)
    , m_budget { memoryLimit > 0 ? memoryLimit : kDefaultMemoryLimit }
    , m_staticAllocator(std::make_unique<CMnBufferAllocator>(kBufferAlignment, &m_budget))
    , m_dynamicAllocator(std::make_unique<CMnBufferAllocator>(kBufferAlignment, &m_budget))
    , m_threadCount(std::clamp(threadCount, 1, kMaxThreads))
    , m_memoryMode(memoryMode)
    , m_powerMode(powerMode)
    , m_checkNan((flags & CMnBackendConfig::CheckNan) != 0)
    , m_floatKernels(CMnKernels::floatTable())
    , m_int8Kernels(CMnKernels::int8Table())
    , m_matrixKernels(CMnKernels::matrixTable())
{
    // Made here and not in the initializer list: m_pool is declared before m_threadCount, so an
    // initializer would read the count before it is set.
    m_pool = std::make_unique<CMnThreadPool>(m_threadCount, poolMode(flags));
    if (m_powerMode == kHighPowerMode)
        m_pool->activate();
}

CMnCpuBackend::~CMnCpuBackend()
{
    if (m_powerMode == kHighPowerMode)
        m_pool->deactivate();
}

CMnExecution* CMnCpuBackend::OnCreate(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs, const MnNet::Op* op)
{
    const auto type = op->type();
    const auto found = creators().find(static_cast<int>(type));
    if (found == creators().end()) {
        VxcLogf("Don't support op type [%s], %s", MnNet::EnumNameOpType(type), opName(op));
        return nullptr;
    }
    CMnExecution* execution = found->second->OnCreate(inputs, outputs, op, this);
    if (!execution) {
        VxcLogf("The Creator Don't support type [%s], %s", MnNet::EnumNameOpType(type), opName(op));
        return nullptr;
    }
    // The wrapper takes over the count held on the execution, so the caller has one object to
    // release either way.
    return m_checkNan ? new CMnNanCheckExecution(execution) : execution;
}

void CMnCpuBackend::OnResizeBegin() { }

void CMnCpuBackend::OnResizeEnd() { }

void CMnCpuBackend::OnExecuteBegin()
{
    // In high power mode the constructor has already activated the pool and the destructor
    // deactivates it once, so a run must leave it alone.
    if (m_powerMode != kHighPowerMode)
        m_pool->activate();
}

void CMnCpuBackend::OnExecuteEnd()
{
    if (m_powerMode != kHighPowerMode)
        m_pool->deactivate();
}

bool CMnCpuBackend::OnWaitFinish()
{
    return true;
}

bool CMnCpuBackend::OnAcquireBuffer(CMnTensor* tensor, CMnStorageType storage)
{
    if (!tensor)
        return false;
    const std::int64_t size = tensor->size();
    if (size <= 0)
        return false;
    void* block = nullptr;
    // Refused before any allocation: its shape rule reports the size error.
    if (size <= CMnTensor::kMaxByteSize) {
        const auto bytes = static_cast<std::size_t>(size);
        if (storage == CMnStorageType::Static)
            block = m_staticAllocator->alloc(bytes);
        else
            block = m_dynamicAllocator->alloc(bytes, storage == CMnStorageType::DynamicSeparate);
    }
    if (!block) {
        // Tells a spent budget from a refusal by the system. Subtracting held from the limit,
        // rather than adding it to size, keeps the test from overflowing: with a limit of 1000 and
        // 900 held, a request for 150 exceeds the 100 left.
        if (size > m_budget.limit - m_budget.held)
            VxcLogf("A buffer of %lld bytes passes the session's memory limit: %lld of %lld bytes held!",
                static_cast<long long>(size), static_cast<long long>(m_budget.held),
                static_cast<long long>(m_budget.limit));
        VxcLogf("Alloc buffer failed for cpu backend!");
        return false;
    }
    // A reused block still carries its former bytes, which would be read as stale handles; other
    // element types are left uninitialised.
    if (tensor->elementType().code == CMnElementType::Handle)
        std::memset(block, 0, static_cast<std::size_t>(size));
    tensor->setHost(block);
    return true;
}

bool CMnCpuBackend::OnReleaseBuffer(CMnTensor* tensor, CMnStorageType storage)
{
    if (!tensor || !tensor->host())
        return false;
    // A DynamicSeparate block is not given back here: it stays in use, so later tensors of the
    // plan cannot overwrite it, until OnClearBuffer drops the dynamic pool's blocks.
    if (storage == CMnStorageType::Static)
        m_staticAllocator->free(tensor->host());
    else if (storage == CMnStorageType::Dynamic)
        m_dynamicAllocator->free(tensor->host());
    return true;
}

bool CMnCpuBackend::OnAllocateBuffer()
{
    m_staticAllocator->release(false);
    return true;
}

bool CMnCpuBackend::OnClearBuffer()
{
    // Dynamic blocks are forgotten even while in use, so tensors that held them must acquire again
    // before their host pointers are read; static blocks in use survive.
    m_dynamicAllocator->release(true);
    m_staticAllocator->release(false);
    return true;
}

CMnErrorCode CMnCpuBackend::OnCopyBuffer(const CMnTensor& source, CMnTensor& destination)
{
    // Nothing to copy from or into.
    if (!source.host() || !destination.host())
        return CMnErrorCode::InvalidValue;
    const CMnErrorCode code = CMnCpuTensorConverter::Convert(source, destination, *m_floatKernels);
    if (code != CMnErrorCode::NoError)
        VxcLogf("CMnCpuTensorConverter::Convert() failed!");
    return code;
}

CMnBufferAllocator* CMnCpuBackend::GetBufferAllocator(bool dynamic)
{
    return dynamic ? m_dynamicAllocator.get() : m_staticAllocator.get();
}

std::pair<int, int> CMnCpuBackend::multiThreadDivide(int size) const
{
    // The share per thread is rounded up to a multiple of 4: 100 items on 4 threads give 25, then
    // chunks of 28 and a count of 4, the last chunk holding 16. As the first division rounds down,
    // the count can pass the thread count: 17 items give chunks of 4 and a count of 5.
    const int chunk = (size / m_threadCount + 3) / 4 * 4;
    const int count = chunk > 0 ? (size + chunk - 1) / chunk : 1;
    return { chunk, count };
}

bool CMnCpuBackend::poolStarted() const
{
    return m_pool->started();
}

CMnBackend* CMnCpuBackendCreator::OnCreate(const CMnBackendInfo& info) const
{
    const CMnBackendConfig none;
    const CMnBackendConfig& config = info.config ? *info.config : none;
    auto* backend = new CMnCpuBackend(
        info.threadCount, config.memoryMode, config.powerMode, config.flags & 0xff, config.memoryLimit);
    if (!backend->poolStarted()) {
        backend->release();
        VxcLogf("Failed to create backend! type = %d", static_cast<int>(info.type));
        return nullptr;
    }
    return backend;
}

void registerCpuBackendCreator()
{
    CMnKernels::initTables();
    insertBackendCreator(CMnForwardType::Cpu, std::make_unique<CMnCpuBackendCreator>(), false);
}
