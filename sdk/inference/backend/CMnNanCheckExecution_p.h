#pragma once

#include "CMnExecution.h"

// Wraps an execution of a backend whose NaN check is on: a float input or output holding a NaN or an
// infinity makes the run report an invalid value.
class CMnNanCheckExecution : public CMnExecution {
public:
    // Takes over the count the caller holds of the wrapped execution.
    explicit CMnNanCheckExecution(CMnExecution* wrapped);

    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnReleaseModel() override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    CMnRefPtr<CMnExecution> m_wrapped;
};
