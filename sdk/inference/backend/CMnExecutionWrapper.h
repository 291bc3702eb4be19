#pragma once

#include "CMnExecution.h"

#include <vector>

// Feeds an execution whose inputs live on another backend: at each resize it gives such inputs copies
// on the execution's backend (through the CPU backend when neither side is the CPU), and before each
// run it fills them again; constant inputs are copied once per resize and kept. Its backend is the
// wrapped execution's. Used by one session thread at a time.
class CMnExecutionWrapper : public CMnExecution {
public:
    // Takes over the count the caller holds of the execution; the CPU backend is the session's.
    CMnExecutionWrapper(CMnBackend* cpuBackend, CMnExecution* execution);

    // 1 when a backend refuses a copy's buffer (the copies' buffers are given back and the wrapped
    // execution is not resized), else the wrapped execution's code.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

protected:
    ~CMnExecutionWrapper() override;

private:
    // copier moves source into copy; keeper gives the copy its buffer.
    struct SInputCopy {
        CMnRefPtr<CMnTensor> copy;
        CMnTensor* source;
        CMnBackend* copier;
        CMnBackend* keeper;
    };

    CMnTensor* copyFor(CMnTensor* input, CMnBackend* source, CMnBackend* target);
    // False, giving back the buffers it took, when a backend refuses one.
    bool acquireCopies();
    void releaseCopies(const std::vector<const SInputCopy*>& records);

    CMnBackend* const m_cpuBackend;
    CMnRefPtr<CMnExecution> m_execution;
    std::vector<CMnTensor*> m_wrappedInputs;
    std::vector<SInputCopy> m_copies;
};
