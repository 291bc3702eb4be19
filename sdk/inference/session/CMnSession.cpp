/*
 * Turns a schedule into backends and pipelines, then plans and runs them. The constructor makes
 * one backend per type and shares it among the pipelines, each of which also gets the CPU backend
 * as a fallback. A resize wipes the planning state on all tensors and backends, lets the pipelines
 * plan in order, and only then has the backends allocate. A run is refused until such a resize has
 * gone through to its end.
 */
#include "CMnSession.h"

#include "CMnBackendRegistry.h"
#include "CMnSchedule.h"
#include "VxcLog.h"

namespace {

CMnBackend* createBackend(const CMnBackendInfo& info)
{
    const CMnBackendCreator* creator = getBackendCreator(info.type);
    if (!creator) {
        VxcLogf("Failed to get backend creator! type=%d", static_cast<int>(info.type));
        return nullptr;
    }
    CMnBackend* backend = creator->OnCreate(info);
    if (!backend)
        VxcLogf("Failed to create backend! type = %d", static_cast<int>(info.type));
    return backend;
}

CMnTensor* find(const std::map<std::string, CMnTensor*>& tensors, const char* name, const char* message)
{
    if (!name)
        return tensors.empty() ? nullptr : tensors.begin()->second;
    const auto found = tensors.find(name);
    if (found != tensors.end())
        return found->second;
    // The message serves as the format string, so it must hold exactly one %s for the name.
    VxcLogf(message, name);
    return nullptr;
}

} // namespace

CMnSession::CMnSession(const CMnScheduleInfo& info)
    : m_tensors(info.allTensors)
{
    if (info.pipelines.empty()) {
        m_valid = false;
        return;
    }
    for (const auto& [backendInfo, units] : info.pipelines) {
        CMnBackend* backend = backendFor(backendInfo);
        if (!backend) {
            m_valid = false;
            return;
        }
        // If the pipeline itself runs on the CPU, this finds the same backend again, and the units
        // then see both pointers equal.
        CMnBackend* cpu = backendFor({ CMnForwardType::Cpu, 1, nullptr });
        if (!cpu) {
            m_valid = false;
            return;
        }
        m_pipelines.emplace_back(new CMnPipeline(units, backend, cpu));
    }
    m_inputs = info.inputs;
    m_outputs = info.outputs;
}

CMnSession::~CMnSession()
{
    for (auto& entry : m_tensors)
        entry.second->freeHandles();
    // Pipelines go before backends, because the executions in their units refer to the backends
    // that made them.
    m_pipelines.clear();
    m_backends.clear();
}

CMnBackend* CMnSession::backendFor(const CMnBackendInfo& info)
{
    // The type alone is the key: a later configuration of the same type gets the existing backend,
    // and its other settings aren't applied.
    const auto found = m_backends.find(info.type);
    if (found != m_backends.end())
        return found->second.get();
    CMnBackend* backend = createBackend(info);
    if (backend)
        m_backends.emplace(info.type, CMnRefPtr<CMnBackend>(backend));
    return backend;
}

CMnTensor* CMnSession::getInput(const char* name) const
{
    return find(m_inputs, name, "Can't find input: %s!");
}

CMnTensor* CMnSession::getOutput(const char* name) const
{
    return find(m_outputs, name, "Can't find output: %s!");
}

CMnErrorCode CMnSession::resize()
{
    // Set before any work, so a resize that fails halfway leaves run() refusing.
    m_needsResize = true;
    // Planning counts the uses down and assigns backends, so both must be restored first;
    // otherwise releaseInputs would start from used-up counts and acquireBuffers would skip the
    // tensors.
    for (auto& [useCount, tensor] : m_tensors) {
        tensor->freeHandles();
        tensor->setUseCount(useCount);
        tensor->setBackend(nullptr);
    }
    for (auto& entry : m_backends)
        entry.second->OnClearBuffer();
    for (const auto& pipeline : m_pipelines) {
        const CMnErrorCode code = pipeline->resize();
        if (code != CMnErrorCode::NoError)
            return code;
    }
    m_needsResize = false;
    // Allocation waits until all pipelines have been planned, when the full set of acquired and
    // released blocks is known.
    for (auto& entry : m_backends)
        entry.second->OnAllocateBuffer();
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnSession::run()
{
    if (m_needsResize) {
        VxcLogf("Can't run session due to not resized!");
        return CMnErrorCode::SizeError;
    }
    for (const auto& pipeline : m_pipelines) {
        const CMnErrorCode code = pipeline->execute();
        if (code != CMnErrorCode::NoError)
            return code;
    }
    return CMnErrorCode::NoError;
}
