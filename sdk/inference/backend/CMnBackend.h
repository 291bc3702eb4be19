#pragma once

#include "CMnErrorCode.h"
#include "CMnRefCountedObjBase.h"
#include "CMnTensorTypes.h"

#include <cstdint>
#include <vector>

class CMnExecution;
class CMnTensor;
namespace MnNet {
struct Op;
}

enum class CMnForwardType : std::int32_t {
    Cpu = 0,
    Auto = 1,
    Metal = 2,
    Mps = 3,
    OpenCl = 4,
    OpenGl = 5,
    Vulkan = 6,
    Nn = 7,
};

// The name the engine shows for a backend type ("CPU", ...); null outside the types.
const char* forwardTypeName(CMnForwardType type);

// Gives tensors their memory, creates executions and copies between its tensors and host tensors.
// A backend belongs to the session that holds it and is used from that session's thread.
class CMnBackend : public CMnRefCountedObjBase {
public:
    explicit CMnBackend(CMnForwardType type)
        : m_type(type)
    {
    }

    CMnForwardType type() const { return m_type; }

    // A new execution holding one count, or null.
    virtual CMnExecution* OnCreate(
        const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs, const MnNet::Op* op)
        = 0;
    virtual void OnResizeBegin() = 0;
    virtual void OnResizeEnd() = 0;
    virtual void OnExecuteBegin() = 0;
    virtual void OnExecuteEnd() = 0;
    virtual bool OnWaitFinish() = 0;
    virtual bool OnAcquireBuffer(CMnTensor* tensor, CMnStorageType storage) = 0;
    virtual bool OnReleaseBuffer(CMnTensor* tensor, CMnStorageType storage) = 0;
    virtual bool OnAllocateBuffer() = 0;
    virtual bool OnClearBuffer() = 0;
    // Copies converting between the two tensors' formats; the converter's code.
    virtual CMnErrorCode OnCopyBuffer(const CMnTensor& source, CMnTensor& destination) = 0;

protected:
    ~CMnBackend() override;

private:
    const CMnForwardType m_type;
};

// Asks for one backend: its type, its thread count and an optional configuration.
struct CMnBackendConfig;
struct CMnBackendInfo {
    CMnForwardType type = CMnForwardType::Cpu;
    std::int32_t threadCount = 1;
    const CMnBackendConfig* config = nullptr;
};

// Read only by the CPU backend's creator.
struct CMnBackendConfig {
    enum Flag : std::uint64_t {
        // The pool waits blocking instead of spinning.
        BlockingPool = 1,
        // The pool pins its threads to processors.
        PinnedPool = 2,
        // Every execution of the backend is checked for NaN results.
        CheckNan = 4,
    };

    std::int32_t memoryMode = 0;
    std::int32_t powerMode = 0;
    std::int32_t unused = 0;
    // Only the lowest byte is read.
    std::uint64_t flags = 0;
    // Bytes the backend may hold for all tensors of its session together; 0 or less: the default.
    std::int64_t memoryLimit = 0;
};

// Makes backends of one type; lives from its registration to program exit.
class CMnBackendCreator {
public:
    virtual ~CMnBackendCreator() = default;
    // A new backend holding one count, or null.
    virtual CMnBackend* OnCreate(const CMnBackendInfo& info) const = 0;
};
