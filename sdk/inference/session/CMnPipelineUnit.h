#pragma once

#include "CMnExecution.h"

#include <string>
#include <vector>

struct CMnUnitInfo;
namespace MnNet {
struct Op;
}

// One scheduled operator of a pipeline: at each resize it computes its outputs' shapes, decides
// whether it is constant (then it runs once, on the CPU backend, during the resize), gets an
// execution, has its tensors' buffers planned and gives back the buffers of inputs nobody reads any
// more; at each run it runs its execution. The tensors belong to the session.
class CMnPipelineUnit {
public:
    // The op's name, its type's name and the name of the backend type its execution runs on.
    struct SContent {
        std::string name;
        std::string typeName;
        std::string backendName;
    };

    explicit CMnPipelineUnit(const CMnUnitInfo& info);

    CMnErrorCode resize(CMnBackend* backend, CMnBackend* cpuBackend);
    CMnErrorCode execute();

    const SContent& content() const { return m_content; }
    const MnNet::Op* op() const { return m_op; }
    bool hasExecution() const { return static_cast<bool>(m_execution); }
    bool isConstant() const { return m_constant; }

private:
    void logRefusal(const char* what, CMnErrorCode code) const;
    bool inputsAreReady() const;
    bool computeOutputs();
    bool decideConstant() const;
    bool createExecution(CMnBackend* backend, CMnBackend* cpuBackend);
    bool acquireBuffers(const std::vector<CMnTensor*>& tensors);
    CMnErrorCode prepare(CMnBackend* cpuBackend);
    void releaseInputs();

    SContent m_content;
    CMnRefPtr<CMnExecution> m_execution;
    int m_opType = 0;
    std::vector<CMnTensor*> m_inputs;
    std::vector<CMnTensor*> m_outputs;
    const MnNet::Op* m_op;
    bool m_constant = false;
};
