#pragma once

#include "CMnBackend.h"
#include "CMnBufferAllocator.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CMnExecution;
class CMnTensor;
namespace MnNet {
struct Op;
}

struct SMnCoreKernels;
struct SMnInt8Kernels;
struct SMnMatrixKernels;
class CMnThreadPool;

// The CPU backend: executions from the creators registered by op type, tensor memory from two pooling
// allocators (static, and dynamic for the plan of each resize), a worker pool and the kernel tables.
// It belongs to the session that holds it and is used from that session's thread; only the pool's
// workers run elsewhere, inside executions, and they take no memory from it.
class CMnCpuBackend : public CMnBackend {
public:
    // Makes one kind of CPU execution; may look at the op's parameters and the inputs' types to
    // choose among execution classes.
    class Creator {
    public:
        virtual ~Creator() = default;
        // A new execution holding one count, or null.
        virtual CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
            const MnNet::Op* op, CMnBackend* backend) const = 0;
    };
    using CreatorMap = std::map<int, std::unique_ptr<Creator>>;

    // A type registered twice logs "Error: %d type has been added!" and keeps its first creator.
    static bool addCreator(int opType, std::unique_ptr<Creator> creator);
    static const CreatorMap& creators();

    static constexpr int kMaxThreads = 32;
    // The memory mode that keeps the convolutions from their memory-hungry algorithms.
    static constexpr int kLowMemoryMode = 2;
    // The power mode that keeps the pool active for the backend's whole life.
    static constexpr int kHighPowerMode = 1;
    // What all tensors of a session may take together unless its configuration says otherwise. A
    // 512 x 512 segmentation network of 64-channel layers holds some 200 MB at its peak; a model
    // whose shapes ask for more than this is damaged.
    static constexpr std::int64_t kDefaultMemoryLimit = std::int64_t(1) << 30;

    // The thread count is limited to 1 .. 32; flags are those of CMnBackendConfig's low byte; a
    // memory limit of 0 or less is the default one.
    CMnCpuBackend(int threadCount, int memoryMode, int powerMode, std::uint64_t flags,
        std::int64_t memoryLimit = kDefaultMemoryLimit);

    CMnExecution* OnCreate(
        const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs, const MnNet::Op* op) override;
    void OnResizeBegin() override;
    void OnResizeEnd() override;
    void OnExecuteBegin() override;
    void OnExecuteEnd() override;
    bool OnWaitFinish() override;
    bool OnAcquireBuffer(CMnTensor* tensor, CMnStorageType storage) override;
    bool OnReleaseBuffer(CMnTensor* tensor, CMnStorageType storage) override;
    bool OnAllocateBuffer() override;
    bool OnClearBuffer() override;
    CMnErrorCode OnCopyBuffer(const CMnTensor& source, CMnTensor& destination) override;
    virtual CMnBufferAllocator* GetBufferAllocator(bool dynamic);

    // Splits size items into count chunks of chunk items (a multiple of 4) for the pool.
    std::pair<int, int> multiThreadDivide(int size) const;

    int threadCount() const { return m_threadCount; }
    int memoryMode() const { return m_memoryMode; }
    // False when a worker thread could not start; the creator then gives no backend.
    bool poolStarted() const;
    CMnThreadPool& pool() const { return *m_pool; }
    const SMnCoreKernels* floatKernels() const { return m_floatKernels; }
    const SMnInt8Kernels* int8Kernels() const { return m_int8Kernels; }
    const SMnMatrixKernels* matrixKernels() const { return m_matrixKernels; }
    std::int64_t memoryLimit() const { return m_budget.limit; }
    // Bytes the backend holds from the system for tensors, in use or kept for reuse.
    std::int64_t memoryHeld() const { return m_budget.held; }

protected:
    ~CMnCpuBackend() override;

private:
    static CreatorMap& creatorMap();

    // Both allocators pay from it, so it outlives them.
    SMnMemoryBudget m_budget;
    std::unique_ptr<CMnBufferAllocator> m_staticAllocator;
    std::unique_ptr<CMnBufferAllocator> m_dynamicAllocator;
    std::unique_ptr<CMnThreadPool> m_pool;
    const int m_threadCount;
    const int m_memoryMode;
    const int m_powerMode;
    const bool m_checkNan;
    const SMnCoreKernels* m_floatKernels;
    const SMnInt8Kernels* m_int8Kernels;
    const SMnMatrixKernels* m_matrixKernels;
};

// Makes CPU backends from a backend request; null, after "Failed to create backend! type = %d", when
// the backend's pool cannot start its threads.
class CMnCpuBackendCreator : public CMnBackendCreator {
public:
    CMnBackend* OnCreate(const CMnBackendInfo& info) const override;
};

// Builds the kernel tables and registers the CPU backend's creator; run once, by the first lookup of
// a backend creator.
void registerCpuBackendCreator();
