#pragma once

#include "CMnBackend.h"
#include "CMnPipeline.h"
#include "CMnTensor.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

struct CMnBackendInfo;
struct CMnScheduleInfo;

// One runnable instance of a model: its tensors, the backends that give them memory and run its
// operators, and one pipeline per schedule configuration. A resize plans everything once; a run only
// executes. Content copied into an input is valid for the next run only (the plan may reuse an
// input's block after its last reader); outputs stay until the next run or resize. Driven by one
// thread at a time; different sessions share nothing mutable.
class CMnSession : public CMnRefCountedObjBase {
public:
    explicit CMnSession(const CMnScheduleInfo& info);

    // False when the schedule was empty or a backend could not be made.
    bool valid() const { return m_valid; }
    // By name; a null name gives the first in name order. Unknown names log and give null.
    CMnTensor* getInput(const char* name) const;
    CMnTensor* getOutput(const char* name) const;
    const std::map<std::string, CMnTensor*>& inputs() const { return m_inputs; }
    const std::map<std::string, CMnTensor*>& outputs() const { return m_outputs; }

    // The first failing pipeline's code; the session then needs another resize.
    CMnErrorCode resize();
    // 3, after "Can't run session due to not resized!", until a resize succeeds.
    CMnErrorCode run();

protected:
    ~CMnSession() override;

private:
    CMnBackend* backendFor(const CMnBackendInfo& info);

    std::map<CMnForwardType, CMnRefPtr<CMnBackend>> m_backends;
    std::vector<CMnRefPtr<CMnPipeline>> m_pipelines;
    std::vector<std::pair<int, CMnRefPtr<CMnTensor>>> m_tensors;
    std::map<std::string, CMnTensor*> m_inputs;
    std::map<std::string, CMnTensor*> m_outputs;
    bool m_needsResize = true;
    bool m_valid = true;
};
