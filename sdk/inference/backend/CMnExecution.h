#pragma once

#include "CMnBackend.h"
#include "CMnErrorCode.h"
#include "CMnRefCountedObjBase.h"

#include <vector>

class CMnTensor;

// The runnable form of one operator on one backend. Before OnResize the outputs have their shapes
// and every tensor has a buffer; OnExecute then runs on the same tensor lists until the next resize.
// Used by one session thread at a time; kernels may fan out to the backend's worker pool.
class CMnExecution : public CMnRefCountedObjBase {
public:
    // Holds a count of the backend for the execution's life.
    explicit CMnExecution(CMnBackend* backend);

    // A creator or constructor clears it when the execution cannot work.
    bool valid() const { return m_valid; }
    CMnBackend* backend() const { return m_backend.get(); }

    // May acquire and release scratch buffers of the backend.
    virtual CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs);
    // Forgets pointers into the model's bytes.
    virtual CMnErrorCode OnReleaseModel();
    virtual CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) = 0;

protected:
    ~CMnExecution() override;
    void setInvalid() { m_valid = false; }

private:
    bool m_valid = true;
    CMnRefPtr<CMnBackend> m_backend;
};
