#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"
#include "MnPadding_p.h"

#include <vector>

// Surrounds a dense tensor with positions holding a constant (input 2's first element, else 0) or
// mirrored copies of its own values (REFLECT without the edge value, SYMMETRIC with it).
class CMnCpuPadding : public CMnExecution {
public:
    CMnCpuPadding(CMnBackend* backend, MnNet::PadValueMode mode);

    // Reads the paddings: 3 (size error), after a log line, when they do not fit; 2 for elements
    // other than 1, 2 or 4 bytes, or a fill of an output neither float nor signed integer.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    // What the resize does once the paddings are read and checked: 2 as there, else 0.
    CMnErrorCode planPadding(const std::vector<CMnTensor*>& inputs, const CMnTensor& output, const std::vector<int>& pads);

private:
    MnNet::PadValueMode m_mode;
    SPadPlan m_plan;
};

// Reads the mode of an optional PadParam table (CONSTANT without one). Packed inputs get
// CMnCpuPaddingPacked, and no execution, after a log line, unless they have 4 dimensions of 32-bit
// elements.
class CMnCpuPaddingCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
