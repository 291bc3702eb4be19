#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"
#include "CMnTensor.h"

// Gives the output the input's elements in the order of the layout the reshape is defined in. A
// packed input goes through a dense buffer in that layout, seen once with the input's extents and once
// with the output's; any other input is copied byte for byte.
class CMnCpuReshape : public CMnExecution {
public:
    CMnCpuReshape(CMnBackend* backend, CMnDimensionFormat layout);

    // 3 (size error), after a log line, when input and output hold different element counts or
    // element sizes; 1 when the dense buffer is refused.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    // The converter's code when a layout change fails.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    CMnDimensionFormat m_layout;
    CMnRefPtr<CMnTensor> m_flat;
    CMnRefPtr<CMnTensor> m_inputView;
    CMnRefPtr<CMnTensor> m_outputView;
};

// Reads dimType of an optional Reshape table (NCHW without one).
class CMnCpuReshapeCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
