#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

#include <functional>

namespace MnNet {
struct Pool;
}

// Maximum and average pooling of float NC4HW4 planes, the planes spread over the backend's pool.
class CMnCpuPool : public CMnExecution {
public:
    // The op's Pool table, checked by the creator, read in place.
    CMnCpuPool(CMnBackend* backend, const MnNet::Pool* parameters);
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnReleaseModel() override;

private:
    const MnNet::Pool* m_parameters;
    std::function<void(int task)> m_step;
    int m_threads = 1;
};

// The creator of float pooling (op type Pooling); refuses an op without its Pool table.
class CMnCpuPoolCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
