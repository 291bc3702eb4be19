// Hands arbitrary bytes to the inference engine as model bytes reach it from a caller: the
// interpreter accepts them or not, a session is made on the CPU backend, its inputs are zeroed and it
// runs once. No crash, no read outside the buffer, and memory bounded by the session's limit.
#include "CMnBackend.h"
#include "CMnInterpreter.h"
#include "CMnSchedule.h"
#include "CMnSession.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Larger inputs make valid models too, only slow ones to fill for every input the fuzzer tries.
constexpr std::int64_t kMaxInputBytes = 64 << 20;
// Likewise a session's tensors: a model asking for hundreds of megabytes of output (a pool padded by
// millions of rows) takes longer to compute under the sanitizers than a run may last.
constexpr std::int64_t kMaxSessionBytes = 128 << 20;

struct SModel {
    std::vector<std::uint8_t> bytes;
};

// False when the inputs are too large to be worth a run.
bool zeroInputs(const CMnSession& session)
{
    std::int64_t total = 0;
    for (const auto& entry : session.inputs())
        total += entry.second->size();
    if (total > kMaxInputBytes)
        return false;
    for (const auto& entry : session.inputs()) {
        if (entry.second->host())
            std::memset(entry.second->host(), 0, static_cast<std::size_t>(entry.second->size()));
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A caller's model bytes sit in a buffer of their own, aligned as allocations are.
    SModel model { std::vector<std::uint8_t>(data, data + size) };
    CMnRefPtr<CMnInterpreter> interpreter(CMnInterpreter::createFromModel(
        &model, [](void* handle) -> const void* { return static_cast<SModel*>(handle)->bytes.data(); },
        [](void* handle) -> std::uint64_t { return static_cast<SModel*>(handle)->bytes.size(); }, [](void*) {}));
    if (!interpreter)
        return 0;
    CMnBackendConfig backend;
    backend.memoryLimit = kMaxSessionBytes;
    CMnScheduleConfig config;
    config.numThread = 1;
    config.backendConfig = &backend;
    CMnRefPtr<CMnSession> session(interpreter->createSession(config));
    if (session && zeroInputs(*session))
        session->run();
    return 0;
}
